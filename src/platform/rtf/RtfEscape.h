// Text made safe to stand inside RTF source: the one routine for values put into RTF texts.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace ordivo::rtf {

// Backslash and braces escaped, tabs and line breaks as control words, characters of
// Windows-1252 beyond ASCII as \'hh and every other character as \uN?. The result is plain
// ASCII, so it can go into a template read and written one byte per character.
QByteArray escapeRtf(QStringView text);
// The same as text, for code that builds RTF in a QString.
QString escapeRtfText(QStringView text);

}  // namespace ordivo::rtf
