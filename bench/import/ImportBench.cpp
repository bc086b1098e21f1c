// The old Jet archive's import over the generator's million order rows, as mdb-export prints
// them (a stand-in mdb-export hands the text over through the same pipe), beside raw SQLite
// inserting the same rows, already typed, into the same table and making its indexes after.
#include "schema/ImportaArchivioJet.h"

#include "generator/ArchiveGenerator.h"
#include "generator/JetExport.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/mdb/JetFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace ordivo;

namespace {

void script(const QString& path, const QByteArray& body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The order rows' export and the programs that hand it over, first on PATH.
struct Source {
    QTemporaryDir dir;
    QString archive;
    db::TableDef rows;
    long long count = 0;

    Source() {
        archive = bench::benchmarkArchive().path;
        rows = db::Database::open(archive).tableDef("DETT_ORD");
        const QString csv = dir.filePath("DETT_ORD.csv");
        count = bench::writeJetExport(archive, "DETT_ORD", csv);
        script(dir.filePath("mdb-export"), "exec cat '" + csv.toUtf8() + "'");
        script(dir.filePath("mdb-count"), "echo " + QByteArray::number(count));
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + qgetenv("PATH"));
    }
};

const Source& source() {
    static const Source s;
    return s;
}

void BM_ImportJetRows_Ours(benchmark::State& state) {
    const Source& s = source();
    const mdb::JetFile jet(s.dir.filePath("ordivo.mdb"));
    const mdb::JetTable table{s.rows.name, s.rows.fields, {}};
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        db::Database db = db::Database::create(target->filePath("NEWDATA.db"));
        QStringList rapporto, note;
        state.ResumeTiming();
        schema::ImportaTabellaJet(jet, table, db, s.rows, rapporto, note);
        state.PauseTiming();
        if (!rapporto.isEmpty() || !note.isEmpty()) state.SkipWithError("rows not as written");
        db.close();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.count);
}

void check(sqlite3* raw, int rc, int want) {
    if (rc != want) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw));
        std::exit(1);
    }
}

// The indexes and triggers the layer gives the table, as their statements.
std::vector<QByteArray> indexesAndTriggers(sqlite3* db) {
    std::vector<QByteArray> out;
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE tbl_name = 'DETT_ORD' "
                                     "AND type IN ('index', 'trigger') AND sql IS NOT NULL "
                                     "ORDER BY type = 'trigger'", -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// The rows loaded into the bare table, then its indexes and triggers made: the table ends as the
// layer made it, and no index is kept up row by row.
void BM_ImportJetRows_Raw(benchmark::State& state) {
    const Source& s = source();
    QString columns, marks;
    for (const db::Field& f : s.rows.fields) {
        columns += (columns.isEmpty() ? "\"" : ",\"") + f.name + '"';
        marks += marks.isEmpty() ? "?" : ",?";
    }
    const QByteArray select = ("SELECT " + columns + " FROM DETT_ORD").toUtf8();
    const QByteArray insert =
        ("INSERT INTO DETT_ORD (" + columns + ") VALUES (" + marks + ")").toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        const QString path = target->filePath("NEWDATA.db");
        db::Database::create(path).createTable(s.rows);
        // with the layer's cache, in which the indexes are sorted as ours are
        sqlite3* from = bench::openRawAsTheLayer(s.archive, SQLITE_OPEN_READONLY);
        sqlite3* to = bench::openRawAsTheLayer(path);
        const std::vector<QByteArray> after = indexesAndTriggers(to);
        check(to, sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        for (const char* kind : {"index", "trigger"}) {
            sqlite3_stmt* names = nullptr;
            check(to, sqlite3_prepare_v2(to, "SELECT name FROM sqlite_schema WHERE tbl_name = "
                                             "'DETT_ORD' AND type = ?1 AND sql IS NOT NULL",
                                         -1, &names, nullptr), SQLITE_OK);
            sqlite3_bind_text(names, 1, kind, -1, SQLITE_STATIC);
            std::vector<QByteArray> found;
            while (sqlite3_step(names) == SQLITE_ROW)
                found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
            sqlite3_finalize(names);
            for (const QByteArray& name : found)
                check(to, sqlite3_exec(to, ("DROP " + QByteArray(kind) + " \"" + name + '"')
                                               .constData(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        check(to, sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        state.ResumeTiming();
        sqlite3_stmt *read = nullptr, *write = nullptr;
        check(from, sqlite3_prepare_v2(from, select.constData(), -1, &read, nullptr), SQLITE_OK);
        check(to, sqlite3_prepare_v2(to, insert.constData(), -1, &write, nullptr), SQLITE_OK);
        check(to, sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        const int n = sqlite3_column_count(read);
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
            check(to, sqlite3_step(write), SQLITE_DONE);
            sqlite3_reset(write);
        }
        sqlite3_finalize(write);
        for (const QByteArray& sql : after)
            check(to, sqlite3_exec(to, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        check(to, sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_finalize(read);
        state.PauseTiming();
        sqlite3_close(from);
        sqlite3_close(to);
        target.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.count);
}

}  // namespace

BENCHMARK(BM_ImportJetRows_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportJetRows_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
