// Bulk changes to found clients: one value into one field of every client, or of the clients
// picked in the search grid, all or nothing.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ordivo::db { class Database; class Recordset; using Bookmark = qint64; }

namespace ordivo::masterdata {

struct OperazioneClienti {
    const char* descrListItem;
    const char* descr;        // caption of the input
    bool combo;               // false: the value is typed
    const char* campoCli;
    const char* tabExt;       // combo only: code table, listed field, stored field
    const char* campoDescr;
    const char* campoCod;
};

// The nine operations in list order.
const QList<OperazioneClienti>& OperazioniClienti();

// A combo operation's choices: stored value and shown text, sorted by the shown text.
struct VoceCombo {
    QString codice, descrizione;
};
QList<VoceCombo> ValoriOperazione(db::Database& db, const OperazioneClienti& op);

inline constexpr auto kNessunCliente = "Nessun cliente selezionato o selezione non valida.";

// The codes the operation applies to: every row of clienti (scelti nullopt, "Tutti") or the
// picked rows in the order they were picked. The recordset is left on the last row reached.
QStringList CodiciOperazione(db::Recordset& clienti, const std::optional<QList<db::Bookmark>>& scelti);

// Writes valore into campoCli of every client in codici with LASTUPDATE = adesso, in one
// transaction; avanzamento (may be empty) hears each row done. A value the field cannot hold
// raises the engine's error and nothing is written.
void EseguiOperazione(db::Database& db, const QString& campoCli, const QVariant& valore,
                      const QStringList& codici, const QDateTime& adesso,
                      const std::function<void(int)>& avanzamento = {});

}  // namespace ordivo::masterdata
