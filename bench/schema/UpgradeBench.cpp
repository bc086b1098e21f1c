// The widening of DETT_ORD.DESCR2 over the large archive's million order rows, through the
// upgrade step, beside the floor: raw SQLite rebuilding the column the same way.
#include "schema/VersioneDB.h"
#include "schema/steps/Allarga.h"

#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace ordivo;

namespace {

// One writable copy for both: each run leaves the column as it found it, at width 100.
const QString& archiveCopy()
{
    static QTemporaryDir dir;
    static const QString path = bench::writableBenchmarkArchive(dir.path()).path;
    return path;
}

void BM_UpgradeWiden_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archiveCopy());
    for (auto _ : state) {
        state.PauseTiming();
        schema::AllargaCampoIndicizzato(db, "DESCR2", "DETT_ORD", 60);  // the older width
        state.ResumeTiming();
        db::Transaction tx(db);
        schema::EseguiAllargamento(db, "AllargaDescr2");
        tx.commit();
    }
    if (db.tableDef("DETT_ORD").field("DESCR2")->size != 100)
        state.SkipWithError("DESCR2 not widened");
}

void exec(sqlite3* raw, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

// A copy column with the new width's check, the values copied, the old one dropped and the
// copy renamed: what the step asks of the engine, with nothing of the layer around it.
void BM_UpgradeWiden_Raw(benchmark::State& state)
{
    sqlite3* raw = bench::openRawAsTheLayer(archiveCopy());
    for (auto _ : state) {
        exec(raw, "BEGIN");
        exec(raw, "ALTER TABLE DETT_ORD ADD COLUMN NEWDESCR2 VARCHAR(100) COLLATE NOCASE "
                  "CHECK (length(NEWDESCR2) <= 100)");
        exec(raw, "UPDATE DETT_ORD SET NEWDESCR2 = DESCR2");
        exec(raw, "ALTER TABLE DETT_ORD DROP COLUMN DESCR2");
        exec(raw, "ALTER TABLE DETT_ORD RENAME COLUMN NEWDESCR2 TO DESCR2");
        exec(raw, "COMMIT");
    }
    sqlite3_close(raw);
}

// Ours first: the floor's rename leaves the column last in the table, where the layer's catalogue
// does not expect it.
BENCHMARK(BM_UpgradeWiden_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpgradeWiden_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
