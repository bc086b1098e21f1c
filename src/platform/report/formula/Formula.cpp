// Parsing once and evaluating many times; the selection's reading of a value.
#include "platform/report/formula/Formula.h"

#include "platform/report/formula/Variables.h"
#include "platform/report/formula/internal/Evaluator.h"
#include "platform/report/formula/internal/Parser.h"
#include "platform/report/formula/internal/SqlWhere.h"

namespace ordivo::report::formula {

namespace {

// Wraps a parsed program, shared between copies of a Formula, and runs it against a resolver and a
// variable store. parse fills the program once; evaluate and the lists of what the formula reads
// work from it, or from this one shared blank program when the Formula was default-constructed.
// The SQL methods translate the program's root, and selects puts the record selection's rules on
// top of evaluate.
const internal::Program& blankProgram()
{
    static const std::shared_ptr<const internal::Program> blank =
        internal::parseProgram(QString());
    return *blank;
}

}  // namespace

Formula::Formula() = default;

Formula Formula::parse(const QString& text)
{
    Formula f;
    f.m_text = text;
    f.m_blank = text.trimmed().isEmpty();
    f.m_program = internal::parseProgram(text);
    // m_settle stays null for a blank text or when settleTerms gives nothing, and wholeInSql()
    // then answers false.
    if (!f.m_blank)
        if (auto terms = internal::settleTerms(*f.m_program->root))
            f.m_settle =
                std::make_shared<const std::vector<internal::SettleTerm>>(std::move(*terms));
    return f;
}

// Runs the same parser as parse() and drops the program, so both accept the same texts.
std::optional<SyntaxError> Formula::syntaxCheck(const QString& text)
{
    try {
        internal::parseProgram(text);
        return std::nullopt;
    } catch (const FormulaError& e) {
        return SyntaxError{e.position(), e.message()};
    }
}

bool Formula::isBlank() const { return m_blank; }

vb::Variant Formula::evaluate(FieldResolver& resolver, Variables* shared) const
{
    const internal::Program& program = m_program ? *m_program : blankProgram();
    std::optional<Variables> own;  // made only when the caller keeps no store
    if (!shared)
        own.emplace();
    // Without a caller's store the variables go into own, which dies with this call.
    internal::VariableTable& table = shared ? shared->table() : own->table();
    const internal::Value v = internal::evaluateProgram(program, resolver, table);
    if (!v.isScalar())
        throw FormulaError(QStringLiteral("Una formula non può dare un elenco come risultato"));
    return v.scalar;
}

bool Formula::selects(FieldResolver& resolver, Variables* shared) const
{
    if (isBlank()) return true;
    const vb::Variant v = evaluate(resolver, shared);
    // Tested before the type: a comparison on a null field gives Null, which must pass the record
    // over rather than raise the error below.
    if (v.isNull() || v.isEmpty()) return false;
    if (v.type() != vb::VarType::Boolean)
        throw FormulaError(QStringLiteral("La selezione dei record deve dare vero o falso"));
    return v.boolean();
}

const std::vector<FieldRef>& Formula::fields() const
{
    return (m_program ? *m_program : blankProgram()).fields;
}

const std::vector<QString>& Formula::formulas() const
{
    return (m_program ? *m_program : blankProgram()).formulas;
}

const std::vector<QString>& Formula::parameters() const
{
    return (m_program ? *m_program : blankProgram()).parameters;
}

const std::vector<SummaryRef>& Formula::summaries() const
{
    return (m_program ? *m_program : blankProgram()).summaries;
}

bool Formula::whilePrintingRecords() const
{
    return m_program && m_program->whilePrintingRecords;
}

std::optional<QString> Formula::toSqlWhere() const
{
    if (!m_program || isBlank()) return std::nullopt;
    return internal::sqlWhere(*m_program->root);
}

// False whenever m_settle is null, which sends the caller to evaluate the record.
bool Formula::settledBySql(FieldResolver& record) const
{
    return m_settle && internal::settles(*m_settle, record);
}

std::vector<Formula::SqlTerm> Formula::toSqlConditions() const
{
    std::vector<SqlTerm> terms;
    if (!m_program || isBlank()) return terms;
    for (internal::SqlCondition& c : internal::sqlConditions(*m_program->root))
        terms.push_back({std::move(c.sql), std::move(c.tables)});
    return terms;
}

}  // namespace ordivo::report::formula
