// New rows and changes of rows a transaction writes into a table nothing on the server can
// refuse them by, kept and sent many to one statement: a round trip for each row made a long
// transaction on a server spend its time waiting on the network.
#pragma once

#include "platform/db/Error.h"
#include "platform/db/TableDef.h"
#include "platform/db/internal/Statement.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ordivo::db::internal {

class PgConnection;

class PgRowBatch {
public:
    explicit PgRowBatch(PgConnection& connection) : m_conn(connection) {}

    // Keeps a new row of def (field positions and stored values) when the table has no rule
    // the row could break that is not checked here: its row identity then, with stored (when
    // given) filled as the server will store the row. None when the row must go by itself.
    std::optional<qint64> add(const TableDef& def,
                              const std::vector<std::pair<int, QVariant>>& changes,
                              std::vector<QVariant>* stored);
    // Keeps a change of an existing row of def, found by its identity (keys empty) or by its
    // key fields' values, when nothing on the server can refuse it. False when the change must
    // go by itself. A row the change no longer finds fails the batch with 3167 when it is sent,
    // one it finds twice with 3073, as the row's own lookup would.
    bool update(const TableDef& def, qint64 rowid,
                const std::vector<std::pair<int, QVariant>>& keys,
                const std::vector<std::pair<int, QVariant>>& changes);
    bool empty() const { return m_groups.empty(); }
    // While set, statements are the batch's own: they send nothing kept.
    bool busy() const { return m_busy; }
    // Sends every row kept, in the order added; on failure none of them is written and the
    // server's error is thrown. Unawaited, the results are read only before the connection's
    // next statement (whose caller then meets a failure) or at the level's end.
    void send(bool awaited = true);
    // The rows kept are forgotten: the level they were added in was undone.
    void discard();
    // A statement may have taken numbers: each counter's next number is read again.
    void forgetNumbers() { m_numbers.clear(); }
    // Row identities held are given back to nobody: a table made again starts its own.
    void endTransaction();
    // Statements held go before the connection does.
    void dropStatements() {
        m_long.reset();
        m_longSql.clear();
    }
    // Tests: given the server's plan of each statement of changes found by key, before it is
    // sent; none when empty.
    static void setPlanProbe(std::function<void(const QStringList& plan)> probe);
    // The error a statement of changes of table failed with, as the row's own lookup tells it:
    // a row gone meanwhile, one not told apart, or the server's own.
    static Error refusalOf(const Error& e, const QString& table);

private:
    // What the server's catalogue says of a table, read once per schema version.
    struct Proof {
        int version = -1;
        bool open = false;            // its new rows may wait
        int counter = -1;             // position of the AutoNumber field, -1 when none
        QString sequence;             // the sequence giving row identities
        QSet<QString> required;       // columns refusing Null
        QSet<QString> defaulted;      // of those, the ones with a default
        // Changes: whether any may wait, and the columns a change of which fires something or
        // is held unique.
        bool changeable = false;
        QSet<QString> guarded;
        // By field position: its column's name, whether it refuses Null, whether it is guarded.
        std::vector<QString> columns;
        std::vector<bool> requiredAt, guardedAt;
    };
    enum class Kind { Insert, ByRowid, ByKey };
    // Consecutive rows of one table writing the same fields the same way.
    struct Group {
        Kind kind = Kind::Insert;
        QString table;
        // Inserts: fields written, the AutoNumber and identity after them. Changes: fields
        // written, then the key fields (by key) or -1 for the identity.
        std::vector<int> positions;
        QStringList columns;
        std::vector<bool> reals;      // values stored as double precision, by column
        std::vector<QVariant> values; // row after row
        int rows = 0;
        QString counterField;         // the AutoNumber numbered here, empty when none
        qint64 lastNumber = 0;        // the highest number given to its rows
        // Changes: each value's expression in the statement (%1 its mark), the statement's
        // head and tail around the rows, and what finds each row kept (none found twice).
        QStringList casts;
        QString head, tail;
        QSet<QString> found;
        QString nulls;                // by key: '1' for each key field that is Null
        QString constants;            // literal columns each row of values carries
        QSet<qint64> rowids;          // the rows added, or changed by identity
    };
    class Busy;
    // One statement of a group's rows: its text, its values and how it is kept.
    struct Piece {
        const Group* group = nullptr;
        std::string text;
        size_t from = 0, count = 0;  // the group's values it binds
        bool kept = false;           // by the connection, for the sizes that come again
        bool held = false;           // as the last long statement of changes
    };

    const Proof& proofFor(const TableDef& def);
    Group* joinable(Kind kind, const QString& table, qint64 rowid,
                    const std::function<bool(const Group&)>& sameShape);
    qint64 nextRowid(const QString& sequence);
    void takeRowids(const QString& sequence, int count);
    void holdRowidsAhead(const QString& sequence);
    // Whether the rows kept go now, without waiting.
    bool goesAhead() const;
    // Sends the rows kept unawaited, the row identities of sequence held ahead first when
    // given; on failure none of them is kept and their level is lost.
    void sendAhead(const QString* sequence);
    std::optional<qint64> nextNumber(const TableDef& def, const Field& counter);
    static std::string valueMarks(int rows, int width);
    const std::string& heldMarks(int rows, int width);
    static void bindRows(Statement& st, const Group& group, size_t first, int count);
    void addPieces(const Group& group, std::vector<Piece>& pieces);
    static std::string changesText(const Group& group, int rows);
    const std::string& heldChangesText(const Group& group, int rows);
    Statement& statementFor(const Piece& p, std::unique_ptr<Statement>& once);
    void holdNumbersPast(const std::vector<Group>& groups);

    PgConnection& m_conn;
    QHash<QString, Proof> m_proofs;                 // by lower-case table name
    QString m_lastTable, m_lastKey;                 // the table asked for last, and its key
    QHash<QString, std::deque<qint64>> m_rowids;    // by sequence
    QHash<QString, int> m_blocks;                   // identities asked at once, by sequence
    QHash<QString, qint64> m_numbers;               // a counter's next number, by table
    std::map<std::pair<int, int>, std::string> m_marks;  // by rows and width
    QHash<QString, std::string> m_changeTexts;      // by shape and rows
    std::vector<Group> m_groups;
    int m_rows = 0;
    std::unique_ptr<Statement> m_long;              // the last long statement of changes
    std::string m_longSql;
    bool m_busy = false;
};

}  // namespace ordivo::db::internal
