// Lines of the extra filter and the formula and description built from them.
#include "common/ctlSelExtraLogic.h"

#include "common/clsTagGruppo.h"

namespace ordivo::common {

namespace {

const QString kIndent = QStringLiteral("    ");

bool isConnector(const FilterLine& line)
{
    return line.tag == QLatin1String("AND") || line.tag == QLatin1String("OR");
}

}  // namespace

QString FormulaTextLiteral(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

FilterLine CondizioneFiltro(const QString& caption, const QString& reference,
                            const QString& value, FilterComparison comparison)
{
    const QString literal = FormulaTextLiteral(value);
    if (comparison == FilterComparison::Equal)
        return {QStringLiteral("%1 è uguale a [%2]").arg(caption, value),
                QStringLiteral("(%1=%2 )").arg(reference, literal)};
    return {QStringLiteral("%1 è diverso da [%2]").arg(caption, value),
            QStringLiteral("(%1<>%2  OR ISNULL(%1))").arg(reference, literal)};
}

QString QueryValoriFiltro(const clsTagGruppo& entry)
{
    const bool coded = !entry.Tabella_Codifica.isEmpty();
    const QString field = coded ? entry.Campo_Codifica : entry.Campo_Ordivo;
    const QString table = coded ? entry.Tabella_Codifica : entry.Tabella_Ordivo;
    // Two spaces after SELECT with DISTINCT, as the legacy text had.
    const QString distinct = entry.Distinct ? QStringLiteral(" DISTINCT ") : QString();
    return QStringLiteral("SELECT %1%2 FROM %3 ORDER BY %2").arg(distinct, field, table);
}

FilterLines::AddResult FilterLines::add(const QString& caption, const QString& reference,
                                        const QString& value, FilterComparison comparison,
                                        FilterConnector connector)
{
    if (value.isEmpty())
        return AddResult::NoValue;
    if (count() >= kMaxFilterLines)
        return AddResult::Refused;
    if (!m_lines.empty()) {
        if (connector == FilterConnector::And)
            m_lines.push_back({QStringLiteral("E"), QStringLiteral("AND")});
        else
            m_lines.push_back({QStringLiteral("Oppure"), QStringLiteral("OR")});
    }
    m_lines.push_back(CondizioneFiltro(caption, reference, value, comparison));
    return AddResult::Added;
}

void FilterLines::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    if (isConnector(m_lines[static_cast<size_t>(index)])) {
        if (index < count() - 1)
            m_lines.erase(m_lines.begin() + index + 1);
    } else if (index > 0) {
        m_lines.erase(m_lines.begin() + index - 1);
        --index;
    }
    m_lines.erase(m_lines.begin() + index);
}

bool FilterLines::group(int first, int last)
{
    if (first < 0 || last >= count() || last <= first)
        return false;
    m_lines.insert(m_lines.begin() + first, {QStringLiteral("("), QStringLiteral("(")});
    m_lines.insert(m_lines.begin() + last + 2, {QStringLiteral(")"), QStringLiteral(")")});
    for (int i = first + 1; i <= last + 1; ++i)
        m_lines[static_cast<size_t>(i)].display.prepend(kIndent);
    return true;
}

QString FilterLines::Descrizione_Filtro() const
{
    QString text;
    for (const FilterLine& line : m_lines)
        text += QLatin1Char(' ') + line.display;
    return text;
}

QString FilterLines::FormulaCR_Filtro() const
{
    QString text;
    for (const FilterLine& line : m_lines)
        text += QLatin1Char(' ') + line.tag + QLatin1Char(' ');
    return text;
}

}  // namespace ordivo::common
