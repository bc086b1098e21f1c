// One linked document as the detail panel edits it: loaded, checked, stored and deleted, and the
// deletion of every listed document.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::correspondence {

struct DocumentoCollegato {
    std::optional<qint32> idLink;  // none for a row not yet stored
    QDate data;
    QString titolo, tipo, nomeFile, codCli, codDit, codAge, categoria;
    std::array<QString, 6> key;
    std::array<bool, 3> dest{};  // FLAG_DEST_CLIENTE, _DITTA, _AGENTE
};

// The document at the recordset's current row.
DocumentoCollegato DocumentoDaRiga(const db::Recordset& rs);

// Adds or updates the row; a new row's ID_LINK is read back and returned. Throws db::Error.
qint32 SalvaDocumento(db::Database& db, const DocumentoCollegato& documento);

// What ValidaDocumento checks, read from the panel.
struct PannelloDocumento {
    QString testoData;
    QString titolo;
    bool nuovo = false;
    bool fileRaggiungibile = false;
    bool nomeFilePresente = false;
};
enum class EsitoValida {
    DataNonValida,  // message shown, focus to the date box
    MancaTitolo,    // message shown, focus to the title box
    Rifiutato,      // the user did not want to store it without a file
    ConFile,
    SenzaFile,      // to be stored with no file: name box and type cleared
};
EsitoValida ValidaDocumento(ui::Prompter& prompter, const PannelloDocumento& p);
// A date as the date box accepts it (dd/mm/yyyy, also partly typed); invalid when none.
QDate LeggiDataDocumento(const QString& testo);

// "Elimina": asks, deletes the file (a failure keeps the row) and the row; true when deleted.
bool EliminaDocumento(db::Database& db, ui::Prompter& prompter, const DocumentoCollegato& d);

// The confirmation word of the deletion of every listed document, exactly as typed.
bool ParolaConfermaEliminazione(const QString& testo);

struct RigaElencata {
    qint32 idLink = 0;
    QString nomeFile, codAge;
};
struct EsitoEliminazione {
    int eliminati = 0;
    QStringList fileNonEliminati;  // "path: reason"
};
// Deletes every listed row, and its file when asked; a file that cannot go is named in the
// result and its row still goes. avanzamento(done, total) is told after each row.
EsitoEliminazione EliminaDocumentiElencati(db::Database& db, const QList<RigaElencata>& righe,
                                           bool ancheFile,
                                           const std::function<void(int, int)>& avanzamento = {});
QList<RigaElencata> RigheElencate(db::Recordset& elenco);
// Every listed document in the list's order; the list keeps its position.
QList<DocumentoCollegato> DocumentiElencati(db::Recordset& elenco);

}  // namespace ordivo::correspondence
