// Writes a parsed Jet statement as SQLite or PostgreSQL text, resolving names in the catalogue.
#pragma once

#include "platform/db/internal/sql/Ast.h"
#include "platform/db/internal/sql/Parser.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordivo::db::internal::sql {

// What the writer knows of an expression's values: decides '+' on text, collations, booleans.
enum class ValueType { Unknown, Text, Number, Date, Bool };

// Where an expression stands: a condition (SQLite truth) or a value (Jet's -1/0 booleans).
enum class Context { Value, Condition };

struct ResultInfo {
    QString name;
    ValueType type = ValueType::Unknown;
    std::optional<ColumnInfo> column;  // when the result is a plain column
};

struct ScopeTable {
    std::string_view alias;           // the name that qualifies its columns
    std::optional<TableInfo> info;    // columns, when known
    std::vector<ResultInfo> derived;  // columns of a derived table
};

struct Scope {
    std::vector<ScopeTable> tables;
    const Scope* parent = nullptr;
    std::string_view renameFrom;  // a qualifier written as renameTo (UPDATE target)
    std::string_view renameTo;    // also qualifies the unqualified columns written here
};

class SqlWriter {
public:
    SqlWriter(std::string_view text, const SchemaLookup& lookup, Dialect dialect = Dialect::Sqlite)
        : m_text(text), m_lookup(lookup), m_dialect(dialect) {}

    Translation statement(Statement& st);
    std::string condition(const Expr& e, const Scope& scope);
    std::string sortList(const std::vector<OrderItem>& items, const Scope& scope);
    std::optional<TableInfo> lookupTable(std::string_view name);
    std::vector<Attachment> takeAttachments() { return std::move(m_attachments); }
    // A bare name is a table of this database. SQLite would look for one it lacks in the files
    // the statement attaches, reading or writing a table of the other database.
    void refuseTablesNotHere() const;
    // Tables of the outside file at path written as tables of the database the text runs on:
    // for a statement's part run where that file's tables are.
    void treatAsLocal(std::string path) { m_localFile = std::move(path); }

    // Where the two engines differ (DialectWriter.cpp).
    bool pg() const { return m_dialect == Dialect::Postgres; }
    void ident(std::string& out, std::string_view name) const;  // a quoted name
    void param(std::string& out, int number) const;
    std::string_view rowid() const { return pg() ? "jet_rowid" : "rowid"; }
    std::string_view nocase() const {
        return pg() ? " COLLATE ordivo_nocase" : " COLLATE NOCASE";
    }
    // A parenthesised truth (condition text) written as Jet's -1/0 value, Null kept.
    void truthValue(std::string& out, const std::string& condition) const;
    // A value standing where the engine wants a truth: non-zero is true.
    void valueTruth(std::string& out, const std::string& value) const;
    // A date handed to a run-time function, typed so the function knows it is a date.
    void dateArgument(std::string& out, const std::string& value) const;
    // A number literal as written in Jet (PostgreSQL reads "1.5" as numeric, not double).
    void numberLiteral(std::string& out, std::string_view text) const;
    // Values meeting in one result (IIf, Nz, comparison sides): the server wants one type.
    void alignToText(std::string& value, ValueType type) const;
    // A whole-number column in arithmetic reckoned in 64 bits, as SQLite does: the server's
    // smallint and integer arithmetic stops at their own range.
    void widenInteger(std::string& value, const Expr& e, const Scope& scope) const;
    // Text meeting a number in arithmetic, read as a number (text that is none is an error).
    ValueType textAsNumber(std::string& value) const;
    // alignToText for the numbers among values when text is among them too; whether it did.
    bool alignBranches(std::vector<std::string>& values, const std::vector<ValueType>& types) const;

private:
    // queries (QueryWriter.cpp)
    std::vector<ResultInfo> select(std::string& out, const Select& s, const Scope* parent);
    // What TOP needs to count ties: the core after its select list, and each item's expression.
    struct CoreText {
        std::string tail;
        std::vector<std::string> items;
    };
    void topPg(std::string& out, const Select& s, const std::string& body);
    std::vector<ResultInfo> selectCore(std::string& out, const SelectCore& c, Scope& scope,
                                       CoreText* text = nullptr);
    void from(std::string& out, const TableRef& t, Scope& scope);
    std::vector<ResultInfo> items(std::string& out, const SelectCore& c, const Scope& scope,
                                  std::vector<std::string>* itemSql = nullptr);
    void star(std::string& out, const Expr& e, const Scope& scope, std::vector<ResultInfo>& result);
    std::string schemaFor(std::string_view file, char quote, std::size_t pos);
    // file unless it names the file treatAsLocal() gave; then empty.
    std::string_view outsideFile(std::string_view file, char quote) const;
    // A SELECT of rows that all come from the one outside database, written for its engine;
    // none when it gives other than columns columns.
    std::optional<RemoteSource> remoteSelect(const Select& s, std::size_t columns);
    std::string tableName(std::string_view name, std::string_view file, char quote,
                          std::size_t pos);
    void noteTable(std::string_view alias, std::string_view name);  // in its Attachment
    // The outside table (file not empty) a statement writes, or one a FROM reads.
    void noteChanged(std::string_view name, std::string_view file, char quote, std::size_t pos);
    void noteRead(std::string_view name, std::string_view file, char quote, std::size_t pos);
    std::optional<TableInfo> tableInfo(std::string_view name, std::string_view file, char quote,
                                       std::size_t pos);
    void orderBy(std::string& out, const std::vector<OrderItem>& items, const Scope& scope,
                 bool compound, const std::vector<std::string>* ordinals = nullptr);

