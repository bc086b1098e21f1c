// Text formatting for the e-invoice export.
#include "FormattaNumeroXml.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace ordivo::common {

QString FormattaNumeroXml(double value, int decimals)
{
    static const char* const kFormati[] = {"#0", "#0.0", "#0.00", "#0.000", "#0.0000"};
    if (decimals < 0 || decimals > 4)
        return {};
    QString testo = vb::Format(vb::Variant(value), QString::fromLatin1(kFormati[decimals]));
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    return testo;
}

QString FormattaDataXml(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString FormattaDataXml(const QDateTime& date)
{
    return FormattaDataXml(date.date());
}

QString CodificaTestoXml(const QString& text)
{
    QString risultato;
    risultato.reserve(text.size() + 8);
    for (const QChar c : vb::UCase(text)) {
        switch (c.unicode()) {
        case '&': risultato += QLatin1String("&amp;"); break;
        case 0x00B4:  // acute accent
        case 0x2019:  // right single quotation mark
        case '`': risultato += QLatin1Char('\''); break;
        case 0x00B0: risultato += QLatin1String("&#176;"); break;
        case '"': risultato += QLatin1String("&quot;"); break;
        case '<': risultato += QLatin1String("&lt;"); break;
        case '>': risultato += QLatin1String("&gt;"); break;
        // An accented final vowel is written the way Italian upper case is typed without
        // accents; a quote here would end up inside names and addresses.
        case 0x00C0: risultato += QLatin1String("A'"); break;
        case 0x00C8: risultato += QLatin1String("E'"); break;
        case 0x00CC: risultato += QLatin1String("I'"); break;
        case 0x00D2: risultato += QLatin1String("O'"); break;
        case 0x00D9: risultato += QLatin1String("U'"); break;
        default: risultato += c; break;
        }
    }
    return risultato;
}

QString CodificaTestoXml(const vb::Variant& text)
{
    return text.isNull() ? QString() : CodificaTestoXml(vb::CStr(text));
}

}  // namespace ordivo::common
