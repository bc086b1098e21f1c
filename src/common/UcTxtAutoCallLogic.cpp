// Dial digits, mailto: encoding and the web addresses the button agrees to open.
#include "UcTxtAutoCallLogic.h"

namespace ordivo::common {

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
    if (t.isEmpty() || t.contains(QChar(' ')) || t.contains(QChar('\t')))
        return std::nullopt;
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

}  // namespace ordivo::common
