// Sending the report shown by e-mail or fax, apart from the window's widgets: the recipient
// boxes' rules, the export into the user's work folder, the hand-over to the mail and fax
// layers with a truthful result, and the "sent" stamp of the order.
#pragma once

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace ordivo::mail { class Mailer; }
namespace ordivo::fax { class FaxSender; }
namespace ordivo::report { class ReportDocument; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::reports {

// A menu address added to an e-mail box: the box becomes it when blank, else box + "; " + it.
QString aggiungiIndirizzo(const QString& box, const QString& indirizzo);
// A menu number added to the fax box: the box becomes it when empty, else box + "|" + it.
QString aggiungiNumeroFax(const QString& box, const QString& numero);

// The per-user work folder both tabs export into: PathLocale + "/faxing/".
QString cartellaLavoroInvio();

struct EmailRequest {
    QString to, subject, body, cc, bcc;  // as the boxes hold them
    QString fileName;                    // txtfile, without extension
    int format = 1;                      // index of the format list
    int clientEmail = 0;                 // EMAIL_CLIENT: 0 mail program, 1 mail layer
    int modoEmailOffice = 0;             // with 1: 0 open, 1 drafts, 2 send
};

struct SendOutcome {
    bool passedCheck = false;  // got past the recipient check
    bool sent = false;         // the message or every fax was handed on; only then stamp
};

// Exports the report into the work folder and hands the e-mail on; every outcome is told to
// the user. An attachment that left with the message (sent, or kept whole in a draft) is
// removed from the work folder.
SendOutcome GeneraEmail(report::ReportDocument& rpt, db::Database& db, const EmailRequest& r,
                        mail::Mailer& mailer, ui::Prompter& prompter,
                        const std::function<void(const QString&)>& open);

// Splits the numbers at "|", exports the report as PDF and hands one job per number to the
// fax window when the program set it up (InviaFaxFinestra), else to the fax layer. Without a fax service (sender null), with no number or with more than 100 nothing
// is exported. sent only when every number was handed over.
SendOutcome InviaFax(report::ReportDocument& rpt, db::Database& db, const QString& numeri,
                     const QString& fileName, fax::FaxSender* sender, ui::Prompter& prompter,
                     const std::function<void(const QString&)>& open);

// With the fax window set up by the program: the report exported as PDF into the work folder
// and handed to the fax window, one entry per number, which the user sends from there.
SendOutcome InviaFaxFinestra(report::ReportDocument& rpt, db::Database& db,
                             const QString& numeri, const QString& fileName,
                             ui::Prompter& prompter,
                             const std::function<void(const QString&)>& open);

// VENDITE.SPEDITO of the document = when (to the second), when exactly one row has that key.
void MarcaOrdineSpedito(db::Database& db, qint32 idDocumento, const QDateTime& when);

// Set by the order window while it is open: marks it as sent ("dd/mm/yyyy hh.mm.ss").
inline std::function<void(const QDateTime&)> MarcaFinestraOrdine;

}  // namespace ordivo::reports
