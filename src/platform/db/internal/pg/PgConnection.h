// One connection to a server archive on PostgreSQL through libpq. The archive's tables live in
// the schema "main", so the layer names them as it does on SQLite.
#pragma once

#include "platform/db/internal/Connection.h"
#include "platform/db/internal/pg/PgDdl.h"
#include "platform/db/internal/pg/PgRowBatch.h"

#include <QByteArray>
#include <QHash>

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

namespace ordivo::db::internal {

class PgConnection final : public Connection {
public:
    // location: postgresql://user@host:port/database (no password: the provider gives it).
    PgConnection(const QString& location, bool create, bool readOnly, bool exclusive);
    ~PgConnection() override;

    void exec(const std::string& sql) override;
    std::unique_ptr<Statement> prepare(const std::string& sql) override;
    int changes() const override { return m_changes; }
    qint64 lastInsertRowid() const override { return 0; }  // INSERT … RETURNING gives it
    int schemaVersion() override;
    int holdSchemaRead() override;
    void releaseSchemaRead() override;
    void optimize() override {}
    void analyze() override;
    const Ddl& ddl() const override { return m_ddl; }
    SqlDialect dialect() const override { return SqlDialect::Postgres; }
    void registerFunctions() override {}
    QString storedTableName(const QString& schema, const QString& name) override;
    QStringList storedTableAndViewNames(const QString& schema) override;
    std::vector<StoredColumn> storedColumns(const QString& schema,
                                            const QString& table) override;
    QStringList queryPlan(const std::string& sql, const QVariantList& parameters) override;
    void attach(const QString& alias, const QString& file) override;
    void detach(const QString& alias) override;
    void beginTransaction(bool manyRowWrites) override;
    void commit() override;
    void rollbackAll() override;
    std::string lenientForm(const sql::Translation& t) const override;
    void savepoint(const std::string& name) override;
    void release(const std::string& name) override;
    void statementsFailWhole(bool entering) override { m_wholeScopes += entering ? 1 : -1; }
    void rollbackTo(const std::string& name) override;
    std::optional<qint64> queueInsert(const TableDef& def,
                                      const std::vector<std::pair<int, QVariant>>& changes,
                                      std::vector<QVariant>* stored) override;
    bool queueUpdate(const TableDef& def, qint64 rowid,
                     const std::vector<std::pair<int, QVariant>>& keys,
                     const std::vector<std::pair<int, QVariant>>& changes) override;
    std::optional<QString> keyText(const QString& text) const override;
    // A transaction begun here is open.
    bool inTransaction() const { return m_inTransaction; }

    // The other Ordivo sessions on this archive, by their application names.
    QStringList otherSessions();

    // For statements: preparing, running and releasing them on the server.
    std::string nextStatementName() { return "ordivo_s" + std::to_string(++m_statements); }
    // Prepares sql under name and describes it.
    pg_result* prepareOnServer(const std::string& name, const std::string& sql);
    // Prepares sql under name; its results will describe it.
    void prepareNamed(const std::string& name, const std::string& sql);
    // Runs the statement prepared as name, or with an empty name sql itself, unprepared.
    pg_result* execPrepared(const std::string& name,
                            const std::vector<std::optional<QByteArray>>& values,
                            const std::string& sql);
    // Forgets a statement prepared in session (names die with the session they were made in).
    void deallocate(const std::string& name, quint64 session);
    // The session statements are prepared in: a new one after each reconnection.
    quint64 session() const { return m_session; }
    // While set, statements are a batch's, sent without waiting: none is prepared meanwhile.
    bool piping() const { return m_piping; }
    // Outside a transaction, a connection the server dropped (restarted, say) is made again
    // before the next statement; 3151 when that fails. Inside one, the transaction fails.
    void ensureConnected();
    // The table and column a result column comes from (empty for expressions).
    std::pair<QString, QString> origin(unsigned tableOid, int column);

    // The session name each Ordivo connection gives itself.
    static QString applicationName();
    // The system's name of the user running the program: the server user when none is named.
    static QString osUser();

private:
    QStringList tableNamesBy(const QString& schema, TableOrder order) override;
    friend class PgRowBatch;

