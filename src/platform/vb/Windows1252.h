// The legacy code page: text files, Chr and Asc all use Windows-1252.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ordivo::vb {

// Characters the code page lacks become '?' as the legacy program wrote them.
QByteArray toWindows1252(QStringView text);
// The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the same control code points.
QString fromWindows1252(QByteArrayView bytes);
// The code of one character, or -1 when the code page lacks it.
int windows1252Code(QChar character);
QChar windows1252Char(unsigned char code);

}  // namespace ordivo::vb
