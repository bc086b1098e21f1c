// A transaction as a scope: rolled back when the scope ends without commit().
#pragma once

#include "platform/db/Database.h"

namespace ordivo::db {

class Transaction {
public:
    explicit Transaction(Database& db, TransactionUse use = TransactionUse::Any);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Database& m_db;
    bool m_open = true;
};

}  // namespace ordivo::db
