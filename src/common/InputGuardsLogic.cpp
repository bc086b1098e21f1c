// The rules behind the input guards.
#include "common/InputGuardsLogic.h"

#include "platform/vb/Convert.h"

#include <cmath>

namespace ordivo::common {

QList<CoppiaTasto> LeggiCoppieTasti(const QString& premuti, const QString& sostituiti)
{
    const QStringList keys = premuti.split(u'|');
    const QStringList chars = sostituiti.split(u'|');
    Q_ASSERT(chars.size() >= keys.size());
    QList<CoppiaTasto> pairs;
    for (qsizetype i = 0; i < keys.size() && i < chars.size(); ++i)
        pairs.append({keys[i].trimmed().toInt(), QChar(chars[i].trimmed().toInt())});
    return pairs;
}

bool EVirgoletta(QChar c) { return c == u'"' || c == u'\''; }

QString SostituisciVirgolette(const QString& text)
{
    QString out = text;
    out.replace(u'\'', kAccentoAcuto);
    out.replace(u'"', kAccentoAcuto);
    return out;
}

QList<int> LeggiColonneNDec(const QString& colonne)
{
    const QStringList pieces = colonne.split(u'|');
    QList<int> columns;
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i)
        columns.append(pieces[i].toInt());
    return columns;
}

std::optional<int> DecimaliRisposta(const std::optional<QString>& answer)
{
    if (!answer || answer->isEmpty())
        return std::nullopt;
    const std::optional<double> value = vb::parseNumber(*answer);
    if (!value || *value < 0 || *value > 9)
        return kDecimaliRifiutati;
    return static_cast<int>(std::nearbyint(*value));
}

QString FormatoDecimali(int decimals)
{
    return QStringLiteral("###,###,###,##0.") + QString(decimals, u'0');
}

}  // namespace ordivo::common
