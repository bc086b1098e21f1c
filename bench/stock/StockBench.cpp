// The stock register on the large archive: the list re-queried by a header click (sorted by
// date) and its first screen read through the lazy model the grid shows, against raw SQLite
// stepping the same statement for the same rows.
#include "generator/ArchiveGenerator.h"

#include "stock/MovmagLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

constexpr int kScreenRows = 40;
constexpr int kDataColumn = 1;

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

void ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    stock::Ordinamento ordine;
    stock::ClickIntestazione(ordine, kDataColumn);
    stock::ClickIntestazione(ordine, kDataColumn);  // ascending
    for (auto _ : state) {
        db::DataSource lista;
        lista.setRecordset(db::openPagedDynaset(db, stock::QueryCaricadati({}, ordine)));
        db::RecordsetModel* m = lista.model();
        for (int r = 0; r < kScreenRows; ++r)
            for (int c = 0; c < stock::kColonneMovmag; ++c)
                benchmark::DoNotOptimize(m->data(m->index(r, c)));
    }
}

void raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM MOVMAG ORDER BY DATA ASC", -1, &st, nullptr);
        if (!st) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        for (int r = 0; r < kScreenRows && sqlite3_step(st) == SQLITE_ROW; ++r)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(std::string(
                        reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// The floor of what the register now does: the count and the first page through a LIMIT.
void rawFirstPage(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    for (auto _ : state) {
        for (const char* sql : {"SELECT count(*) FROM MOVMAG",
                                "SELECT * FROM MOVMAG ORDER BY DATA ASC, rowid LIMIT 256"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            if (!st) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
            for (int r = 0; r < kScreenRows && sqlite3_step(st) == SQLITE_ROW; ++r)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_value(st, c));
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    archive();
    benchmark::RegisterBenchmark("BM_MovmagList_Ours", ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MovmagList_Raw", raw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MovmagList_RawFirstPage", rawFirstPage)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