    // expressions (ExprWriter.cpp)
    ValueType expr(std::string& out, const Expr& e, Context ctx, const Scope& scope);
    ValueType comparison(std::string& out, const Expr& e, const Scope& scope);
    void boundOf(std::string& out, ValueType compared, const Expr& e, const Scope& scope);
    ValueType arithmetic(std::string& out, const Expr& e, const Scope& scope);
    ValueType logical(std::string& out, const Expr& e, Context ctx, const Scope& scope);
    ValueType call(std::string& out, const Expr& e, Context ctx, const Scope& scope);
    ValueType like(std::string& out, const Expr& e, const Scope& scope);
    ValueType column(std::string& out, const Expr& e, const Scope& scope);
    void concatArgs(std::string& out, const Expr& e, const Scope& scope, bool& first);
    void collateIfText(std::string& out, const Expr& e, ValueType type);
    void asDateText(std::string& out, const std::string& value, std::string_view ifNull);

    // data changes (ChangeWriter.cpp)
    Translation insert(const Insert& ins);
    Translation update(const Update& u);
    Translation updateJoin(Update& u);  // rewrites a derived target in place
    Translation del(const Delete& d);
    Translation selectInto(const Select& s);
    // sql (the text written for s) with the rowid of its one table in front; empty when the
    // rows of s are not plainly rows of one table of this file.
    std::string rowidSelect(const Select& s, const std::string& sql);
    Translation transform(const Transform& t);

public:
    // Resolving a column: the scope table holding it and its catalogue entry, when known.
    struct Resolved {
        const ScopeTable* table = nullptr;
        std::optional<ColumnInfo> column;
        std::optional<ValueType> derivedType;
    };
    Resolved resolve(const Expr& column, const Scope& scope) const;
    // The column of a derived table in s that a TABLE.FIELD naming no table of s stands for.
    const ResultInfo* joinedColumn(const Expr& column, const Scope& s,
                                   const ScopeTable** table) const;
    [[noreturn]] void fail(int number, std::string_view what, std::size_t pos) const;

private:
    std::string_view m_text;
    const SchemaLookup& m_lookup;
    Dialect m_dialect = Dialect::Sqlite;
    std::vector<Attachment> m_attachments;
    std::string m_localFile;
    int m_mainLookups = 0;  // tables of this database looked up so far
    std::vector<std::string> m_notHere;  // bare names this database has no table of
    std::deque<std::string> m_names;  // names the writer makes up, kept while it writes
    int m_exprCounter = 1000;
    std::string m_otherName;  // SQL name of a run-time function outside the typed list
};

ValueType valueTypeOf(FieldType type);

struct Aggregate {
    const char* name;  // Jet name, upper case
    const char* sql;   // SQLite aggregate (jet_* ones are registered by registerJetFunctions)
    ValueType type;    // Unknown: the argument's type
};
const Aggregate* findAggregate(std::string_view name);
std::vector<ResultColumn> resultColumns(const std::vector<ResultInfo>& result);
// Read once per row of its table: no aggregate folds rows, no sub-select reads other rows.
bool perRow(const Expr& e);
bool isNumeric(ValueType t);                                               // Number, Date, Yes/No
bool numericLiteral(const Expr& e);  // a text literal that reads as a number
bool sameName(const QString& name, std::string_view utf8);                 // without regard to case
void appendQuoted(std::string& out, std::string_view name);                // "name"
void appendString(std::string& out, std::string_view inside, char quote);  // 'text'
std::string formatNumber(double value);
std::string undoubled(std::string_view text, char quote);  // '' -> '

}  // namespace ordivo::db::internal::sql
