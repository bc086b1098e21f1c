// The Windows-1252 code page both ways.
#include "platform/vb/Windows1252.h"

namespace ordivo::vb {

namespace {

// 0x80-0x9F; the unassigned codes keep their own values.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// Only 0x80-0x9F need the table; other codes equal their Unicode value. Code 0x80 reads entry 0,
// U+20AC.
QChar windows1252Char(unsigned char code)
{
    return code >= 0x80 && code < 0xA0 ? QChar(kHigh[code - 0x80]) : QChar(code);
}

// The inverse of windows1252Char. The unassigned codes are found too, because the table lists them
// under their own values.
int windows1252Code(QChar character)
{
    const char16_t u = character.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const int code = windows1252Code(c);
        bytes.append(static_cast<char>(code < 0 ? '?' : code));
    }
    return bytes;
}

// Every byte has its own character, so toWindows1252 restores the same bytes.
QString fromWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) text += windows1252Char(static_cast<unsigned char>(b));
    return text;
}

}  // namespace ordivo::vb
