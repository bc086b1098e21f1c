// Copies through QSaveFile: the target's name points at the new content only once it is whole.
#include "common/CopyFileReplacing.h"

#include <QFile>
#include <QSaveFile>

namespace ordivo::common {

QString copyFileReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return source + QStringLiteral(": ") + in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return target + QStringLiteral(": ") + out.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return target + QStringLiteral(": errore di scrittura");
        }
    }
    if (!out.commit())
        return target + QStringLiteral(": ") + out.errorString();
    return {};
}

}  // namespace ordivo::common
