// The options of a mailing's delivery without their pages: the fax sender's defaults and the
// checks "Avanti" runs before it leaves the recipient, e-mail and folder pages.
#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::correspondence {

// The fax page's sender, from the first AGENZIA row; the time is "hh:mm" of adesso and the
// cover page the one the order-sending fax window last held.
struct MittenteFax {
    QString ragioneSociale;
    QString indirizzo;  // address, CR LF, postal code, town, province
    QString telefono;
    QString fax;
    QString email;
    QString idst;  // the fax number again
    QString oraInvio;
    QString frontespizio;
};
// Nothing when AGENZIA has no row: the page keeps its boxes empty.
std::optional<MittenteFax> CaricaDatiMittenteFax(db::Database& main, const QTime& adesso);

// Leaving the recipient page. Fax and e-mail need the number or the address on some recipient;
// those without it are removed when the user agrees. Duplicated recipients (CODICE, EXTRA1)
// are removed when the user agrees, the first of each in the list's order (ordine, the list's
// statement) staying. False, with the reason shown, keeps the wizard on the page.
bool ControllaDestinatari(ui::Prompter& prompter, db::Database& lavoro, int tipoOperazione,
                          const QString& ordine);

// Leaving the e-mail page: a subject, and an attachment name when the text goes as attachment.
bool ControllaOpzioniMail(ui::Prompter& prompter, const QString& oggetto, bool testoAllegato,
                          const QString& nomeAllegato);

// Leaving the file page: the path names an existing folder or file.
bool ControllaCartella(ui::Prompter& prompter, const QString& percorso);

}  // namespace ordivo::correspondence
