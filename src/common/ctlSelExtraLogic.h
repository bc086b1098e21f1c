// The extra filter as lines of conditions, connectors and parentheses, and the texts built from
// them: the report selection formula and the description printed with the report.
#pragma once

#include <QString>

#include <vector>

namespace ordivo::common {

struct clsTagGruppo;

struct FilterLine {
    QString display;  // prose for the printout
    QString tag;      // report-formula text
};

enum class FilterComparison { Equal, Different };
enum class FilterConnector { And, Or };

inline constexpr int kMaxFilterLines = 20;
inline constexpr char kMsgTroppeSelezioni[] =
    "Impossibile impostare piu' di 20 selezioni contemporaneamente.";

// value as a report-formula text literal: between apostrophes, an apostrophe inside doubled,
// so a name like D'Amico neither breaks the formula nor changes what it selects.
QString FormulaTextLiteral(const QString& value);

FilterLine CondizioneFiltro(const QString& caption, const QString& reference,
                            const QString& value, FilterComparison comparison);

// "SELECT [DISTINCT] field FROM table ORDER BY field", from the code table when there is one.
// Names come from the hosts' fixed field lists, never from what the user types.
QString QueryValoriFiltro(const clsTagGruppo& entry);

class FilterLines {
public:
    enum class AddResult { Added, NoValue, Refused };

    // Appends the connector first when the list is not empty. Refused from kMaxFilterLines on.
    AddResult add(const QString& caption, const QString& reference, const QString& value,
                  FilterComparison comparison, FilterConnector connector);
    // Removes line index (0-based) with the connector in front of a condition, or the
    // condition after a connector. An index out of range does nothing.
    void remove(int index);
    // Encloses lines first..last (0-based, inclusive) in parentheses and indents them; false
    // (nothing done) when fewer than two lines are spanned or the range is outside the list.
    bool group(int first, int last);
    void clear() { m_lines.clear(); }

    const std::vector<FilterLine>& lines() const { return m_lines; }
    int count() const { return static_cast<int>(m_lines.size()); }

    QString Descrizione_Filtro() const;  // " line1 line2 …"
    QString FormulaCR_Filtro() const;    // " tag1  tag2 … "

private:
    std::vector<FilterLine> m_lines;
};

}  // namespace ordivo::common
