// Delivery by mode, and the log of every message handed on (no password, no body).
#include "Mailer.h"

#include "platform/mail/Desktop.h"
#include "platform/mail/MimeWriter.h"
#include "platform/mail/SmtpSender.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace ordivo::mail {

namespace {

// Takes a message through one gate, deliver, which turns away a missing "To" or an invalid
// address, hands the rest to the branch for its mode and then logs the outcome, refusals included.
// The branches lead to the desktop's mail program, to an .eml file or to SmtpSender, and each
// reports through a MailOutcome. SMTP settings are fetched through m_smtp at the moment they are
// needed, so a changed setting counts from the next message.
const char* modeName(MailMode mode)
{
    switch (mode) {
    case MailMode::OpenForUser: return "APERTO";
    case MailMode::SaveDraft: return "BOZZA";
    case MailMode::Send: return "SMTP";
    }
    return "";
}

// A log field stays on its line and in its column.
QString field(const QString& text)
{
    QString t = text;
    // A run of tabs and line breaks becomes one space, so the "\r" that send puts before the
    // server's reply doesn't split the log entry.
    t.replace(QRegularExpression("[\\t\\r\\n]+"), " ");
    return t;
}

// The UTC time down to the millisecond keeps names apart and in order of time. The subject is cut
// to 60 characters, then each run outside ASCII letters, digits, "_", space, "." and "-" becomes
// one "_": "Fattura 12/2024: saldo" gives "Fattura 12_2024_ saldo". An empty subject leaves just
// the time.
QString draftName(const MailMessage& message, const QDateTime& now)
{
    QString subject = message.subject.left(60);
    subject.replace(QRegularExpression(R"([^\w .-]+)"), "_");
    subject = subject.trimmed();
    return now.toString("yyyyMMdd-hhmmss-zzz") + (subject.isEmpty() ? "" : " " + subject) +
           ".eml";
}

}  // namespace

MailMode mailModeFromSetting(int value)
{
    switch (value) {
    case 1: return MailMode::SaveDraft;
    case 2: return MailMode::Send;
    default: return MailMode::OpenForUser;
    }
}

Mailer::Mailer(std::function<SmtpSettings()> smtp, QString draftsFolder, QString logFile)
    : m_smtp(std::move(smtp)), m_draftsFolder(std::move(draftsFolder)), m_logFile(std::move(logFile))
{
}

Mailer Mailer::forProgram()
{
    // The function itself is passed, not its result, so nothing is read from the settings here.
    return Mailer(&smtpSettingsFromParametri, settings::PathLocale + "/Bozze",
                  settings::PathLocale + "/posta_inviata.log");
}

MailOutcome Mailer::deliver(const MailMessage& message, MailMode mode)
{
    MailOutcome outcome;
    // Cc or Bcc alone is not enough in any mode, although SmtpSender by itself would accept such a
    // message.
    if (message.to.isEmpty()) {
        outcome.message = "Nessun destinatario.";
    } else if (const QString bad = firstInvalidAddress(message.allRecipients()); !bad.isEmpty()) {
        outcome.message = "Indirizzo non valido: " + bad;
    } else {
        switch (mode) {
        case MailMode::OpenForUser: outcome = openForUser(message); break;
        case MailMode::SaveDraft: outcome = saveDraft(message); break;
        case MailMode::Send: outcome = send(message); break;
        }
    }
    log(message, mode, outcome);
    return outcome;
}

MailOutcome Mailer::openForUser(const MailMessage& message)
{
    if (!Desktop::current().composeMail(message))
        return {false, "Impossibile aprire il messaggio nel programma di posta.", {}};
    return {true, "Messaggio aperto nel programma di posta.", {}};
}

MailOutcome Mailer::saveDraft(const MailMessage& message)
{
    MailMessage draft = message;
    // The settings are read only when the message names no sender of its own.
    if (draft.from.isEmpty()) {
        const SmtpSettings s = m_smtp();
        draft.from = s.from;
        draft.fromName = s.fromName;
    }
    MimeOptions options;
    // The draft is the only record of the Bcc recipients until the user sends it, so they have to
    // be in the file.
    options.includeBcc = true;
    options.unsentDraft = true;
    QByteArray bytes;
    try {
        bytes = writeMime(draft, options);
    } catch (const ordivo::Error& e) {
        return {false, QString::fromUtf8(e.what()), {}};
    }
    if (!QDir().mkpath(m_draftsFolder))
        return {false, "Cartella delle bozze non creata: " + m_draftsFolder, {}};
    const QString path =
        QDir(m_draftsFolder).filePath(draftName(message, QDateTime::currentDateTimeUtc()));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it under the final name at commit, so a
    // failure on the way leaves no half-written draft.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {false, "Bozza non salvata: " + path, {}};
    return {true, "Messaggio salvato nelle bozze: " + path, path};
}

MailOutcome Mailer::send(const MailMessage& message)
{
    const SendResult r = SmtpSender(m_smtp()).send(message);
    if (r.ok)
        return {true, "Messaggio inviato.", {}};
    QString text = "Invio non riuscito: " + r.detail;
    if (!r.serverReply.isEmpty())
        text += "\rRisposta del server: " + r.serverReply;
    return {false, text, {}};
}

void Mailer::log(const MailMessage& message, MailMode mode, const MailOutcome& outcome) const
{
    if (m_logFile.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_logFile).absolutePath());
    QFile file(m_logFile);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;  // the log never stops a message
    QStringList names;
    for (const MailAttachment& a : message.attachments)
        names << attachmentName(a);
    // Nine columns in a fixed order; anything that reads the log by position depends on it.
    const QStringList fields{
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate), modeName(mode),
        outcome.ok ? "OK" : "ERRORE", message.to.join(", "), message.cc.join(", "),
        message.bcc.join(", "), message.subject, names.join(", "), outcome.message};
    QStringList clean;
    for (const QString& f : fields)
        clean << field(f);
    file.write((clean.join('\t') + '\n').toUtf8());
}

}  // namespace ordivo::mail
