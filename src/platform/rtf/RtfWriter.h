// A QTextDocument written as RTF that word processors and our own reader take back whole.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace ordivo::rtf {

// Plain ASCII RTF (code page 1252, \uN for the rest) with fonts, colours, lists, tables,
// page breaks and pictures (as PNG, JPEG kept as it came).
QByteArray writeRtf(const QTextDocument& document);
// The same as text, for memo fields and properties.
QString writeRtfText(const QTextDocument& document);

}  // namespace ordivo::rtf
