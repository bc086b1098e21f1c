// Scope guard over the database's nested transactions.
#include "platform/db/Transaction.h"

namespace ordivo::db {

Transaction::Transaction(Database& db, TransactionUse use) : m_db(db) { m_db.beginTrans(use); }

Transaction::~Transaction() {
    if (!m_open) return;
    try {
        m_db.rollback();
    } catch (const std::exception&) {
        // Unwinding: the error that ended the scope is the one that matters.
    }
}

void Transaction::commit() {
    m_open = false;
    m_db.commitTrans();
}

void Transaction::rollback() {
    m_open = false;
    m_db.rollback();
}

}  // namespace ordivo::db
