// MIME writing: headers as RFC 2047 words where needed, text bodies as they are when plain
// ASCII in short lines (else Base64), attachments in Base64 lines of 76 characters.
#include "MimeWriter.h"

#include "platform/mail/MailError.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTimeZone>

namespace ordivo::mail {

namespace {

// Builds the whole message in memory as bytes: writeMime puts out the headers, then the body, then
// the attachments. The part functions each return their own Content-Type header, a blank line and
// the content, ending in CRLF, so that parts can be nested or set one after another between
// boundary lines. Addresses are written as given, so callers check them first, as Mailer::deliver
// and SmtpSender::send do. Other header texts pass through oneLine and, when not plain ASCII,
// encodeHeaderText.
constexpr const char* kCrLf = "\r\n";

// Accepts codes 32 to 126 and the tab. CR and LF fail, so a text of several lines must have them
// removed before the test; an empty text passes.
bool isPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != '\t'))
            return false;
    return true;
}

// Every line ends in CRLF, the last one too: 100 bytes encode to 136 characters, written as lines
// of 76 and 60. Empty data gives no line at all.
QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrLf;
    return out;
}

// Line ends of a text body become CRLF; a lone CR or LF is a line end too.
QByteArray crlfText(const QString& text)
{
    QString t = text;
    // CRLF is reduced to LF first; otherwise its CR and LF would each become a line end.
    // "a\r\nb\rc" turns into "a\nb\nc" and then "a\r\nb\r\nc".
    t.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
    return t.toUtf8();
}

QByteArray mailbox(const QString& name, const QString& address)
{
    if (name.trimmed().isEmpty())
        return address.toUtf8();
    QString quoted = name;
    // Backslashes are doubled before quotes are escaped; the other way round, the backslashes
    // added for the quotes would be doubled too.
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    const QByteArray shown =
        isPlainAscii(name) ? "\"" + quoted.toUtf8() + "\"" : encodeHeaderText(name);
    return shown + " <" + address.toUtf8() + ">";
}

QByteArray addressList(const QStringList& addresses)
{
    QByteArrayList parts;
    for (const QString& a : addresses)
        parts << a.toUtf8();
    // Each address after the first goes on a line of its own; the leading space marks it as a
    // continuation of the same header, so long lists don't make overlong lines.
    return parts.join(",\r\n ");
}

// A header value never carries a line break of its own: it would start a new header.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
    return t;
}

QByteArray textPart(const QString& text, const char* subtype)
{
    QByteArray part = QByteArray("Content-Type: text/") + subtype + "; charset=UTF-8" + kCrLf;
    bool plain = isPlainAscii(QString(text).remove('\r').remove('\n'));
    // One line over 900 characters is enough to put the whole text in Base64, where line length no
    // longer depends on the text.
    for (const QString& line : QString(text).remove('\r').split('\n'))
        plain = plain && line.size() <= 900;  // SMTP lines end at 998 bytes
    if (plain) {
        part += QByteArray("Content-Transfer-Encoding: 7bit") + kCrLf + kCrLf;
        // The added CRLF makes sure a boundary line that follows starts at the beginning of a
        // line, even when the text has no final line end.
        part += crlfText(text) + kCrLf;
    } else {
        part += QByteArray("Content-Transfer-Encoding: base64") + kCrLf + kCrLf;
        part += base64Lines(crlfText(text));
    }
    return part;
}

QByteArray bodyPart(const MailMessage& message, const QByteArray& boundary)
{
    if (message.htmlBody.isEmpty())
        return textPart(message.textBody, "plain");
    QByteArray part = "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"" +
                      kCrLf + kCrLf;
    // Plain text comes before HTML because multipart/alternative lists its forms from the simplest
    // to the preferred one; swapped, mail programs would tend to show the plain text.
    part += "--" + boundary + kCrLf + textPart(message.textBody, "plain");
    part += "--" + boundary + kCrLf + textPart(message.htmlBody, "html");
    part += "--" + boundary + "--" + kCrLf;
    return part;
}

QByteArray attachmentPart(const MailAttachment& attachment)
{
    QFile file(attachment.path);
    if (!file.open(QIODevice::ReadOnly))
        throw ordivo::Error(err::AttachmentUnreadable,
                            "Allegato non leggibile: " + attachment.path.toStdString());
    const QByteArray data = file.readAll();
    const QString name = oneLine(attachmentName(attachment));
    QByteArray encodedName;
    if (isPlainAscii(name) && !name.contains('"'))
        encodedName = "\"" + name.toUtf8() + "\"";
    else
        encodedName = "\"" + encodeHeaderText(name) + "\"";
    // The type follows from the extension of the name shown, not from the path or the content; a
    // name with no known extension gives application/octet-stream.
    const QString type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
    QByteArray part = "Content-Type: " + type.toUtf8() + "; name=" + encodedName + kCrLf;
    part += QByteArray("Content-Transfer-Encoding: base64") + kCrLf;
    part += "Content-Disposition: attachment; filename=" + encodedName + kCrLf + kCrLf;
    part += base64Lines(data);
    return part;
}

