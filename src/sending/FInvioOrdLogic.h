// The order-sending window without its widgets: the firms of the staged orders, the list's
// modes, the scripts offered, each firm's clients and the sent stamp.
#pragma once

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::sending {

// One row of the firm list: the first column by mode, then the hidden columns.
struct RigaDitta {
    QString primaColonna;  // code, fax number or e-mail address, by mode; editable
    QString ragsoc;        // column 1
    QString totOrdini;     // column 2
    QString fax;           // column 3
    QString email;         // column 4
    QString cod;           // column 5
    bool spuntata = true;
};

enum class ModoLista { Codice, Fax, Email };

// The firms of the orders staged in the scratch file, by name, with their order counts.
std::vector<RigaDitta> CaricaDitte(db::Database& db, const QString& fileStampe);

// Switches the mode: the first column goes back to its hidden column first (fax and e-mail
// modes only), so an edited number or address survives.
void AggiornaLista(std::vector<RigaDitta>& righe, ModoLista& modo, ModoLista nuovo);
QString IntestazionePrimaColonna(ModoLista modo);  // "Codice", "Num.Fax", "E-mail"

// The program folder's "Scripting/Invio Ordini".
QString CartellaScriptInvio();
// The *.vbs there, names without their extension, in the folder's order.
QStringList ScriptInvioOrdini();

struct ClienteDitta {
    QString codice, ragsoc, email, fax;
};
// The clients with staged rows of the firm.
std::vector<ClienteDitta> ClientiDitta(db::Database& db, const QString& fileStampe,
                                       const QString& ditta);

// The staged order keys of a firm.
QList<qint32> OrdiniDitta(const QString& fileStampe, const QString& ditta);

// The stamp of the two boxes; nothing after "Data non valida." or "Ora non valida.".
std::optional<QDateTime> LeggiDataInvio(const QString& data, const QString& ora,
                                        ui::Prompter& prompter);
// The time box as it reads after leaving it: "hh:mm:ss", or nothing when it is no time.
std::optional<QString> FormattaOra(const QString& ora);

// VENDITE.SPEDITO of the firm's staged orders, in one transaction. False when it failed.
bool MarcaSpeditoDitta(db::Database& db, const QString& fileStampe, const QString& ditta,
                       const QDateTime& quando);
// "Esegui": each ticked firm in turn; a firm whose update fails is skipped.
void MarcaSpedito(db::Database& db, const QString& fileStampe,
                  const std::vector<RigaDitta>& righe, const QDateTime& quando);

}  // namespace ordivo::sending
