// Each control word ends with a space, so a letter that follows cannot lengthen it.
#include "platform/rtf/RtfEscape.h"

#include "platform/vb/Windows1252.h"

namespace ordivo::rtf {

namespace {

const char* controlFor(char16_t u)
{
    switch (u) {
    case u'\\': return "\\\\";
    case u'{': return "\\{";
    case u'}': return "\\}";
    case u'\t': return "\\tab ";
    case u'\n': case 0x2028: case 0x2029: return "\\line ";
    case 0x00A0: return "\\~";
    case 0x00AD: return "\\-";
    case 0x2011: return "\\_";
    default: return nullptr;
    }
}

}  // namespace

QByteArray escapeRtf(QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;  // CR LF is one line break
            out += "\\line ";
        } else if (const char* control = controlFor(u)) {
            out += control;
        } else if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else if (u < 0x20) {
            continue;  // other control characters have no place in a letter
        } else if (const int code = vb::windows1252Code(text[i]); code >= 0x80) {
            out += "\\'";
            out += hex[code >> 4];
            out += hex[code & 0xF];
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

QString escapeRtfText(QStringView text)
{
    return QString::fromLatin1(escapeRtf(text));
}

}  // namespace ordivo::rtf
