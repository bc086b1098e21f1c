// Jet DDL text for the table definitions, as the archive is created from them.
#include "schema/JetDdl.h"

#include "schema/SchemaDefinition.h"

#include <algorithm>
#include <iterator>

namespace ordivo::schema {

namespace {

// Words the Jet SQL parser reserves; a name equal to one must be bracketed.
// clang-format off
constexpr std::string_view kReserved[] = {
    "ACTION", "ADD", "ALL", "ALPHANUMERIC", "ALTER", "AND", "ANY", "AS", "ASC",
    "AUTOINCREMENT", "AVG", "BETWEEN", "BIGINT", "BINARY", "BIT", "BOOLEAN", "BY", "BYTE",
    "CASCADE", "CHAR", "CHARACTER", "CHECK", "COLUMN", "COMP", "CONSTRAINT", "COUNT",
    "COUNTER", "CREATE", "CURRENCY", "DATABASE", "DATE", "DATETIME", "DAY", "DEC", "DECIMAL",
    "DEFAULT", "DELETE", "DESC", "DISALLOW", "DISTINCT", "DISTINCTROW", "DOUBLE", "DROP",
    "ELSE", "END", "EQV", "EXISTS", "FALSE", "FIELD", "FIELDS", "FLOAT", "FLOAT4", "FLOAT8",
    "FOREIGN", "FORM", "FORMS", "FROM", "FULL", "FUNCTION", "GENERAL", "GO", "GROUP", "GUID",
    "HAVING", "HOUR", "IEEEDOUBLE", "IEEESINGLE", "IF", "IGNORE", "IMAGE", "IMP", "IN",
    "INDEX", "INDEXES", "INNER", "INSERT", "INT", "INTEGER", "INTEGER1", "INTEGER2",
    "INTEGER4", "INTO", "IS", "JOIN", "KEY", "LEFT", "LEVEL", "LIKE", "LOGICAL", "LOGICAL1",
    "LONG", "LONGBINARY", "LONGTEXT", "MACRO", "MATCH", "MAX", "MEMBER", "MEMO", "MIN",
    "MINUTE", "MOD", "MODULE", "MONEY", "MONTH", "NAME", "NATIONAL", "NEWPASSWORD", "NO",
    "NOT", "NOTE", "NULL", "NUMBER", "NUMERIC", "OBJECT", "OFF", "OLD", "OLEOBJECT", "ON",
    "OPTION", "OR", "ORDER", "OUTER", "OWNERACCESS", "PARAMETER", "PARAMETERS", "PARTIAL",
    "PASSWORD", "PERCENT", "PIVOT", "POSITION", "PRIMARY", "PROCEDURE", "PROPERTY", "QUERIES",
    "QUERY", "REAL", "RECORDSET", "REFERENCES", "REPORT", "REPORTS", "RIGHT", "SECOND",
    "SECTION", "SELECT", "SET", "SHORT", "SINGLE", "SMALLINT", "SOME", "STDEV", "STDEVP",
    "STRING", "SUM", "TABLE", "TABLEDEF", "TABLEID", "TEXT", "TIME", "TIMESTAMP", "TINYINT",
    "TOP", "TRANSFORM", "TRUE", "TYPE", "UNION", "UNIQUE", "UNIQUEIDENTIFIER", "UPDATE",
    "USER", "VALUE", "VALUES", "VAR", "VARBINARY", "VARCHAR", "VARP", "VERSION", "WHERE",
    "WITH", "WORK", "XOR", "YEAR", "YES", "YESNO",
};
// clang-format on

bool isReserved(std::string_view name)
{
    // Compares the name with the whole list one word after another, which is cheap enough for the
    // few names of a statement; the order of the list has no effect on the answer.
    return std::any_of(std::begin(kReserved), std::end(kReserved),
        [name](std::string_view word) { return sameName(word, name); });
}

// Decides whether a name may stand in a statement without brackets. Letters and digits are tested
// by ASCII range, not by locale, so the UTF-8 bytes of an accented letter count as neither. "C/C"
// fails at the slash, "2ANNO" at its first character.
bool isPlainIdentifier(std::string_view name)
{
    const auto letter
        = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The empty test has to come first: front() on an empty view is undefined.
    if (name.empty() || !letter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

// A string_view need not end in a null character, so the length goes along with the pointer.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Jet takes a single WITH option per index, so the first flag that holds wins. Primary comes
// before required because a primary key already refuses nulls. The text starts with its own space,
// and an index with no flag gets an empty string, so the caller can append the result straight
// after the closing bracket.
QString indexOption(const IndexSpec& index)
{
    if (index.primary)
        return QStringLiteral(" WITH PRIMARY");
    if (index.required)
        return QStringLiteral(" WITH DISALLOW NULL");
    if (index.ignoreNulls)
        return QStringLiteral(" WITH IGNORE NULL");
    return {};
}

} // namespace

QString jetName(std::string_view name)
{
    // Bracketing has no escape for a closing bracket, so a name must not contain one. The check
    // runs in builds with assertions on.
    Q_ASSERT(name.find(']') == std::string_view::npos);
    const QString text = fromView(name);
    // Both tests are needed: DEFAULT is a plain identifier but reserved, while C/C is not reserved
    // but not plain either.
    if (isPlainIdentifier(name) && !isReserved(name))
        return text;
    return QLatin1Char('[') + text + QLatin1Char(']');
}

QString jetColumnType(const FieldSpec& field, const DdlOptions& options)
{
    using db::FieldType;
    // The switch has no default, so a compiler that warns about unhandled enumerators can point at
    // a field type added later.
    switch (field.type) {
    case FieldType::Text: return QStringLiteral("TEXT(%1)").arg(field.size);
    case FieldType::Memo: return QStringLiteral("MEMO");
    case FieldType::Boolean: return QStringLiteral("YESNO");
    case FieldType::Byte: return QStringLiteral("BYTE");
    // The 16-bit type. Jet DDL's own word INTEGER makes a 32-bit column, so SHORT is the spelling
    // that keeps the width.
    case FieldType::Integer: return QStringLiteral("SHORT");
    // A COUNTER numbers its rows itself. With autoNumberAsLong the column becomes an ordinary LONG
    // that holds whatever identifiers are inserted.
    case FieldType::Long:
        return field.autoIncrement && !options.autoNumberAsLong ? QStringLiteral("COUNTER")
                                                                : QStringLiteral("LONG");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("SINGLE");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Binary:
        // A size of 16 gives BINARY(16); a size left at zero gives BINARY(255).
        return QStringLiteral("BINARY(%1)").arg(field.size > 0 ? field.size : 255);
    case FieldType::LongBinary: return QStringLiteral("LONGBINARY");
    case FieldType::Guid: return QStringLiteral("GUID");
    }
    // Reached when type holds a value that none of the cases names.
    Q_ASSERT(false);
    return {};
}

QString createTableStatement(const TableSpec& table, const DdlOptions& options)
{
    QStringList columns;
    // Columns come out in the order of the definition's fields, and that is their order in the
    // created table.
    for (const FieldSpec& f : table.fields) {
        QString column = jetName(f.name) + QLatin1Char(' ') + jetColumnType(f, options);
        if (f.required)
            column += QStringLiteral(" NOT NULL");
        columns << column;
    }
    // The two-argument arg() fills both places in one pass. With chained calls, a percent sign
    // inside a table or column name could be taken for the next placeholder.
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(jetName(table.name), columns.join(QStringLiteral(", ")));
}

// For example, a unique, required index BYKEY on table ROWS with the fields CODE and DATE, the
// second descending, becomes CREATE UNIQUE INDEX BYKEY ON ROWS (CODE, [DATE] DESC) WITH DISALLOW
// NULL.
QString createIndexStatement(const TableSpec& table, const IndexSpec& index)
{
    QStringList parts;
    for (const IndexFieldSpec& f : index.fields)
        parts << (f.descending ? jetName(f.name) + QStringLiteral(" DESC") : jetName(f.name));
    // A primary index is written as UNIQUE even when its definition leaves the unique flag unset.
    const bool unique = index.unique || index.primary;
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), jetName(index.name),
            jetName(table.name), parts.join(QStringLiteral(", ")), indexOption(index));
}

QStringList tableDdl(const TableSpec& table, const DdlOptions& options)
{
    // The table's statement has to stay first: each index statement names the table, which must
    // exist by the time it runs.
    QStringList statements{createTableStatement(table, options)};
    for (const IndexSpec& index : table.indexes)
        statements << createIndexStatement(table, index);
    return statements;
}

} // namespace ordivo::schema
