// The e-mail run of a mailing: one message per recipient with a valid address, its document or
// its personalised text, the further attachments, a pause before each hand-over, and the
// sent-texts log INVIO_TESTI written with each message's real outcome.
#pragma once

#include "correspondence/FTesti_ClientiLogic.h"
#include "correspondence/FTesti_ClientiLogicInvio.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::correspondence {

// The e-mail page's fields, as the window holds them when "Invia Mail" is pressed.
struct OpzioniMail {
    QString mittente;         // MailMit
    QString server;           // TxSMTP
    QString oggetto;          // txtMail(0)
    QString messaggio;        // txtMail(1)
    QString allegato;         // txtMail(2): the attachment name
    bool testoAllegato = true;  // ChkMail
    QStringList altriAllegati;  // LstAll, full paths
    QString attesa = QStringLiteral("2");  // TxtWait, seconds
};

// The pause before each message in milliseconds: TxtWait held between 0.2 and 30 seconds, 2
// when it is not a number, so a run never waits without end.
int AttesaMillisecondi(const QString& testo);

// A recipient's address qualifies when it holds "@" and ".".
bool IndirizzoValido(const QString& email);

// The INVIO_TESTI outcome of a failure: "NON INVIATO-<number>-<text>", at most 255 characters.
QString EsitoNonInviato(int numero, const QString& testo);

struct EsitoInvioMail {
    int messaggi = 0;   // recipients with a valid address
    int nonInviati = 0;
};

// Everything the run needs beyond the page: the template, where its documents go, the settings
// read at load, how the pause is waited (the window processes its events), the progress.
struct AmbienteMail {
    ModelloInvio modello;
    QString cartellaModelli;  // the program's template folder
    QString cartellaRun;      // the run's own folder, emptied
    ImpostazioniMail impostazioni;
    std::function<void(int ms)> attendi;
    std::function<void(int k)> avanzamento;  // after each row, also a skipped one
};

// "Invia Mail": the rows of VOZIVURICA in the table's order; SMTP through the mail layer with
// the settings of [Parametri], server and sender of this page (authentication only with "S"),
// or, with CHKOUTLOOK "S", each message handed to the desktop's mail program. The log rows of a
// message follow its hand-over; the closing message says how many failed. A Word template that
// cannot be prepared ends the run with its message before any message.
EsitoInvioMail EseguiInvioMail(ui::Prompter& prompter, db::Database& lavoro, db::Database& main,
                               const OpzioniMail& opzioni, const AmbienteMail& ambiente);

}  // namespace ordivo::correspondence
