// A report formula or record selection: parsed once, then evaluated for each record.
#pragma once

#include "platform/report/formula/FieldResolver.h"
#include "platform/report/formula/FormulaError.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ordivo::report::formula {

class Variables;

namespace internal {
struct Program;
struct SettleTerm;
}

// Language: {TABLE.FIELD}, {@Formula}, {?Param}; 'text' and "text" (quote doubled inside);
// numbers with a decimal point; True/False; := assigns, = compares, ; separates statements and
// the last one gives the value; if/then/else (a missing else gives the type's default); and, or,
// xor, not; in [list], in a to b, in 'text' (substring); & joins as text, + adds or joins;
// s[n] and s[a to b] (1-based); [a, b] arrays; declarations [Local|Global|Shared]
// NumberVar/CurrencyVar/StringVar/DateVar/DateTimeVar/BooleanVar [array]; // comments. Keywords,
// functions and variables are case-insensitive.
// Null: a Null operand makes + - * / & comparisons and functions Null (IsNull, IsDate,
// NumericText and IIF excepted); and/or are three-valued; if with a Null condition takes the
// else branch; a selection whose value is Null does not select. Text compares ignore case, as
// the database does, so a selection gives the same rows here and in SQL.
class Formula {
public:
    Formula();  // blank: evaluates to Empty, selects every record

    // Throws FormulaError with the position of the first fault.
    static Formula parse(const QString& text);
    // Nothing when the text parses, else where and why it stops.
    static std::optional<SyntaxError> syntaxCheck(const QString& text);

    const QString& text() const { return m_text; }
    bool isBlank() const;

    // Local variables live for one evaluation; Global and Shared ones (and those declared
    // without a scope) in `shared`, or for one evaluation when it is null.
    vb::Variant evaluate(FieldResolver& resolver, Variables* shared = nullptr) const;
    // Record selection: True selects; False, Null and Empty do not; a blank text selects all.
    // A value that is not Boolean is error FormulaError.
    bool selects(FieldResolver& resolver, Variables* shared = nullptr) const;

    // What the formula reads, in order of first appearance and without repeats, so the engine
    // can fetch and precompute it.
    const std::vector<FieldRef>& fields() const;
    const std::vector<QString>& formulas() const;  // names of {@...}, without braces and "@"
    const std::vector<QString>& parameters() const;
    const std::vector<SummaryRef>& summaries() const;
    // WhilePrintingRecords: evaluated in print order, after summaries are known.
    bool whilePrintingRecords() const;

    // The selection as a Jet WHERE condition over [TABLE].[FIELD], selecting the same records
    // (a division by zero, an error here, selects nothing there), or nothing when a piece of it has no such translation (formulas, variables, &, if, most
    // functions). Fields are written as the formula names them, so the query must use those
    // table names or aliases.
    std::optional<QString> toSqlWhere() const;

    // Conditions every record the selection picks meets: its top-level AND terms that compare
    // a field with a literal or another field, as Jet SQL, each with the tables it names (upper
    // case). A reader may fetch only the rows meeting them and still judge the whole formula.
    struct SqlTerm {
        QString sql;
        QStringList tables;
    };
    std::vector<SqlTerm> toSqlConditions() const;
    // Every top-level AND term is among toSqlConditions(): a database that applied them all has
    // judged each record, and settledBySql tells the records whose judgement stands.
    bool wholeInSql() const { return m_settle != nullptr; }
    // For a record SQLite returned under all of toSqlConditions(): true when its values are of
    // kinds SQLite compares as the formula does, so the selection picks it without evaluating;
    // false when it must be evaluated. The record gives Empty for a field it cannot vouch was
    // read back as stored.
    bool settledBySql(FieldResolver& record) const;

private:
    QString m_text;
    bool m_blank = true;
    std::shared_ptr<const internal::Program> m_program;
    std::shared_ptr<const std::vector<internal::SettleTerm>> m_settle;  // when wholeInSql
};

}  // namespace ordivo::report::formula
