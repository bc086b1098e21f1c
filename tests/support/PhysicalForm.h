// What the engine holds for a table beside its rows, read behind the layer's back: for tests
// that compare a table's physical form before and after a change, or with another's.
#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace ordivo::test {

// What the engine holds for a table beside its rows, one line each: indexes, triggers, and
// on the server the constraints and the row functions.
inline QStringList physicalForm(const QString& location, bool onServer, const char* table) {
    QStringList lines;
    if (!onServer) {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(location.toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT type || ' ' || name || ' ' || sql FROM sqlite_schema "
                                "WHERE tbl_name = ?1 AND sql IS NOT NULL", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(raw);
    } else {
        const QString sql = QString(
            "SELECT x FROM ("
            "SELECT indexname || ' ' || indexdef AS x FROM pg_indexes WHERE schemaname = 'main' "
            "AND tablename = lower('%1') "
            "UNION ALL SELECT pg_get_triggerdef(t.oid) FROM pg_trigger t JOIN pg_class c ON "
            "c.oid = t.tgrelid WHERE c.relnamespace = 'main'::regnamespace AND c.relname = "
            "lower('%1') AND NOT t.tgisinternal "
            "UNION ALL SELECT k.conname || ' ' || pg_get_constraintdef(k.oid) FROM pg_constraint "
            "k JOIN pg_class c ON c.oid = k.conrelid WHERE c.relnamespace = "
            "'main'::regnamespace AND c.relname = lower('%1') "
            "UNION ALL SELECT p.proname || ' ' || md5(p.prosrc) FROM pg_proc p WHERE "
            "p.pronamespace = 'main'::regnamespace AND lower(p.proname) LIKE lower('%1') || "
            "'%') AS form").arg(QLatin1String(table));
        PGconn* conn = PQconnectdb(location.toUtf8().constData());
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        for (int i = 0; i < PQntuples(r); ++i) lines << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
        PQfinish(conn);
    }
    lines.sort();
    return lines;
}

}  // namespace ordivo::test
