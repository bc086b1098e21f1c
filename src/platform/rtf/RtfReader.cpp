// Entry points of the RTF reader.
#include "platform/rtf/RtfReader.h"

#include "platform/rtf/internal/RtfParser.h"
#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"

#include <QTextDocument>

namespace ordivo::rtf {

bool isRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    // The bound is tested before the byte, so input of blanks alone ends as an empty slice and
    // gives false.
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r'
                                || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

void readRtf(QByteArrayView rtf, QTextDocument& document)
{
    if (!isRtf(rtf))
        throw ordivo::Error(err::InvalidFileFormat, "Invalid file format");
    // Cleared only after the check above, so refused input leaves the document as it was.
    document.clear();
    internal::RtfParser parser(rtf, document);
    parser.run();
}

void readRtfText(const QString& rtf, QTextDocument& document)
{
    QByteArray bytes;
    bytes.reserve(rtf.size());
    for (QChar c : rtf) {
        const int code = vb::windows1252Code(c);
        if (code >= 0)
            bytes.append(static_cast<char>(code));
        else
            bytes.append("\\u" + QByteArray::number(static_cast<qint16>(c.unicode())) + "?");
    }
    readRtf(bytes, document);
}

}  // namespace ordivo::rtf
