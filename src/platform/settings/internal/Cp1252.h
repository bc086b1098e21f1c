// The legacy code page of the profile files (Windows-1252), independent of the machine's locale.
#pragma once

#include <QByteArray>
#include <QString>

namespace ordivo::settings::internal {

QString decodeCp1252(const QByteArray& bytes);
// Characters outside the code page become "?", as the legacy platform wrote them.
QByteArray encodeCp1252(const QString& text);

}  // namespace ordivo::settings::internal
