// RTF into a QTextDocument: what business letters use, from any word processor.
#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace ordivo::rtf {

namespace err {
// The legacy run time's "Invalid file format", raised for input that is not RTF at all.
inline constexpr int InvalidFileFormat = 321;
}

// True when the bytes open with "{\rtf" (leading blanks allowed).
bool isRtf(QByteArrayView bytes);

// Replaces the document's content. Unknown control words are skipped; unbalanced braces and
// truncated input give what could be read. Throws ordivo::Error(InvalidFileFormat) when the
// input is not RTF.
void readRtf(QByteArrayView rtf, QTextDocument& document);

// RTF held as text (a memo field, a property): characters beyond the 8-bit range, which RTF
// itself never contains, are taken as the characters they are.
void readRtfText(const QString& rtf, QTextDocument& document);

}  // namespace ordivo::rtf