// "=_" cannot occur inside Base64 data, and n keeps the outer and the inner boundary of one
// message apart: seed "test" gives "=_test_1" and "=_test_2".
QByteArray makeBoundary(const QString& seed, int n)
{
    if (!seed.isEmpty())
        return "=_" + seed.toUtf8() + "_" + QByteArray::number(n);
    return "=_Ordivo_" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + "_" +
           QByteArray::number(n);
}

QByteArray rfc2822Date(QDateTime date)
{
    if (!date.isValid())
        date = QDateTime::currentDateTimeUtc();
    const QDateTime utc = date.toUTC();
    // The header needs English names whatever the user's locale, hence fixed tables. Qt counts
    // days from Monday = 1 and months from 1, so Sunday, 7, is days[6].
    static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = utc.date();
    return QByteArray(days[d.dayOfWeek() - 1]) + ", " + QByteArray::number(d.day()) + " " +
           months[d.month() - 1] + " " + QByteArray::number(d.year()) + " " +
           utc.time().toString("hh:mm:ss").toLatin1() + " +0000";
}

// Unique per message; the sender's domain keeps it unique across installations.
QByteArray messageId(const QString& from, const QString& seed)
{
    // A draft may still have no sender, and the identifier needs something after the "@".
    const QString domain = from.section('@', 1).isEmpty() ? "ordivo.invalid" : from.section('@', 1);
    const QByteArray unique =
        seed.isEmpty() ? QByteArray::number(QRandomGenerator::system()->generate64(), 36) + "." +
                             QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36)
                       : seed.toUtf8();
    return "<" + unique + "@" + oneLine(domain).toUtf8() + ">";
}

}  // namespace

QByteArray encodeHeaderText(const QString& text)
{
    if (isPlainAscii(text))
        return text.toUtf8();
    // Encoded words of at most 45 bytes of text each, never splitting a character.
    QByteArrayList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two QChars; they are joined before conversion,
        // since half a pair has no UTF-8 form.
        QString ch(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ch += text[++i];
        const QByteArray bytes = ch.toUtf8();
        // 45 bytes become 60 Base64 characters, 72 with the markers, within the 75 allowed for an
        // encoded word. Thirty "è" of 2 bytes each split into 22 (44 bytes) and 8, because a 23rd
        // would make 46.
        if (chunk.size() + bytes.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // Readers drop the white space between neighbouring encoded words, so the fold doesn't show up
    // in the text.
    return words.join("\r\n ");
}

QByteArray writeMime(const MailMessage& message, const MimeOptions& options)
{
    QByteArray out;
    out += "Date: " + rfc2822Date(options.date) + kCrLf;
    out += "From: " + mailbox(oneLine(message.fromName), oneLine(message.from)) + kCrLf;
    if (!message.to.isEmpty())
        out += "To: " + addressList(message.to) + kCrLf;
    if (!message.cc.isEmpty())
        out += "Cc: " + addressList(message.cc) + kCrLf;
    if (options.includeBcc && !message.bcc.isEmpty())
        out += "Bcc: " + addressList(message.bcc) + kCrLf;
    out += "Subject: " + encodeHeaderText(oneLine(message.subject)) + kCrLf;
    out += "Message-ID: " + messageId(message.from, options.boundarySeed) + kCrLf;
    if (options.unsentDraft)
        out += QByteArray("X-Unsent: 1") + kCrLf;
    out += QByteArray("MIME-Version: 1.0") + kCrLf;

    const QByteArray alternative = makeBoundary(options.boundarySeed, 2);
    // Without attachments the body's Content-Type continues the message's own headers, and the
    // blank line inside the part ends them.
    if (message.attachments.empty())
        return out + bodyPart(message, alternative);
    const QByteArray mixed = makeBoundary(options.boundarySeed, 1);
    out += "Content-Type: multipart/mixed; boundary=\"" + mixed + "\"" + kCrLf + kCrLf;
    out += "--" + mixed + kCrLf + bodyPart(message, alternative);
    // An unreadable attachment throws from here and the text built so far is dropped, so callers
    // get a whole message or none.
    for (const MailAttachment& a : message.attachments)
        out += "--" + mixed + kCrLf + attachmentPart(a);
    out += "--" + mixed + "--" + kCrLf;
    return out;
}

}  // namespace ordivo::mail
