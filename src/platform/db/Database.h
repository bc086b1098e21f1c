// An open database file: Jet SQL statements, recordsets, transactions and the table catalogue.
#pragma once

#include "platform/db/Field.h"
#include "platform/db/Index.h"
#include "platform/db/Property.h"
#include "platform/db/Relation.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ordivo::db {

// A server archive's password, asked when a connection opens; location is the connection URI,
// which never holds the password. The program sets it to read the protected-secret store.
void setServerPasswordProvider(std::function<QString(const QString& location)> provider);
// Whether two server locations name the same database of the same user on the same server
// (host or socket folder, port, database, user; the defaults the PostgreSQL tools take for
// those left out): a stored password goes to the server it was stored for and no other.
bool sameServer(const QString& a, const QString& b);
// Whether a location names a server archive rather than a file.
bool isServerLocation(const QString& location);
// The provider the program sets: the stored password, for the server it was stored for alone
// (storedFor gives that server's location); nothing for any other server.
std::function<QString(const QString& location)> passwordForStoredServer(
    std::function<QString()> storedFor, std::function<QString()> storedPassword);
// The location as it may be shown or logged: a password written into it masked.
QString shownLocation(const QString& location);

class Interrupt;
class Recordset;
namespace internal { class DatabaseState; }

enum class RecordsetType { Table, Dynaset, Snapshot, ForwardOnly };

// How execute treats a row that breaks a rule (duplicate key, field too small, Required...):
// Lenient skips that row and goes on, as the legacy engine did without its fail-on-error flag;
// FailOnError raises the error and leaves nothing of the statement done.
enum class ExecuteMode { Lenient, FailOnError };
// What a transaction will write. ManyRowWrites: a long run of statements of one row each
// (a load written row by row, each refusal named), whose statement journals are kept in memory.
enum class TransactionUse { Any, ManyRowWrites };

struct OpenOptions {
    bool exclusive = false;
    bool readOnly = false;
    // A file that came from outside (a transfer file): never memory-mapped, its schema trusted
    // with no function of the program, and refused (3343) when it holds views, which would run
    // the file's own code on reading.
    bool outsideFile = false;
    // A plain SQLite file another program reads as it stands (an app's data file): the layer
    // writes none of its catalogue tables into it, and it is written through executeAsWritten.
    // Opened with the care of outsideFile.
    bool plainFile = false;
};

// A handle: copies share one connection, which closes when the last copy (and every recordset
// opened from it) is gone, or on close() through any copy (recordsets then fail with 3420).
class Database {
public:
    Database();
    ~Database();
    Database(const Database&);
    Database& operator=(const Database&);
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    // path is a file, or a server archive's URI ("postgresql://user@host:port/database", no
    // password). Throws 3024 when the file is missing, 3045 when another holds it exclusively
    // (or any other holds it and exclusive is asked), 3343 when it is not a database, 3151
    // when the server does not accept the connection, 3029 when it wants a password none gave.
    static Database open(const QString& path, OpenOptions options = {});
    // A new empty database; throws 3204 when the file exists. The moment it was made is kept
    // as its property kCreatedProperty (a date).
    static Database create(const QString& path);
    static constexpr const char* kCreatedProperty = "DateCreated";

    bool isOpen() const;
    void close();
    QString name() const;  // the file name as opened

    // Runs an action statement (INSERT, UPDATE, DELETE, SELECT … INTO, DDL) written in Jet SQL,
    // with ? parameters bound in order. Returns the number of rows affected.
    int execute(const QString& jetSql, ExecuteMode mode = ExecuteMode::Lenient,
                const QVariantList& parameters = {});
    int recordsAffected() const;
    // Runs one statement of the engine's own SQL as written, untranslated, with ? parameters
    // bound in order: for a plain file's statements (a script's lines, VACUUM, PRAGMA). Only on
    // a file (3251 on a server archive). Returns the rows it changed.
    int executeAsWritten(const QString& sql, const QVariantList& parameters = {});
    // Every row of table (those meeting the Jet condition where, when given, with ?
    // parameters) into the table of that name in the outside file, as "INSERT INTO … IN
    // 'file' SELECT * FROM … WHERE …" does. Where the file's table takes part in no relation and
    // each of its fields has the source's type, a size no smaller and rules no stricter, the
    // rows met those rules when they were written here: they are not checked again row by
    // row, and the file's counters are raised as the inserts would. Returns the rows copied.
    int copyRowsTo(const QString& table, const QString& file, const QString& where = {},
                   const QVariantList& parameters = {});
    // The same, with every text or memo field that is Null here written as the empty text
    // (the file's such fields must accept it, or the rows are checked and refused as written)
    // and the rows written in the order of orderBy (a Jet ORDER BY list) when one is given.
    int copyRowsTo(const QString& table, const QString& file, const QString& where,
                   const QVariantList& parameters, bool nullTextAsEmpty,
                   const QString& orderBy = {});

