// Syntax errors name the character where reading stopped and a few words from there on.
#include "platform/db/internal/sql/SqlError.h"

#include "platform/db/Error.h"

#include <string>

namespace ordivo::db::internal::sql {

void throwSyntax(int number, std::string_view what, std::string_view statement, std::size_t pos) {
    if (pos > statement.size()) pos = statement.size();
    std::string_view near = statement.substr(pos, 30);
    // never cut a UTF-8 character in two
    while (!near.empty() && (static_cast<unsigned char>(near.back()) & 0xC0) == 0x80)
        near.remove_suffix(1);
    if (!near.empty() && static_cast<unsigned char>(near.back()) >= 0xC0) near.remove_suffix(1);
    const QString position = QString::number(
        QString::fromUtf8(statement.data(), static_cast<qsizetype>(pos)).size() + 1);
    QString text = QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()));
    text += near.empty()
                ? QStringLiteral(" (posizione %1, alla fine del testo)").arg(position)
                : QStringLiteral(" (posizione %1, vicino a '%2')")
                      .arg(position,
                           QString::fromUtf8(near.data(), static_cast<qsizetype>(near.size())));
    throw db::Error(number, text);
}

}  // namespace ordivo::db::internal::sql
