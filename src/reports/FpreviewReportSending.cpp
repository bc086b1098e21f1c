// E-mail and fax from the report window, through the mail and fax layers.
#include "FpreviewReportSending.h"

#include "FpreviewReportLogic.h"

#include "common/FaxingHooks.h"

#include "platform/db/Recordset.h"
#include "platform/fax/FaxSender.h"
#include "platform/mail/Mailer.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::reports {

namespace {

// Sends a report by e-mail or fax, in each case by first exporting it to a work folder and then
// handing over that file. exportForSending is the step shared by GeneraEmail, InviaFax and
// InviaFaxFinestra, and an empty result from it ends the sending. InviaFax passes the job to
// InviaFaxFinestra when the fax window's hooks are set. An empty SendOutcome marks a refusal such
// as a missing recipient, the first flag alone a failed export or delivery, and both flags
// success.
constexpr int kMaxFax = 100;

// Exports into the work folder; the file to send, or nothing when the export left none.
std::optional<QString> exportForSending(report::ReportDocument& rpt, db::Database& db,
                                        const QString& fileName, int format,
                                        ui::Prompter& prompter,
                                        const std::function<void(const QString&)>& open)
{
    const QString folder = cartellaLavoroInvio();
    // The work folder may not exist yet; mkpath also creates missing parents.
    QDir().mkpath(folder);
    const ExportFormat& f = kFormatiExport[size_t(format)];
    // Leftovers of the same name go first, so that the file test after the export proves that this
    // run wrote the file.
    QFile::remove(folder + fileName + f.extension);
    // The file to send can differ from the file written: the compressed PDF is written as .pdf and
    // sent as .zip, so both old copies are removed.
    const QString attachment = folder + fileName + f.shown;
    if (attachment != folder + fileName + f.extension)
        QFile::remove(attachment);
    try {
        EseguiEsportazione(rpt, db, folder, fileName + f.extension, format, true, prompter, open);
    } catch (const ordivo::Error& e) {
        prompter.msgBox("Errore durante l'esportazione.\r" + QString::fromUtf8(e.what()),
                        ui::vbInformation);
        return std::nullopt;
    }
    // Needed besides the catch, because a failed compression only shows a message and throws
    // nothing.
    if (!QFileInfo(attachment).isFile()) {
        prompter.msgBox("Errore durante l'esportazione.\rFile non generato: " + attachment,
                        ui::vbInformation);
        return std::nullopt;
    }
    return attachment;
}

QString closingText(mail::MailMode mode, int clientEmail, const mail::MailOutcome& outcome)
{
    const QString head = "Generazione E-Mail terminata. ";
    // Both special texts need client 1. Client 0, and client 1 with the message opened for the
    // user, get the general wording.
    if (clientEmail == 1 && mode == mail::MailMode::SaveDraft)
        return head + "Il messaggio è stato salvato nelle bozze: " + outcome.draftFile;
    if (clientEmail == 1 && mode == mail::MailMode::Send)
        return head + "Il messaggio è stato inviato al server di posta.";
    return head + "Il messaggio è stato correttamente trasferito nella posta in uscita " +
           " del client di posta elettronica predefinito.";
}

}  // namespace

QString aggiungiIndirizzo(const QString& box, const QString& indirizzo)
{
    // A box holding only blanks is replaced, not extended; otherwise a second address is joined as
    // "first; second".
    return box.trimmed().isEmpty() ? indirizzo : box + "; " + indirizzo;
}

QString aggiungiNumeroFax(const QString& box, const QString& numero)
{
    // The bar is the separator on which both fax functions split the numbers again.
    return box.isEmpty() ? numero : box + "|" + numero;
}

QString cartellaLavoroInvio()
{
    // The closing slash matters, since file names are appended directly.
    return settings::PathLocale + "/faxing/";
}

SendOutcome GeneraEmail(report::ReportDocument& rpt, db::Database& db, const EmailRequest& r,
                        mail::Mailer& mailer, ui::Prompter& prompter,
                        const std::function<void(const QString&)>& open)
{
    if (r.to.isEmpty()) {
        prompter.msgBox("Destinatario non valido.", ui::vbInformation);
        return {};
    }
    // Checked before the export, so an unset mail program leaves no file behind.
    if (r.clientEmail != 0 && r.clientEmail != 1) {
        prompter.msgBox("Programma di posta non impostato (EMAIL_CLIENT).", ui::vbInformation);
        return {true, false};
    }
    const auto attachment = exportForSending(rpt, db, r.fileName, r.format, prompter, open);
    if (!attachment)
        return {true, false};

    mail::MailMessage message;
    message.to = mail::splitAddresses(r.to);
    message.cc = mail::splitAddresses(r.cc);
    message.bcc = mail::splitAddresses(r.bcc);
    message.subject = r.subject;
    message.textBody = r.body;
    message.attachments.push_back({*attachment, QFileInfo(*attachment).fileName()});
    // Client 0 leaves the message open for the user whatever the setting says; modoEmailOffice
    // counts only for client 1.
    const mail::MailMode mode = r.clientEmail == 0 ? mail::MailMode::OpenForUser
                                                   : mail::mailModeFromSetting(r.modoEmailOffice);
    const mail::MailOutcome outcome = mailer.deliver(message, mode);
    // The exported file stays in the work folder after a failure, until the next export of the
    // same name and format removes it.
    if (!outcome.ok) {
        prompter.msgBox("Generazione E-Mail non riuscita.\r" + outcome.message, ui::vbInformation);
        return {true, false};
    }
    // A mail program opened for the user still reads the file; anything else carries it whole.
    if (mode != mail::MailMode::OpenForUser)
        QFile::remove(*attachment);
    prompter.msgBox(closingText(mode, r.clientEmail, outcome), ui::vbInformation);
    return {true, true};
}

