// Folding and shortening of PostgreSQL names.
#include "platform/db/internal/sql/PgNames.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace ordivo::db::internal {

namespace {

constexpr qsizetype kMaxBytes = 63;  // the server's NAMEDATALEN - 1
constexpr qsizetype kKeptBytes = 54;

}  // namespace

QString pgIdentifier(const QString& name) {
    const QString folded = name.toLower();
    const QByteArray utf8 = folded.toUtf8();
    if (utf8.size() <= kMaxBytes) return folded;
    qsizetype cut = kKeptBytes;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;  // a continuation byte: the character starts earlier
    const QByteArray hash = QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).left(4);
    return QString::fromUtf8(utf8.left(cut)) + QLatin1Char('_') +
           QString::fromLatin1(hash.toHex());
}

QString pgAttachedTable(const QString& alias, const QString& table) {
    return pgIdentifier(alias + QLatin1String("__") + table);
}

}  // namespace ordivo::db::internal
