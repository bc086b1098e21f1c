// The linked-documents list on the large archive: filtered by one client and by a category
// prefix, sorted by date, its first screen read through the lazy model the grid shows and its
// last row reached; against raw SQLite stepping the same statements for the same rows.
#include "generator/ArchiveGenerator.h"
#include "generator/FillContext.h"

#include "correspondence/FLinkDocumentiLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

constexpr int kScreenRows = 40;
// One less than the list's column count, so the last column is never read.
constexpr int kColumns = correspondence::kColonneElenco - 1;
const std::string kClient = bench::clientCode(1234);
const char kPrefix[] = "Offerte";

const bench::GeneratedArchive& archive()
{
    // Built on the first call and then shared, so both benchmarks read the same archive. Both call
    // it before their timed loop.
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

correspondence::FiltriElenco perCliente()
{
    correspondence::FiltriElenco f;
    f.attivo[correspondence::FiltroCliente] = true;
    f.codCli = QString::fromStdString(kClient);
    return f;
}

correspondence::FiltriElenco perCategoria()
{
    correspondence::FiltriElenco f;
    f.attivo[correspondence::FiltroCategoria] = true;
    f.categoria = QString::fromLatin1(kPrefix);
    return f;
}

void readList(db::Database& db, const correspondence::FiltriElenco& filtri)
{
    db::DataSource lista;
    lista.setRecordset(db.openPagedDynaset(correspondence::QueryElenco(filtri)));
    db::RecordsetModel* m = lista.model();
    // Stops at the screen's height or at the last row, whichever comes first. DoNotOptimize keeps
    // the compiler from dropping reads whose results go unused.
    for (int r = 0; r < kScreenRows && r < m->rowCount(); ++r)
        for (int c = 0; c < kColumns; ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
    lista.moveLast();
    for (int c = 0; c < kColumns; ++c) benchmark::DoNotOptimize(lista.recordset().value(c));
}

void BM_LinkDocList_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    for (auto _ : state) {
        // The filters and the query are built anew in each iteration, so their cost is part of the
        // measured time.
        readList(db, perCliente());
        readList(db, perCategoria());
    }
}

// Prepares and finalizes on every call, so the raw side also pays for compiling its SQL in each
// iteration. Fewer rows than asked simply end the loop.
void stepRows(sqlite3* db, const char* sql, const std::string& value, int rows)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    // The row limit is tested before the step, so no row beyond the last one wanted is fetched.
    for (int r = 0; r < rows && sqlite3_step(st) == SQLITE_ROW; ++r)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    sqlite3_finalize(st);
}

// Three statements stand in for the list: the count, the first screen, and the last row, reached
// by reversing both sort keys and reading one row.
void rawList(sqlite3* db, const char* where, const std::string& value)
{
    const std::string count = std::string("SELECT COUNT(*) FROM LINK_DOCUMENTI WHERE ") + where;
    const std::string first = std::string("SELECT * FROM LINK_DOCUMENTI WHERE ") + where +
                              " ORDER BY DATA, ID_LINK";
    const std::string last = std::string("SELECT * FROM LINK_DOCUMENTI WHERE ") + where +
                             " ORDER BY DATA DESC, ID_LINK DESC";
    stepRows(db, count.c_str(), value, 1);
    stepRows(db, first.c_str(), value, kScreenRows);
    stepRows(db, last.c_str(), value, 1);
}

void BM_LinkDocList_Raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    // The temporary UTF-8 path lives until the call returns, which is as long as it is needed.
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    for (auto _ : state) {
        rawList(db, "CODCLI = ?1", kClient);
        // The appended % turns the category into a prefix match, "Offerte%".
        rawList(db, "CATEGORIA LIKE ?1", std::string(kPrefix) + "%");
    }
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_LinkDocList_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkDocList_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
