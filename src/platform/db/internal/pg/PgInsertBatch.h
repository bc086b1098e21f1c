// New rows a transaction adds to a table nothing on the server can refuse them by, kept and
// sent many to one statement: a round trip for each row made a long transaction on a server
// spend its time waiting on the network.
#pragma once

#include "platform/db/TableDef.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace ordivo::db::internal {

class PgConnection;

class PgInsertBatch {
public:
    explicit PgInsertBatch(PgConnection& connection) : m_conn(connection) {}

    // Keeps a new row of def (field positions and stored values) when the table has no rule
    // the row could break that is not checked here: its row identity then, with stored (when
    // given) filled as the server will store the row. None when the row must go by itself.
    std::optional<qint64> add(const TableDef& def,
                              const std::vector<std::pair<int, QVariant>>& changes,
                              std::vector<QVariant>* stored);
    bool empty() const { return m_groups.empty(); }
    // While set, statements are the batch's own: they send nothing kept.
    bool busy() const { return m_busy; }
    // Sends every row kept, in the order added; on failure none of them is written and the
    // server's error is thrown. Unawaited, a single statement's results are read only before
    // the connection's next statement (whose caller then meets a failure).
    void send(bool awaited = true);
    // The rows kept are forgotten: the level they were added in was undone.
    void discard();
    // A statement may have taken numbers: each counter's next number is read again.
    void forgetNumbers() { m_numbers.clear(); }
    // Row identities held are given back to nobody: a table made again starts its own.
    void endTransaction();

private:
    // What the server's catalogue says of a table, read once per schema version.
    struct Proof {
        int version = -1;
        bool open = false;            // its new rows may wait
        int counter = -1;             // position of the AutoNumber field, -1 when none
        QString sequence;             // the sequence giving row identities
        QSet<QString> required;       // columns refusing Null
        QSet<QString> defaulted;      // of those, the ones with a default
    };
    // Consecutive rows of one table writing the same fields.
    struct Group {
        QString table;
        std::vector<int> positions;   // fields written, the AutoNumber and identity after them
        QStringList columns;
        std::vector<QVariant> values; // row after row
        int rows = 0;
        QString counterField;         // the AutoNumber numbered here, empty when none
        qint64 lastNumber = 0;        // the highest number given to its rows
    };
    class Busy;

    const Proof& proofFor(const TableDef& def);
    qint64 nextRowid(const QString& sequence);
    std::optional<qint64> nextNumber(const TableDef& def, const Field& counter);
    void sendGroup(const Group& group, bool awaited);
    void holdNumbersPast(const std::vector<Group>& groups);

    PgConnection& m_conn;
    QHash<QString, Proof> m_proofs;                 // by lower-case table name
    QHash<QString, std::deque<qint64>> m_rowids;    // by sequence
    QHash<QString, int> m_blocks;                   // identities asked at once, by sequence
    QHash<QString, qint64> m_numbers;               // a counter's next number, by table
    std::vector<Group> m_groups;
    int m_rows = 0;
    bool m_busy = false;
};

}  // namespace ordivo::db::internal