    // Every row of table (those meeting the Jet condition where, with ? parameters) into the
    // table of that name of target, another handle, as "INSERT INTO … IN 'file' SELECT * FROM
    // … WHERE …" run here does. Where both are files, the rows are read here and written through
    // target's connection, each value as stored: the file, read already by that handle, is not
    // attached and read again. Returns the rows copied; none stays when one is refused.
    int copyRowsTo(const QString& table, Database& target, const QString& where = {},
                   const QVariantList& parameters = {});
    // The same the other way: source's rows into this handle's table of that name, as
    // "INSERT INTO … SELECT * FROM … IN 'file' WHERE …" run here does, inside this handle's
    // transaction when one is open.
    int copyRowsFrom(const QString& table, Database& source, const QString& where = {},
                     const QVariantList& parameters = {});

    // The steps SQLite plans for a SELECT written in Jet SQL, one line each, as EXPLAIN QUERY
    // PLAN words them ("SEARCH n USING INDEX …", "SCAN …").
    QStringList queryPlan(const QString& jetSql, const QVariantList& parameters = {});

    // Gathers afresh the statistics the query planner chooses its indexes by, sampling each
    // index so it stays quick on a large archive. Worth it after the schema or the bulk of the
    // rows changed (an upgrade, a compaction); closing refreshes what grew on its own.
    void refreshStatistics();

    // source is a table name or a Jet SELECT (also TRANSFORM). Table type needs a table name.
    // The rows are read when the recordset opens (a table's when it is first walked: seek of
    // one key and AddNew do not read it) and kept: other connections' later changes show
    // after requery(), as do rows of this database changed by execute().
    Recordset openRecordset(const QString& source, RecordsetType type = RecordsetType::Dynaset,
                            const QVariantList& parameters = {});

    // A dynaset over an ordered Jet SELECT that opens with its row count only and reads its
    // rows a page at a time where they are first reached (the last page straight through the
    // reversed order): positions, count, bookmarks, finds and requery as openRecordset gives
    // them. An edit, AddNew or Delete reads the rest first. Rows other connections add or
    // remove before their page is read may shift at a page's edge. A query that cannot be
    // paged (no ORDER BY, TOP, DISTINCT, grouping, UNION, derived or outside tables) or gives
    // few rows is read at once.
    Recordset openPagedDynaset(const QString& jetSelect, const QVariantList& parameters = {});

    // The stop its statements obey (see Interrupt; InterruptScope sets it for a scope); none
    // by default.
    void setInterrupt(Interrupt* interrupt);
    Interrupt* interrupt() const;

    // Nested as the callers nest them; the outermost commit writes, and the outermost level's
    // use is the one that counts.
    void beginTrans(TransactionUse use = TransactionUse::Any);
    void commitTrans();
    void rollback();
    int transactionLevel() const;

