// Entry points of the RTF writer.
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/internal/DocumentWriter.h"

namespace ordivo::rtf {

QByteArray writeRtf(const QTextDocument& document)
{
    return internal::DocumentWriter(document).write();
}

QString writeRtfText(const QTextDocument& document)
{
    return QString::fromLatin1(writeRtf(document));
}

}  // namespace ordivo::rtf
