// Reading and splitting user script files.
#include "platform/script/ScriptFile.h"

#include "platform/script/ScriptError.h"
#include "platform/vb/Windows1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace ordivo::script {

ScriptFileParts splitScriptFile(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the break ending the last line opens no further line
    ScriptFileParts parts;
    for (const QString& line : lines) {
        if (parts.hasMarker) {
            parts.code += u'\r' + line;
        } else if (line == u"[INIZIO CODICE]") {
            parts.hasMarker = true;
        } else {
            parts.description += QStringLiteral("\r\n") + line;
        }
    }
    return parts;
}

QString readScriptFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw ScriptError(ScriptError::Kind::Runtime, err::FileNotFound,
                          describe(err::FileNotFound) + QStringLiteral(": ") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScriptError(ScriptError::Kind::Runtime, 70,
                          QStringLiteral("Autorizzazione negata: ") + path);
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Files written by the legacy program are in its code page; a file saved by a modern
    // editor is UTF-8, which such text almost never happens to be by chance.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(bytes);
    if (!utf8.hasError())
        return decoded;
    return vb::fromWindows1252(bytes);
}

}  // namespace ordivo::script
