// The server side of the dialect tests: a fresh database on the throwaway server, tables laid
// out as the shared storage mapping has them, and rows read back as canonical text.
#pragma once

#include "platform/db/TableDef.h"
#include "support/PgServer.h"

#include <QVariant>

#include <string>
#include <vector>

struct pg_conn;

namespace ordivo::db::internal::sql::test {

// Values as both engines can be compared: Null, numbers to 10 significant digits (a date as
// its day number), text as it stands.
std::string canonicalCell(const QVariant& value);

class PgSide {
public:
    PgSide();
    ~PgSide();
    PgSide(const PgSide&) = delete;
    PgSide& operator=(const PgSide&) = delete;

    // The collation, the date domain and the stand-in run-time functions.
    void installBasics();
    // The table as the storage mapping lays it out, with the hidden row identity.
    void createTable(const TableDef& def);
    // Runs text; the rows as "v1|v2|…" of canonical cells; affected gets the rows changed.
    std::vector<std::string> run(const std::string& sql, const std::vector<QVariant>& params = {},
                                 int* affected = nullptr);

private:
    ordivo::test::PgDatabase m_database;
    pg_conn* m_conn = nullptr;
};

}  // namespace ordivo::db::internal::sql::test
