// The recipients of a mailing (VOZIVURICA of the user's scratch database) without their page:
// clients imported from the search, their contacts, removal, and the check of a typed one.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::db {
class Database;
class Recordset;
using Bookmark = qint64;
}  // namespace ordivo::db
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::correspondence {

// Adds the clients whose codes the search handed back to the recipients, read straight from
// the main archive (principale: its file or server location). FILTRODOC takes the codes, then
// riscriviFiltro (the search's CaricaClienti) may write it afresh. Rows already listed stay, so
// a client imported twice is listed twice. An engine error is shown and nothing is added.
bool ImportaClienti(ui::Prompter& prompter, db::Database& lavoro, const QString& principale,
                    const QStringList& codici, const std::function<void()>& riscriviFiltro = {});

// "Importa contatti": the client contacts of the selected recipients' clients (codiciSelezionati,
// in selection order), or of every listed client when none is selected and the user agrees.
// The user chooses every contact or only the default ones. True when contacts were added.
bool ImportaContatti(ui::Prompter& prompter, db::Database& lavoro, const QString& principale,
                     const QStringList& codiciSelezionati);

// "Elimina": the selected rows of destinatari, or every row when none is selected, after the
// user agrees; all or nothing. True when rows were removed.
bool RimuoviDestinatari(ui::Prompter& prompter, db::Database& lavoro, db::Recordset& destinatari,
                        const QList<db::Bookmark>& selezionati);

// The check of a typed recipient: a company name.
bool ValidaDestinatario(ui::Prompter& prompter, const QString& ragioneSociale);

// "Ok" on a typed recipient: the fourteen boxes, in the order of CampoDettaglioDestinatario, go
// into a new row (nuovo) or the current one of destinatari. The check first; an engine error
// (a value longer than its column) is shown and the row is left unwritten. True when written.
inline constexpr int kCampiDettaglio = 14;
const char* CampoDettaglioDestinatario(int i);
bool SalvaDestinatario(ui::Prompter& prompter, db::Recordset& destinatari,
                       const QStringList& valori, bool nuovo);

// The activity-notes combos: planning records, activity types, agents (DESCR or RAGSOC).
QStringList ElencoAttivita(db::Database& main, int i);

// The grid's column widths for a delivery kind, as fractions of the usable width (Codice,
// Ragione Sociale, E-Mail, Fax); 0: the column is hidden.
struct LarghezzeDestinatari {
    double codice;
    double ragioneSociale;
    double email;
    double fax;
};
LarghezzeDestinatari LarghezzeColonneDestinatari(int tipoOperazione);

// The recipient list's statement in the chosen order (column of the grid, "ASC" or "DESC").
QString SqlDestinatari(int colonna, const QString& verso);
// The header click: the same column turns the direction over, another keeps it.
void OrdinaPerColonna(int colonna, int& colonnaCorrente, QString& verso);

}  // namespace ordivo::correspondence
