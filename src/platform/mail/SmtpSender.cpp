// SMTP through libcurl. The server's answers are gathered from the protocol trace (incoming
// lines only, so the authentication we send never reaches the result or a log).
#include "SmtpSender.h"

#include "platform/mail/MimeWriter.h"
#include "platform/ftp/CurlSetup.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <curl/curl.h>

#include <cstring>

namespace ordivo::mail {

namespace {

// Sends one message in a single blocking libcurl transfer. SmtpSender::send fills in the sender,
// checks host and addresses, builds the MIME bytes and only then sets up the connection, so a
// refusal up to that point costs no network traffic. During the transfer libcurl calls back into
// readUpload for the next piece of the message and into traceServer for each trace item; both work
// on locals of send through bare pointers, which must stay valid until curl_easy_perform returns.
// The collected replies then supply the server's part of the result.
struct Upload {
    QByteArray data;
    qsizetype position = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype left = upload->data.size() - upload->position;
    // Copies what fits and moves on; once all is read, n is 0, which libcurl takes as the end of
    // the upload. With 100000 bytes and a buffer of 65536, the calls return 65536, 34464 and then
    // 0.
    const qsizetype n = std::min<qsizetype>(left, qsizetype(size * count));
    std::memcpy(buffer, upload->data.constData() + upload->position, size_t(n));
    upload->position += n;
    return size_t(n);
}

int traceServer(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    // The data has no terminating zero, so its size is passed along.
    if (type == CURLINFO_HEADER_IN)
        static_cast<QStringList*>(user)->append(
            QString::fromUtf8(data, qsizetype(size)).trimmed());
    return 0;
}

long sslMode(SmtpSecurity security)
{
    switch (security) {
    case SmtpSecurity::None: return CURLUSESSL_NONE;
    // TRY goes on unencrypted when the server offers no STARTTLS, while ALL makes the transfer
    // fail.
    case SmtpSecurity::StartTlsIfOffered: return CURLUSESSL_TRY;
    case SmtpSecurity::StartTls:
    // Shares ALL with StartTls; what sets it apart is the smtps scheme in the URL, which starts
    // TLS before the first SMTP line.
    case SmtpSecurity::Tls: return CURLUSESSL_ALL;
    }
    return CURLUSESSL_ALL;
}

SendResult refused(const QString& detail)
{
    // The server's reply stays empty because no server has been asked.
    return {false, {}, detail};
}

// The address checks that come before any connection.
std::optional<SendResult> checkBeforeSending(const SmtpSettings& s, const MailMessage& m)
{
    // The host is pasted into a URL, so it may be a name, an IPv4 address or an IPv6 address in
    // brackets, with nothing that would add a port or path: "mail.x.it:587" is refused.
    static const QRegularExpression hostRe(R"(^[A-Za-z0-9.-]+$|^\[[0-9A-Fa-f:.]+\]$)");
    if (s.host.isEmpty())
        return refused("Server SMTP non impostato.");
    if (!hostRe.match(s.host).hasMatch())
        return refused("Server SMTP non valido: " + s.host);
    if (m.allRecipients().isEmpty())
        return refused("Nessun destinatario.");
    // An empty sender ends here too, when neither the message nor the settings gave one.
    if (!isValidAddress(m.from))
        return refused("Indirizzo del mittente non valido: " + m.from);
    if (const QString bad = firstInvalidAddress(m.allRecipients()); !bad.isEmpty())
        return refused("Indirizzo non valido: " + bad);
    return std::nullopt;
}

}  // namespace

SmtpSender::SmtpSender(SmtpSettings settings) : m_settings(std::move(settings)) {}

SendResult SmtpSender::send(const MailMessage& original) const
{
    MailMessage message = original;
    if (message.from.isEmpty()) {
        message.from = m_settings.from;
        // The configured name is used only along with the configured address, never beside an
        // address the message brought itself.
        if (message.fromName.isEmpty())
            message.fromName = m_settings.fromName;
    }
    if (auto refusal = checkBeforeSending(m_settings, message))
        return *refusal;
    Upload upload;
    try {
        // Default options leave out the Bcc header; those recipients are still served through the
        // envelope list built below.
        upload.data = writeMime(message);
    } catch (const ordivo::Error& e) {
        return refused(QString::fromUtf8(e.what()));
    }

    if (!ftp::initCurl())
        return refused("libcurl non disponibile.");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return refused("libcurl non disponibile.");
    CURL* c = curl.get();
    const QByteArray url = QString("%1://%2:%3")
                               .arg(m_settings.security == SmtpSecurity::Tls ? "smtps" : "smtp",
                                    m_settings.host)
                               .arg(m_settings.port)
                               .toUtf8();
    const QByteArray from = "<" + message.from.toUtf8() + ">";
    curl_slist* rcpt = nullptr;
    for (const QString& r : message.allRecipients())
        rcpt = curl_slist_append(rcpt, ("<" + r.toUtf8() + ">").constData());
    // libcurl keeps the pointer to this list without copying it, so the guard holds it until after
    // the transfer.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptGuard(rcpt,
                                                                          curl_slist_free_all);
    const QByteArray user = m_settings.user.toUtf8();
    const QByteArray password = m_settings.password.toUtf8();
    const QByteArray caFile = m_settings.caFile.toUtf8();
    QStringList replies;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    // The cast matters: the option is read as a curl_off_t from a variable argument list, where
    // nothing converts it.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    curl_easy_setopt(c, CURLOPT_USE_SSL, sslMode(m_settings.security));
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (m_settings.authenticate) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    // At least 1, since libcurl reads 0 as its default connect timeout and, for the next option,
    // as no limit at all. That second limit covers the whole exchange, upload included.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(std::max(1, m_settings.timeoutSeconds)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(std::max(1, m_settings.timeoutSeconds)));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl calls the debug function only in verbose mode.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, traceServer);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &replies);

    const CURLcode code = curl_easy_perform(c);
    SendResult result;
    // Success is judged by libcurl's code alone; the replies only explain it.
    result.ok = code == CURLE_OK;
    // The answer that stopped the exchange, not the farewell after it.
    for (const QString& reply : replies)
        if (result.serverReply.isEmpty() && (reply.startsWith('4') || reply.startsWith('5')))
            result.serverReply = reply;
    if (result.serverReply.isEmpty() && !replies.isEmpty())
        result.serverReply = replies.last();
    // The buffer was zeroed at the start, so an empty one means libcurl left no specific text.
    if (!result.ok)
        result.detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                       : QString::fromUtf8(curl_easy_strerror(code));
    return result;
}

}  // namespace ordivo::mail
