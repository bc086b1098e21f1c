// Dial digits, mailto: encoding and the web addresses the button agrees to open.
#include "UcTxtAutoCallLogic.h"

#include <utility>

namespace ordivo::common {

// Turns free text into addresses the desktop can open and Qt keys into legacy codes, with no
// widgets or shared state. IndirizzoChiamata filters its text through NumeroDaChiamare before
// building the address. The phone and web functions return an empty optional for text they refuse,
// which the caller must test before use; the mail function always returns a string.
QString NumeroDaChiamare(const QString& testo)
{
    QString out;
    for (QChar c : testo)
        if ((c >= '0' && c <= '9') || c == ',')
            out += c;
    return out;
}

std::optional<QUrl> IndirizzoChiamata(const QString& testo)
{
    const QString numero = NumeroDaChiamare(testo);
    // Counted after filtering, commas included: "02-1234,5" becomes "021234,5" and passes, while
    // "n. 7" leaves one character and is refused.
    if (numero.size() < 2)
        return std::nullopt;
    return QUrl("tel:" + numero);
}

QString IndirizzoMailto(const QString& indirizzo, const QString& oggetto, const QString& testo)
{
    // "@" and "," stay readable in the address; everything else outside the unreserved set is
    // encoded, "?", "&", "#" and line breaks included.
    return "mailto:" + QString::fromLatin1(QUrl::toPercentEncoding(indirizzo, "@,")) +
           "?subject=" + QString::fromLatin1(QUrl::toPercentEncoding(oggetto)) +
           "&body=" + QString::fromLatin1(QUrl::toPercentEncoding(testo));
}

std::optional<QUrl> IndirizzoWeb(const QString& testo)
{
    const QString t = testo.trimmed();
    // Inner blanks are refused here, before parsing; outer ones are already trimmed.
    if (t.isEmpty() || t.contains(QChar(' ')) || t.contains(QChar('\t')))
        return std::nullopt;
    // Used only to compare prefixes; the address keeps the typed capitals, which can matter in a
    // path.
    const QString lower = t.toLower();
    QString address;
    if (lower.startsWith("http://") || lower.startsWith("https://"))
        address = t;
    else if (lower.startsWith("www."))
        address = "http://" + t;
    else
        return std::nullopt;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

int codiceTastoLegacy(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // the same codes as the letters' capitals and the digits
    // Qt numbers the function keys consecutively, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    // Return and the keypad's Enter are separate Qt keys sharing code 13.
    static const std::pair<int, int> kCodes[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},     {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},   {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36},     {Qt::Key_Left, 37},   {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},     {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    };
    for (const auto& [key, code] : kCodes)
        if (key == qtKey)
            return code;
    return 0;
}

int statoMaiuscoleLegacy(Qt::KeyboardModifiers modifiers)
{
    // Each modifier adds its own power of two, so sums stay distinct: Shift+Ctrl gives 3, Ctrl+Alt
    // 6.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace ordivo::common
