// Tables of databases the handle's engine cannot attach (a server archive named on a file, a
// file named on a server) copied into it for one statement: temporary tables on a server, an
// in-memory database attached under the statement's alias on SQLite. What the statement then
// changed in such a table is written back where the table lives.
#pragma once

#include "platform/db/TableDef.h"
#include "platform/db/internal/OutsideDatabases.h"
#include "platform/db/internal/Savepoint.h"
#include "platform/db/internal/sql/JetTranslator.h"

#include <QHash>
#include <QVariant>

#include <optional>
#include <vector>

namespace ordivo::db::internal {

class DatabaseState;

class TableMirror {
public:
    // Copies in the tables t names of each such database, afresh for every statement, so it
    // sees what others wrote there since. A table only a statement's INSERT names comes in
    // empty, unless lenient needs its rows to pass over duplicates.
    TableMirror(DatabaseState& state, const sql::Translation& t, bool lenient);
    ~TableMirror();
    TableMirror(const TableMirror&) = delete;
    TableMirror& operator=(const TableMirror&) = delete;

    // After the statement: what it changed in an outside table, written there inside a
    // savepoint of that database (joined to the handle's transaction) kept until release().
    void writeBack();
    void release();
    // Whether alias names a database copied in here.
    bool holds(const QString& alias) const;
    // SELECT … INTO a new table of such a database: the rows the host selects, moved there.
    int selectInto(const sql::SelectIntoPlan& plan, const QVariantList& parameters);

private:
    struct Mirrored {
        OutsideDatabases::Outside* source = nullptr;
        TableDef def;   // as its own database declares it
        QString schema;  // of the copy, on the host
        QString name;
        QString host;    // the copy, as the host's SQL names it
        qint64 nextRowid = 1;  // above every row copied in
        QHash<qint64, QVariantList> rows;  // an UPDATE's or DELETE's target as copied in
    };
    void bringIn(const sql::Attachment& a, const QString& table, bool lenient);
    void createCopy(Mirrored& m, const QString& alias);
    void copyRows(Mirrored& m, bool keep);
    void startChange(OutsideDatabases::Outside& o);
    void writeInserted(const Mirrored& m);
    void writeDeleted(const Mirrored& m);
    void writeUpdated(const Mirrored& m);

    DatabaseState& m_state;
    sql::StatementKind m_kind;
    std::vector<sql::Attachment> m_attachments;  // those copied in
    std::optional<Mirrored> m_changed;  // the one table the statement writes, when copied in
    std::optional<Savepoint> m_savepoint;  // on the database written back into
};

}  // namespace ordivo::db::internal
