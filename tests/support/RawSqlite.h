// A file from outside changed by another program, behind the database layer's back: values of
// any type in any column, views, whatever such a program may write.
#pragma once

#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace ordivo::test {

inline void runRawSqlite(const QString& file, const char* sql)
{
    sqlite3* f = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &f), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(f, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(f);
    sqlite3_close(f);
}

}  // namespace ordivo::test
