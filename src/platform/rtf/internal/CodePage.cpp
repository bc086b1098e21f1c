// Windows-1252 through the shared code page helpers, every other code page through iconv.
#include "platform/rtf/internal/CodePage.h"

#include "platform/vb/Windows1252.h"

#include <QByteArray>

#include <iconv.h>

namespace ordivo::rtf::internal {

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

namespace {

QByteArray iconvName(int codePage)
{
    // iconv knows this code page by name, not by a CP number.
    if (codePage == 10000)
        return "MACINTOSH";
    return "CP" + QByteArray::number(codePage);
}

bool decodeWithIconv(QByteArrayView bytes, int codePage, QString& out)
{
    iconv_t cd = iconv_open("UTF-16LE", iconvName(codePage).constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // iconv wants pointers to writable memory, so it works on a copy of the bytes.
    QByteArray in(bytes.data(), bytes.size());
    // Four output bytes per input byte leave room for a surrogate pair each, and the extra 8 keep
    // the buffer from being empty when the input is.
    QByteArray buffer(in.size() * 4 + 8, '\0');
    char* inPtr = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outPtr = buffer.data();
    size_t outLeft = static_cast<size_t>(buffer.size());
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // One bad or cut-off sequence refuses the whole run and leaves out untouched, so
    // decodeCodePage decodes all of it again as Windows-1252 instead of mixing two code pages.
    if (rc == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    // outLeft is what iconv did not use: 3 bytes of input give a buffer of 20, and 14 left over
    // means 6 bytes, or 3 QChars.
    const auto produced = static_cast<qsizetype>(buffer.size() - static_cast<qsizetype>(outLeft));
    out = QString(reinterpret_cast<const QChar*>(buffer.constData()), produced / 2);
    return true;
}

}  // namespace

QString decodeCodePage(QByteArrayView bytes, int codePage)
{
    // Code page 0, which codePageOfCharset gives for a charset it has no case for, skips iconv as
    // well.
    if (codePage != 1252 && codePage > 0) {
        QString text;
        if (decodeWithIconv(bytes, codePage, text))
            return text;
    }
    return vb::fromWindows1252(bytes);
}

}  // namespace ordivo::rtf::internal