    // Catalogue: names compare without regard to case.
    QStringList tableNames() const;
    // The same tables in the order they were made (the catalogue order a transfer file's
    // readers walk).
    QStringList tableNamesInCreationOrder() const;
    bool hasTable(const QString& table) const;
    TableDef tableDef(const QString& table) const;  // 3265 when missing
    // What tableDef would tell of one field or index, reading no more of the catalogue: for
    // checks of many tables whose definitions are not needed otherwise. A missing table has
    // no field and no index.
    bool hasField(const QString& table, const QString& field) const;
    std::optional<Index> findIndex(const QString& table, const QString& index) const;
    // The value of field in table's first row, in the order a table-type recordset walks its
    // rows, as that recordset gives it; none when the table has no row. For one value, where
    // the recordset would describe and read every field. 3078 when the table is missing, 3265
    // when the field is.
    std::optional<QVariant> firstRowValue(const QString& table, const QString& field) const;
    // tableDef's fields (names, types and sizes only) and indexes, for comparing shapes: reads
    // no rules, defaults or properties. 3265 when missing.
    TableDef tableShape(const QString& table) const;
    void createTable(const TableDef& def);          // 3010 when it exists
    // A table about to be filled in one go: made with only the indexes and triggers that refuse
    // or number a row (unique indexes, AutoNumber counters); completeTable makes the others
    // over the rows once they are in, where building each index once beats keeping it up row
    // by row. Meanwhile the rows go in through recordsets, which keep each value to its type as
    // the triggers made later would. Both inside the caller's transaction, to stand together.
    void createTableToFill(const TableDef& def);
    // The indexes and triggers createTableToFill left out: the table then stands as
    // createTable would have made it. Once per such table.
    void completeTable(const QString& table);
    void dropTable(const QString& table);
    void addField(const QString& table, const Field& field);   // 3191 when it exists
    // Appends a field that takes, in the rows already there, the value of values: an
    // expression over the row, as a statement's SET writes it (a value breaking a rule fails
    // the whole addition). Costs one pass over the rows.
    void addField(const QString& table, const Field& field, const QString& values);
    // Changes a field in place; field.name may rename it.
    void alterField(const QString& table, const QString& fieldName, const Field& field);
    // Gives a field, in its place and under its name, field's type and rules where the engine
    // stores both types alike (Single, Double, Currency) and the table can keep its rows: its
    // values become values (an expression over the row, as a statement's SET writes it, Null
    // for a Null and never else), written only into the rows whose value that changes; a value
    // breaking a rule fails the whole change. False, having changed nothing, where the table
    // would need rebuilding.
    bool retypeFieldInPlace(const QString& table, const QString& fieldName, const Field& field,
                            const QString& values);
    void dropField(const QString& table, const QString& fieldName);
    // Uses up one number of table's AutoNumber field, as a row started and then cancelled
    // does: the counter first raised above the highest value present and to at least floor
    // (never lowered). Returns the number used up; the next row stored gets a greater one.
    // 3265 when the field is not an AutoNumber of the table.
    qint64 useCounterNumber(const QString& table, const QString& field, qint64 floor);
    // Raises the counter of table's AutoNumber field, never lowering it, so that the next row
    // stored gets at least next: where rows numbered below it were stored and taken away
    // again. 3265 when the field is not an AutoNumber of the table.
    void raiseCounter(const QString& table, const QString& field, qint64 next);
    void createIndex(const QString& table, const Index& index);  // 3375 when it exists
    void dropIndex(const QString& table, const QString& indexName);
    std::vector<Relation> relations() const;
    void createRelation(const Relation& relation);
    void dropRelation(const QString& name);
    // fieldName empty = a property of the table; table and fieldName empty = a property of
    // the database itself. A database property that is not there reads as 3270.
    void setProperty(const QString& table, const QString& fieldName, const Property& property);
    std::optional<Property> property(const QString& table, const QString& fieldName,
                                     const QString& name) const;
    void deleteProperty(const QString& table, const QString& fieldName, const QString& name);

    // Writes a compacted copy of source at target, which must not exist (3204). A server
    // archive is compacted in place (VACUUM and ANALYZE); target is not used then.
    static void compact(const QString& source, const QString& target);
    // The engine's own check of a database file's structure: the faults it finds, none when
    // the file is sound.
    static QStringList integrityProblems(const QString& path);

    // The lock file beside a database: whether a connection (anywhere) holds it open, and its
    // deletion, which succeeds only for a file nobody holds.
    static QString lockFilePath(const QString& databasePath);
    static bool isInUse(const QString& databasePath);
    static bool deleteLockFile(const QString& databasePath);
    // Removes the journal (and write-ahead files) a killed program left beside a database file,
    // for a file just replaced or removed: played back into another file, it would damage it.
    static void removeJournal(const QString& databasePath);
    // Whether a connection other than this one holds the archive: a live slot in the lock
    // file, or another session on the server. Unlike isInUse, this connection never counts.
    bool heldByOthers() const;

    // For the layer's own parts (recordsets, statement runner).
    explicit Database(std::shared_ptr<internal::DatabaseState> state);
    std::shared_ptr<internal::DatabaseState> state() const { return m_state; }

private:
    internal::DatabaseState& live() const;

    std::shared_ptr<internal::DatabaseState> m_state;
};

}  // namespace ordivo::db
