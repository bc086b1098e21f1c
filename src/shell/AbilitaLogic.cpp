// common::Login rules kept apart from the window so they are checked without one.
#include "shell/AbilitaLogic.h"

#include "common/PasswordHash.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>

namespace ordivo::shell {

using common::passwordMatches;

namespace {

// The two quoted texts of the marker's first line; fewer than two gives nullopt.
std::optional<std::pair<QString, QString>> readMarker(const QString& markerFile)
{
    QFile file(markerFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString line = QString::fromLatin1(file.readLine()).trimmed();
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QStringList texts;
    for (auto it = quoted.globalMatch(line); it.hasNext();)
        texts << it.next().captured(1);
    if (texts.size() < 2)
        return std::nullopt;
    return std::make_pair(texts[0], texts[1]);
}

std::optional<QDateTime> parseMarkerTime(const QString& text)
{
    for (const char* format : {"dd/MM/yyyy HH:mm:ss", "d/M/yyyy H:mm:ss", "yyyy-MM-dd HH:mm:ss",
                               "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(text.trimmed(), QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

void violation(ui::Prompter& prompter)
{
    prompter.msgBox(QStringLiteral("Rilevato un tentativo di violazione del sistema password !"),
                    ui::vbCritical, QStringLiteral("Attenzione"));
}

}  // namespace

QChar filtraTastoPassword(QChar typed, int lengthBefore)
{
    if (typed == u'\b')
        return typed;
    const QChar c = typed.toUpper();
    if (lengthBefore > kPasswordMaxLength - 1)
        return {};
    if (c == u'\r')
        return c;
    if (c < u'0' || (c >= u':' && c <= u'@') || c > u'Z')
        return {};
    return c;
}

AttemptOutcome verificaAccesso(const LoginData& data, const QString& typed)
{
    const QString text = typed.trimmed().toUpper();
    const bool light = passwordMatches(data.pwdAL, text);
    if (light || passwordMatches(data.pwdA, text))
        return {true, QStringLiteral("/"), light};
    if (data.pwdUt) {
        for (const StoreUser& user : data.users)
            if (passwordMatches(user.PwdUtente, text))
                return {true, user.NmUtente + u'/' + user.CODAGE, false};
    }
    return {};
}

LoginAttempts::Next LoginAttempts::submit(const QString& typed, ui::Prompter& prompter)
{
    m_outcome = verificaAccesso(m_data, typed);
    if (m_outcome.ok)
        return Next::Success;
    QString text = QStringLiteral("Password di accesso non riconosciuta !\r\n");
    if (!m_data.pwdUt)
        text += QStringLiteral("Le password utenti sono disabilitate.\r\nContattare l'amministratore.");
    prompter.msgBox(text, ui::vbCritical,
                    QStringLiteral("Accesso Non Consentito al Tentativo < %1 >").arg(m_failed + 1));
    ++m_failed;
    return m_failed >= 3 ? Next::Refused : Next::TryAgain;
}

void controllaMarcatore(const QString& markerFile, bool ctrlMod, ui::Prompter& prompter)
{
    const auto texts = readMarker(markerFile);
    if (!texts) {
        violation(prompter);
        return;
    }
    if (texts->first == QLatin1String(kIntegrityMarker) || !ctrlMod)
        return;
    const QFileInfo watched(texts->first);
    const auto stored = parseMarkerTime(texts->second.mid(1, texts->second.size() - 2));
    if (!watched.exists() || !stored) {
        violation(prompter);
        return;
    }
    // The whole difference counts, not only its seconds.
    const qint64 seconds = std::llabs(stored->secsTo(watched.lastModified()));
    if (seconds > kMarkerToleranceSeconds)
        prompter.msgBox(
            QStringLiteral("Rilevata modifica esterna alla fonte dati a cui accede il programma !"),
            ui::vbCritical, QStringLiteral("Attenzione"));
}

bool applicaRisultatoLogin(const QString& result, common::LoginState& state)
{
    if (result.isEmpty())
        return false;
    if (result == QLatin1String("/")) {
        state.UtenteLimitato = false;
        state.NomeUtente = result;
        return true;
    }
    const qsizetype slash = result.indexOf(u'/');
    state.UtenteLimitato = true;
    state.NomeUtente = result.left(slash);
    state.CodAgenteUtente = slash < 0 ? QString() : result.mid(slash + 1);
    return true;
}

}  // namespace ordivo::shell
