// A savepoint scope: rolls its work back unless released, nesting inside any open transaction.
#pragma once

namespace ordivo::db::internal {

class Connection;

class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    void rollback();

private:
    Connection& m_conn;
    int m_id;
    bool m_done = false;
};

// The layer's own work inside a savepoint scope, where any failure undoes the scope whole: its
// statements need no savepoint each. On the server each one is a subtransaction, and a
// transaction past a few dozen of them slows every session of the server. Declared after the
// scope's Savepoint, so that it ends before the scope is undone; never around a caller's code.
class WholeStatements {
public:
    explicit WholeStatements(Connection& connection);
    ~WholeStatements();
    WholeStatements(const WholeStatements&) = delete;
    WholeStatements& operator=(const WholeStatements&) = delete;

private:
    Connection& m_conn;
};

}  // namespace ordivo::db::internal