    pg_conn* open(const QString& location, bool again);
    void connect(const QString& location);
    // The notice receiver and the session's settings, on each new connection.
    void startSession();
    void reconnect();
    void takeSessionLock(bool exclusive);
    void prepareArchive();
    void keepCountersCurrent();
    void indexRowIdentities();
    void keepRowRulesCurrent();
    // Runs sql as it stands (no parameters); throws on failure.
    void run(const std::string& sql);
    // Runs a step of work; inside a transaction a failing statement undoes only its own work,
    // as on SQLite, instead of spoiling the whole transaction.
    pg_result* guarded(const std::function<pg_result*()>& send, const std::string& sql);
    void noteChanges(pg_result* result);
    // Before a statement of the caller's: the rows kept are sent first, so that it meets them
    // (and anything it writes comes after them); one that may write takes counter numbers.
    void beforeStatement(const std::string& sql);
    // Sends the rows kept; a failure is remembered against the level they were added in.
    void sendBatch();
    // The batch's rows of the current level were lost by failure: the level is refused at its
    // end with that failure (the first one, when several).
    void loseLevel(const std::exception_ptr& failure);
    // Undoes the level of savepoint depth depth (0: the transaction) when a failed batch lost
    // rows of it, and throws that failure: work told written never commits without them.
    void refuseLostLevel(int depth, const std::string& savepoint);
    // Waits for the server's answer to what was sent, polling the interrupt meanwhile and
    // sending the server's cancel request when it is asked for.
    void awaitInput();
    // What PQexec gives after a send that returned sent: the last result, or the failure.
    pg_result* awaitResult(int sent);
    // The schema version is read afresh at the next statement.
    void forgetSchemaVersion();
    pg_result* pipelined(const std::string& name, const std::vector<const char*>& params,
                         const std::string& sql);
    // A run of statements between a savepoint of their own and its release, sent in pipeline
    // mode: rows says it is a batch's, whose failure loses its rows for the level it was sent
    // in. Their results are read before the connection's next statement.
    void openPiped(bool rows);
    pg_result* sendPiped(const std::string& name, const std::vector<const char*>& params,
                         const std::string& sql);
    void closePiped();
    // Reads every run sent: the last statement's result, or the first failure, thrown once its
    // run is undone.
    pg_result* readPiped();
    // Reads what was sent without waiting; a batch's failure is kept against the level it was
    // sent in, and thrown.
    void collect();
    // The same where a failure is reported later, when its level ends.
    void collectQuietly();
    // Before a statement: what was sent is read, and a failure not told yet is thrown.
    void collectForStatement();
    // Statements let go while runs were in the pipeline are forgotten on the server.
    void forgetStaleNames();

    pg_conn* m_conn = nullptr;
    PgDdl m_ddl;
    int m_changes = 0;
    quint64 m_statements = 0;
    bool m_hasSchemaTable = false;
    // Whether the archive tells its sessions of schema changes, so the version read last holds
    // until told otherwise; with the count of this process's changes it was read at.
    bool m_toldOfChanges = false;
    int m_knownVersion = -1;
    quint64 m_knownLocalChanges = 0;
    bool m_schemaChangedInTransaction = false;
    std::string m_autoBegun;  // the savepoint that opened the transaction, if one did
    bool m_exclusive = false;
    bool m_inTransaction = false;  // as begun here: a dropped connection no longer tells
    quint64 m_session = 0;
    quint64 m_savepointSession = 0;  // one above the session the savepoint's statements are in
    QHash<quint64, std::pair<QString, QString>> m_origins;
    PgRowBatch m_batch{*this};
    std::vector<std::string> m_savepoints;  // named savepoints open, outermost first
    // The savepoint depth whose rows a failed batch lost, and the failure; -1 when none.
    int m_lostDepth = -1;
    int m_wholeScopes = 0;  // open WholeStatements scopes: no statement savepoints
    struct Piped {
        // Each statement's text and, for a batch's statement of changes, its table.
        std::vector<std::pair<std::string, QString>> statements;
        bool rows = false;
        int depth = 0;  // the savepoint depth it was sent in
    };
    std::deque<Piped> m_piped;  // sent, results not read yet, the oldest first
    bool m_piping = false;      // the last of m_piped takes statements
    QString m_pipedChanges;     // set by the batch around a statement of changes of that table
    std::vector<std::string> m_staleNames;  // statements to forget once m_piped is read
    bool m_lostTold = false;  // the lost level's failure has reached a caller
    int m_lostNumber = 0;
    QString m_lostMessage;
};

}  // namespace ordivo::db::internal
