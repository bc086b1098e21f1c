// Savepoints are numbered so nested scopes never release each other.
#include "platform/db/internal/Savepoint.h"

#include "platform/db/internal/Connection.h"

#include <string>

namespace ordivo::db::internal {

namespace {
int s_next = 0;
std::string name(int id) { return "ordivo_sp" + std::to_string(id); }
}  // namespace

Savepoint::Savepoint(Connection& connection) : m_conn(connection), m_id(++s_next) {
    m_conn.savepoint(name(m_id));
}

Savepoint::~Savepoint() {
    if (m_done) return;
    try {
        rollback();
    } catch (const std::exception&) {
        // Unwinding already: the error that brought us here is the one to report.
    }
}

void Savepoint::release() {
    m_done = true;
    m_conn.release(name(m_id));
}

void Savepoint::rollback() {
    m_done = true;
    m_conn.rollbackTo(name(m_id));
}

WholeStatements::WholeStatements(Connection& connection) : m_conn(connection) {
    m_conn.statementsFailWhole(true);
}

WholeStatements::~WholeStatements() { m_conn.statementsFailWhole(false); }

}  // namespace ordivo::db::internal
