// Translation of one Jet SQL text into the SQLite (or PostgreSQL) text that runs it, or a plan the
// catalogue carries out (DDL, SELECT … INTO, TRANSFORM).
#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/internal/SchemaLookup.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ordivo::db::internal::sql {

// The engine the text is written for. Postgres: quoted names folded through pgIdentifier,
// parameters $1 … $n, jet_rowid for the row identity, "*" spelled out from the catalogue,
// conditions as the server's booleans, outside tables as "<alias>__<table>".
enum class Dialect { Sqlite, Postgres };

enum class StatementKind {
    Select,       // sql returns rows (also UNION)
    Insert,       // sql
    Update,       // sql
    Delete,       // sql
    SelectInto,   // plan: SelectIntoPlan
    Transform,    // plan: TransformPlan
    CreateTable,  // plan: CreateTablePlan
    CreateIndex,  // plan: CreateIndexPlan
    AlterTable,   // plan: AlterTablePlan
    DropTable,    // plan: DropTablePlan
    DropIndex,    // plan: DropIndexPlan
};

// An outside database the statement names ('IN 'file'', '[file].T', '[;DATABASE=file].T'): a
// file, or a server archive's location. The SQL refers to its tables as "alias"."table"; the
// runner attaches a file as alias first, or (a server archive) an in-memory database it fills.
// On PostgreSQL such a table is a temporary table "<alias>__<table>" (folded through
// pgIdentifier) that the runner fills from the file and copies back as the statement needs.
// While translating, the lookup is asked about such a table with schema = its file (as below).
struct Attachment {
    QString file;   // the path: quotes undoubled, taken out of a ";DATABASE=…" connect string
    QString alias;  // the lookup's name for the file, else "jet_ext1", "jet_ext2", … in order
    std::vector<QString> tables;  // the tables of the file the statement names, as written
    std::vector<QString> read;    // those a FROM reads (an UPDATE's target among them)
    QString changed;  // the table INSERT, UPDATE, DELETE or SELECT … INTO writes; empty if none
};

// A column of a table being created or altered. A constraint written on the column itself
// (PRIMARY KEY, UNIQUE, REFERENCES) is returned among the table's constraints.
struct ColumnDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // Text(n); 255 for TEXT without a width; 0 elsewhere
    bool notNull = false;
    bool autoIncrement = false;  // COUNTER / AUTOINCREMENT
};

struct ConstraintDef {
    enum class Kind { PrimaryKey, Unique, ForeignKey };
    Kind kind = Kind::PrimaryKey;
    QString name;  // empty when the statement gave none
    std::vector<QString> columns;
    QString refTable;  // ForeignKey only
    std::vector<QString> refColumns;
    bool cascadeUpdate = false;
    bool cascadeDelete = false;
};

struct CreateTablePlan {
    QString table;
    std::vector<ColumnDef> columns;
    std::vector<ConstraintDef> constraints;
};

struct IndexColumn {
    QString name;
    bool descending = false;
};

struct CreateIndexPlan {
    QString index;  // the Jet name; the physical name is the runner's business
    QString table;
    std::vector<IndexColumn> columns;
    bool unique = false;
    bool primary = false;  // WITH PRIMARY (implies unique and disallow null)
    bool disallowNull = false;
    bool ignoreNull = false;
};

struct AlterTablePlan {
    enum class Action { AddColumn, DropColumn, AlterColumn, AddConstraint, DropConstraint };
    Action action = Action::AddColumn;
    QString table;
    std::vector<ColumnDef> columns;  // AddColumn (one or more), AlterColumn (one)
    std::vector<ConstraintDef>
        constraints;  // AddConstraint; also constraints written on added columns
    QString name;     // DropColumn / DropConstraint
};

struct DropTablePlan {
    QString table;
};

struct DropIndexPlan {
    QString index;
    QString table;
};

// A result column of SELECT … INTO: its type is known when it comes straight from a column
// (or from an expression whose type is certain); otherwise the runner decides from the values.
struct ResultColumn {
    QString name;
    std::optional<FieldType> type;
    int size = 0;
};

struct SelectIntoPlan {
    QString target;         // table to create
    QString schema;         // "main" or the alias of the attachment holding the target
    std::string selectSql;  // SELECT producing the rows, columns named as Jet names them
    std::vector<ResultColumn> columns;
};

// TRANSFORM runs in two steps: the pivot values (valuesSql, unless the statement listed them),
// then pivotSql(plan, values) which has one column per value after the row headings. Where
// readCellsSql is set the runner reads the rows once through it instead and lays out the
// crosstab itself.
struct TransformPlan {
    std::string valuesSql;              // SELECT DISTINCT pivot … ORDER BY 1; empty with IN (…)
    std::vector<QVariant> fixedValues;  // the IN (…) list, in its order
    bool pivotIsDate = false;           // values are day numbers; column names show dates
    // Pieces pivotSql assembles; the runner need not read them.
    std::string headSql;  // "SELECT <row headings>"
    std::string pivotExprSql;
    std::string aggregateName;    // sum, count, …
    std::string aggregateArgSql;  // argument of the aggregate ("*" for Count(*))
    std::string tailSql;          // "FROM … WHERE … GROUP BY … [HAVING …] [ORDER BY …]"
    std::vector<std::string> headNames;  // the headings' result names, as Jet gives them
    // Each (row, pivot value) cell worked out once, the pivot expression read once per row:
    // "SELECT <headings> AS jet_h1…, <pivot> AS jet_pivot, <aggregate> AS jet_value FROM …
    // GROUP BY <grouping>, <pivot>". Empty where the headings are not the grouping alone
    // (HAVING, ORDER BY, '*' or an aggregate among them): pivotSql then uses the pieces above.
    std::string cellsSql;
    // The cells in the order of the crosstab, each with the place of its row and of its column
    // (1, 2, … as the headings and the pivot values sort): "SELECT jet_h1…, jet_pivot,
    // jet_value, jet_row, jet_col … ORDER BY jet_row, jet_col". Set with cellsSql when the
    // values are not listed.
    std::string readCellsSql;
};

