// What the contact-action button does with a text box's content, apart from its widgets: the
// number to dial, the mailto: address, the web address it may open.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ordivo::common {

// Digits and commas (dialling pauses) of the text, in order; everything else is dropped.
QString NumeroDaChiamare(const QString& testo);
// tel: address of the number; empty when it has fewer than two characters.
std::optional<QUrl> IndirizzoChiamata(const QString& testo);

// mailto:<address>?subject=<subject>&body=<body>, each part percent-encoded as UTF-8, so no
// character of the address, subject or body can add a field of its own.
QString IndirizzoMailto(const QString& indirizzo, const QString& oggetto, const QString& testo);

// Only http://, https:// and www. addresses open (www. as http://); any other text, which
// the desktop would otherwise open as a file or a program's address, gives nothing.
std::optional<QUrl> IndirizzoWeb(const QString& testo);

// The legacy key code of a Qt key (letters as capitals, digits, F1–F12, arrows, Enter, Esc…);
// keys with no legacy code give 0.
int codiceTastoLegacy(int qtKey);
// The legacy Shift argument: 1 Shift, 2 Ctrl, 4 Alt, added together.
int statoMaiuscoleLegacy(Qt::KeyboardModifiers modifiers);

}  // namespace ordivo::common