SendOutcome InviaFax(report::ReportDocument& rpt, db::Database& db, const QString& numeri,
                     const QString& fileName, fax::FaxSender* sender, ui::Prompter& prompter,
                     const std::function<void(const QString&)>& open)
{
    // Both hooks must be set. The sender is not used on this path, so it may be null when the fax
    // window is available.
    if (common::MostraFaxingXP && common::TestInstallazioneFax)
        return InviaFaxFinestra(rpt, db, numeri, fileName, prompter, open);
    if (!sender) {
        prompter.msgBox("Modulo Faxing non installato. Errore.", ui::vbInformation);
        return {};
    }
    if (numeri.isEmpty()) {
        prompter.msgBox("Numero fax destinatari non valido", ui::vbInformation);
        return {};
    }
    // Each bar adds an entry, so "1|2|" counts as three against the limit. A list of 100 passes
    // and 101 is refused before anything is exported.
    const QStringList list = numeri.split('|');
    if (list.size() > kMaxFax) {
        prompter.msgBox("Troppi numeri fax: se ne possono inviare al massimo " +
                            QString::number(kMaxFax) + " per volta.",
                        ui::vbInformation);
        return {};
    }
    const auto document = exportForSending(rpt, db, fileName, kFormatoPdf, prompter, open);
    if (!document)
        return {true, false};
    QStringList failures;
    // One refused number does not stop the rest. Messages are gathered, and a single failure is
    // enough to report the sending as failed and keep the document.
    for (const QString& numero : list)
        if (const fax::FaxResult res = sender->send({numero, numero, *document}); !res.ok)
            failures << res.message;
    if (!failures.isEmpty()) {
        prompter.msgBox("Fax non inviati:\r" + failures.join("\r"), ui::vbInformation);
        return {true, false};
    }
    QFile::remove(*document);
    prompter.msgBox("Fax consegnati al servizio di invio: " + QString::number(list.size()) + ".",
                    ui::vbInformation);
    return {true, true};
}

SendOutcome InviaFaxFinestra(report::ReportDocument& rpt, db::Database& db,
                             const QString& numeri, const QString& fileName,
                             ui::Prompter& prompter,
                             const std::function<void(const QString&)>& open)
{
    // Asked before the export, so nothing is written when the fax test fails.
    if (!common::TestInstallazioneFax(prompter))
        return {};
    if (numeri.isEmpty()) {
        prompter.msgBox("Numero fax destinatari non valido", ui::vbInformation);
        return {};
    }
    const auto document = exportForSending(rpt, db, fileName, kFormatoPdf, prompter, open);
    if (!document)
        return {true, false};
    // Empty entries between two "|" are numbers too: the fax window marks them as problems.
    std::vector<common::FaxDaInviare> faxes;
    for (const QString& numero : numeri.split('|'))
        faxes.push_back({numero, numero, *document});
    common::MostraFaxingXP(kMaxFax, faxes);
    // No result is taken from the window: this reports that the faxes were handed to it, not that
    // they were sent.
    return {true, true};
}

void MarcaOrdineSpedito(db::Database& db, qint32 idDocumento, const QDateTime& when)
{
    // A dynaset, unlike the snapshots used for the menus, because this row is to be written.
    db::Recordset rs = db.openRecordset("select * FROM VENDITE WHERE ID_KEY = ?",
                                        db::RecordsetType::Dynaset, {idDocumento});
    if (rs.eof())
        return;
    rs.moveLast();
    // Marks the order only when the key finds exactly one row; none or several leave the table
    // untouched.
    if (rs.recordCount() != 1)
        return;
    // The count was read from the last row, so the cursor goes back to the row to be edited. The
    // value must be set between edit() and update().
    rs.moveFirst();
    rs.edit();
    // Rebuilt from whole seconds: 10:15:30.250 is stored as 10:15:30.
    const QDateTime stamp(when.date(), QTime(when.time().hour(), when.time().minute(),
                                            when.time().second()));
    rs.setValue("SPEDITO", stamp);
    rs.update();
}

}  // namespace ordivo::reports
