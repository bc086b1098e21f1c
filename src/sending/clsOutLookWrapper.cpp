// The mail wrapper: the two lists taken apart, each mail handed to the mail layer to send.
#include "clsOutLookWrapper.h"

#include "platform/mail/Mailer.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>

namespace ordivo::sending {

namespace {

// Splits "||" lists of paths and names into attachments and sends each mail through one Mailer
// kept between calls. Inizializza must succeed before Invia, which otherwise refuses; Chiudi drops
// the Mailer and brings that state back. Invia checks the lists and the files before it builds the
// message, and leaves the reason of a failure in m_ultimoErrore.
const QString kSep = QStringLiteral("||");

// The text before the first "||"; the list keeps what follows it.
QString prossima(QString& lista)
{
    // The list must contain a separator: without one, left(-1) would return the whole text and
    // mid(1) would leave all but its first character as a false next entry. Allegati ends both
    // lists with one for this reason.
    const qsizetype at = lista.indexOf(kSep);
    const QString voce = lista.left(at);
    lista = lista.mid(at + kSep.size());
    return voce;
}

}  // namespace

clsOutLookWrapper::clsOutLookWrapper(std::function<mail::SmtpSettings()> smtp)
    : m_smtp(smtp ? std::move(smtp) : std::function<mail::SmtpSettings()>(
                                          &mail::smtpSettingsFromParametri))
{
}

// Defined here because the header only declares Mailer, and unique_ptr needs the full type to
// delete it.
clsOutLookWrapper::~clsOutLookWrapper() = default;

void clsOutLookWrapper::Chiudi()
{
    m_AppOutlook.reset();
}

bool clsOutLookWrapper::Inizializza(bool pNotifica, ui::Prompter& prompter)
{
    if (m_smtp().host.trimmed().isEmpty()) {
        if (pNotifica)
            prompter.msgBox(QStringLiteral("Impossibile gestire Microsoft Outlook.") + "\r" +
                                "Assicurarsi che questo sia correttamente installato.",
                            ui::vbInformation);
        return false;
    }
    // The Mailer receives the settings function itself, not the values just read. PathLocale must
    // be set by now, since both paths are built on it.
    m_AppOutlook = std::make_unique<mail::Mailer>(m_smtp, settings::PathLocale + "/Bozze",
                                                  settings::PathLocale + "/posta_inviata.log");
    return true;
}

std::optional<std::vector<mail::MailAttachment>> clsOutLookWrapper::Allegati(QString PathAtt,
                                                                           QString NmFile)
{
    // An empty list becomes "||", a single empty entry, so a mail without attachments passes
    // through the same loop.
    if (!PathAtt.endsWith(kSep))
        PathAtt += kSep;
    if (!NmFile.endsWith(kSep))
        NmFile += kSep;
    std::vector<mail::MailAttachment> out;
    while (!PathAtt.isEmpty()) {
        const QString path = prossima(PathAtt);
        // Paths "a||b" with names "x" pair a with x, then find no name left for b and give
        // nothing. Names beyond the last path are not looked at.
        if (NmFile.isEmpty())
            return std::nullopt;  // a path without its name
        const QString name = prossima(NmFile);
        // An empty path still uses up its name, which keeps the later pairs aligned.
        if (!path.isEmpty())
            out.push_back({path, name});
    }
    return out;
}

bool clsOutLookWrapper::Invia(const QString& pDest, const QString& pOggetto,
                              const QString& pBody, QString PathAtt, QString NmFile)
{
    // Cleared first, so an error from an earlier mail is not read as this one's.
    m_ultimoErrore.clear();
    if (!m_AppOutlook) {
        m_ultimoErrore = QStringLiteral("Posta non inizializzata.");
        return false;
    }
    const auto allegati = Allegati(std::move(PathAtt), std::move(NmFile));
    if (!allegati) {
        m_ultimoErrore = QStringLiteral("Elenco dei nomi degli allegati incompleto.");
        return false;
    }
    // One missing file stops the whole mail before anything is handed over.
    for (const mail::MailAttachment& a : *allegati)
        if (!QFileInfo(a.path).isFile()) {
            m_ultimoErrore = QStringLiteral("Allegato non trovato: ") + a.path;
            return false;
        }
    mail::MailMessage message;
    message.to = mail::splitAddresses(pDest);
    message.subject = pOggetto;
    message.textBody = pBody;
    message.attachments = *allegati;
    const mail::MailOutcome outcome = m_AppOutlook->deliver(message, mail::MailMode::Send);
    if (!outcome.ok)
        m_ultimoErrore = outcome.message;
    return outcome.ok;
}

}  // namespace ordivo::sending