// A SELECT, or an INSERT into this database, whose rows all come from tables of one outside
// database: the SELECT written for that database's own engine (its tables as that database's
// own), so the runner may run it there and move only the rows it gives.
struct RemoteSource {
    QString file;
    Dialect dialect = Dialect::Sqlite;
    std::string selectSql;  // parameters numbered as in sql
    QString table;                 // INSERT: the target, in this database
    std::vector<QString> columns;  // INSERT: the target's fields the values go to, in order
};

struct Translation {
    StatementKind kind = StatementKind::Select;
    // The text for Select/Insert/Update/Delete. Parameters are written ?1 … ?n ($1 … $n on
    // PostgreSQL) in the order of the Jet text's '?' marks (a rewrite may use one twice): bind
    // by number. PostgreSQL's result names are folded: callers take the names from columns.
    std::string sql;
    int parameterCount = 0;
    std::vector<Attachment> attachments;
    std::optional<RemoteSource> remote;
    // Select: the result columns as Jet names them, typed where known (an expression giving a
    // date or a Yes/No value comes back from SQLite as a number: its type tells what it is).
    std::vector<ResultColumn> columns;
    // Select whose rows are rows of one table of this file: sql with that table's rowid as an
    // extra first column, so an edit finds its row at once; empty otherwise.
    std::string rowidSql;
    std::variant<std::monostate, SelectIntoPlan, TransformPlan, CreateTablePlan, CreateIndexPlan,
                 AlterTablePlan, DropTablePlan, DropIndexPlan>
        plan;
};

// Throws db::Error whose text names the position (1-based character) and the text near it:
// 3075 bad expression, 3131 FROM clause, 3135 JOIN, 3134 INSERT INTO, 3144 UPDATE (also a SET
// over two tables of a join), 3129 unknown statement, 3130 TRANSFORM, 3290/3292/3289/3293/3295/
// 3320 DDL, 3085 unknown function, 3127 INSERT … SELECT * naming a field the target lacks,
// 3170 a foreign file kind ([Excel 8.0;DATABASE=…]), 3360 nesting too deep.
Translation translate(std::string_view jetSql, const SchemaLookup& lookup,
                      Dialect dialect = Dialect::Sqlite);

// An ordered SELECT read a page at a time: its rows in order and in reverse (the ORDER BY
// flipped, every table's rowid last, so that no two rows tie and both orders agree), and a
// count of its rows. None when its rows cannot be paged so: no ORDER BY, TOP, DISTINCT,
// grouping, UNION, a derived table or a table of another database without an alias. The
// outside files it names are in forward's attachments.
// One key of a page's order: an ORDER BY item or a table's rowid breaking ties, as written in
// the ORDER BY, with where its Nulls sort in the forward order.
struct PageKey {
    std::string sql;
    bool descending = false;
    bool nullsFirst = true;
};

struct PagedTranslation {
    Translation forward, backward;
    std::string countSql;
    // The rows in no order: a bounded count of them tells a long list from a short one without
    // counting the long one whole.
    std::string unorderedSql;
    // Pages read from the last key read: set when every ORDER BY item is a value of the row
    // (no sub-query), empty otherwise. keyedSql[0/1] give the keys' values first (in keys'
    // order), then forward's or backward's columns, in that order. A page after a key is
    // keyedHead ("… WHERE "), the condition after the key, keyedCondition (" AND (own
    // condition)" or nothing) and keyedOrder[0/1].
    std::vector<PageKey> keys;
    std::string keyedSql[2];
    std::string keyedHead;
    std::string keyedCondition;
    std::string keyedOrder[2];
    int rowidKey = -1;  // the key that is the first table's rowid
};
std::optional<PagedTranslation> translatePaged(std::string_view jetSql, const SchemaLookup& lookup,
                                               Dialect dialect = Dialect::Sqlite);

// A Jet criterion as Filter and Find* take it ("CODICE='x' AND GIORNO=#12/31/2024#") turned into
// a boolean expression of the dialect over the columns of table (used to resolve types).
Translation translateCriterion(std::string_view jetCriterion, const QString& table,
                               const SchemaLookup& lookup, Dialect dialect = Dialect::Sqlite);

// A Jet sort list as the Sort property takes it ("CODICE DESC, NOME") into an ORDER BY list.
Translation translateSort(std::string_view jetSort, const QString& table,
                          const SchemaLookup& lookup, Dialect dialect = Dialect::Sqlite);

// The SQL of a TRANSFORM's second step for the given pivot values (from valuesSql or fixedValues).
std::string pivotSql(const TransformPlan& plan, const std::vector<QVariant>& values,
                     Dialect dialect = Dialect::Sqlite);

// The names of the pivot columns pivotSql adds, as callers see them (the text may fold them).
std::vector<QString> pivotColumnNames(const TransformPlan& plan,
                                      const std::vector<QVariant>& values);

}  // namespace ordivo::db::internal::sql
