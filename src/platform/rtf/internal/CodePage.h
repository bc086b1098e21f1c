// 8-bit text of an RTF font decoded through that font's code page.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace ordivo::rtf::internal {

// The code page a font's \fcharset stands for; 0 when it means "the document's own".
int codePageOfCharset(int charset);
// Unknown code pages, and bytes a code page cannot decode, fall back to Windows-1252.
QString decodeCodePage(QByteArrayView bytes, int codePage);

}  // namespace ordivo::rtf::internal
