// One reading of the catalogue held across a series of questions about it.
#pragma once

#include <memory>

namespace ordivo::db {

class Database;

// While the guard stands, hasTable, hasField, findIndex, tableShape and tableDef read the
// file's state once between them, where each would take the engine's read lock anew: for
// checks of many names in a row. One inside another leaves the reading to the outer one.
// Nothing may change the schema while it stands. 3420 when the database is closed.
class CatalogRead {
public:
    explicit CatalogRead(const Database& db);
    ~CatalogRead();
    CatalogRead(const CatalogRead&) = delete;
    CatalogRead& operator=(const CatalogRead&) = delete;

private:
    struct Held;
    std::unique_ptr<Held> m_held;
};

}  // namespace ordivo::db
