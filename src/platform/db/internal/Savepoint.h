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

}  // namespace ordivo::db::internal
