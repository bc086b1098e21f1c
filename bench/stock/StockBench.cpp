// The stock register on the large archive: the list re-queried by a header click (sorted by
// date) and its grid's first screen read through the lazy model, against raw SQLite reading the
// same rows and counting as far as the model does.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "stock/AggmagLogic.h"
#include "stock/MovmagLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>


using namespace ordivo;

namespace {

constexpr int kScreenRows = 40;
constexpr int kDataColumn = 1;
// What the paged dynaset and the grid's model read on opening: the dynaset's default screen and
// one more row, then the count as far as the model's first chunk.
constexpr int kFirstRead = 65;
constexpr int kModelChunk = 256;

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
    int rows = 0, cells = 0;
    for (auto _ : state) {
        db::DataSource lista;
        lista.setRecordset(db::openPagedDynaset(db, stock::QueryCaricadati({}, ordine)));
        db::RecordsetModel* m = lista.model();
        rows = m->rowCount();
        cells = 0;
        for (const char* campo : stock::kCampiMovmag) {  // the grid's columns
            const int c = lista.recordset().fieldIndex(QLatin1String(campo));
            for (int r = 0; r < kScreenRows; ++r) {
                const QVariant v = m->data(m->index(r, c));
                cells += v.isValid();
                benchmark::DoNotOptimize(v);
            }
        }
    }
    state.counters["rows"] = rows;
    state.counters["cells"] = cells;
}

// A value read as a hand-written reader keeps it: in its own type.
void readValue(sqlite3_stmt* st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
    case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
    case SQLITE_NULL: break;
    default:
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
    }
}

// The same work by hand: the first read's rows, every field, in the order the register's pages
// give (ties by rowid), then the rows after them counted up to the model's chunk; the screen is
// the grid's columns of the first rows fetched.
void rawFirstPage(benchmark::State& state)
{
    sqlite3* db = bench::openRawAsTheLayer(archive().path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* page = nullptr;
    sqlite3_stmt* count = nullptr;
    const std::string more = std::to_string(kModelChunk - kFirstRead);
    const std::string pageSql =
        "SELECT * FROM MOVMAG ORDER BY DATA, rowid LIMIT " + std::to_string(kFirstRead);
    const std::string countSql = "SELECT count(*) FROM (SELECT 1 FROM MOVMAG LIMIT " + more +
                                 " OFFSET " + std::to_string(kFirstRead) + ")";
    if (sqlite3_prepare_v2(db, pageSql.c_str(), -1, &page, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, countSql.c_str(), -1, &count, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const int columns = sqlite3_column_count(page);
    std::vector<bool> shown(size_t(columns), false);
    for (int c = 0; c < columns; ++c)
        for (const char* campo : stock::kCampiMovmag)
            shown[size_t(c)] = shown[size_t(c)] || !strcmp(sqlite3_column_name(page, c), campo);
    int rows = 0, cells = 0;
    for (auto _ : state) {
        rows = 0;
        cells = 0;
        while (sqlite3_step(page) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                readValue(page, c);
                if (rows < kScreenRows && shown[size_t(c)])
                    cells += sqlite3_column_type(page, c) != SQLITE_NULL;
            }
            ++rows;
        }
        sqlite3_reset(page);
        if (sqlite3_step(count) == SQLITE_ROW) rows += sqlite3_column_int(count, 0);
        sqlite3_reset(count);
    }
    state.counters["rows"] = rows;
    state.counters["cells"] = cells;
    sqlite3_finalize(page);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// The posting changes the archive: it runs on a copy, every row set back to not posted (and
// every level to 0) before each pass, outside the timing.
QString copiaPerRegistrazione()
{
    static QTemporaryDir cartella;
    return bench::writableBenchmarkArchive(cartella.path()).path;
}

constexpr const char* kAzzera[] = {"UPDATE DETT_MAG SET STATO='N'",
                                   "UPDATE PRODOTTI SET GIACENZA=0, COSTO=0"};
// What a posting leaves, read the same way on both sides: the rows marked, the levels' sum.
constexpr const char* kEsito =
    "SELECT (SELECT count(*) FROM DETT_MAG WHERE STATO='S'), (SELECT sum(GIACENZA) FROM PRODOTTI)";

void aggmagOurs(benchmark::State& state)
{
    db::Database db = db::Database::open(copiaPerRegistrazione());
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* sql : kAzzera) db.execute(QString::fromLatin1(sql));
        state.ResumeTiming();
        stock::AggiornaGiacenze(db, QDate(1900, 1, 1), QDate(2099, 12, 31), false);
    }
    db::Recordset esito =
        db.openRecordset(QString::fromLatin1(kEsito), db::RecordsetType::Snapshot);
    state.counters["posted"] = esito.value(0).toDouble();
    state.counters["level"] = esito.value(1).toDouble();
}

// The same four steps as hand-written SQLite: levels raised from the rows grouped by product and
// firm, the latest priced incoming row's price as cost, the rows marked.
void aggmagRaw(benchmark::State& state)
{
    const QString copia = copiaPerRegistrazione();
    sqlite3* db = bench::openRawAsTheLayer(copia);
    const auto esegui = [&](const char* sql) {
        char* errore = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &errore) != SQLITE_OK) {
            state.SkipWithError(errore ? errore : "sqlite");
            sqlite3_free(errore);
            return false;
        }
        return true;
    };
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* sql : kAzzera) esegui(sql);
        state.ResumeTiming();
        const bool ok =
            esegui("BEGIN") &&
            esegui("UPDATE PRODOTTI SET GIACENZA=0 WHERE GIACENZA IS NULL") &&
            esegui("UPDATE PRODOTTI SET GIACENZA = GIACENZA + g.m FROM (SELECT CODPRO, "
                   "ifnull(DITTA,'') AS dit, sum(CASE WHEN SEGNO='+' THEN 1 ELSE -1 END * "
                   "ifnull(QTA,0)) AS m FROM DETT_MAG WHERE STATO='N' AND DATA>=0 AND DATA<73415 "
                   "GROUP BY CODPRO, ifnull(DITTA,'')) AS g WHERE g.CODPRO=PRODOTTI.CODICE AND "
                   "g.dit=PRODOTTI.FORNITORE") &&
            esegui("UPDATE PRODOTTI SET COSTO = c.p FROM (SELECT CODPRO, ifnull(DITTA,'') AS dit, "
                   "PREZZO AS p, max(DATA) FROM DETT_MAG WHERE SEGNO='+' AND PREZZO>0 AND "
                   "STATO='N' AND DATA>=0 AND DATA<73415 GROUP BY CODPRO, ifnull(DITTA,'')) AS c "
                   "WHERE c.CODPRO=PRODOTTI.CODICE AND c.dit=PRODOTTI.FORNITORE") &&
            esegui("UPDATE DETT_MAG SET STATO='S' WHERE STATO='N' AND DATA>=0 AND DATA<73415") &&
            esegui("COMMIT");
        if (!ok) break;
    }
    sqlite3_stmt* esito = nullptr;
    sqlite3_prepare_v2(db, kEsito, -1, &esito, nullptr);
    if (esito && sqlite3_step(esito) == SQLITE_ROW) {
        state.counters["posted"] = sqlite3_column_double(esito, 0);
        state.counters["level"] = sqlite3_column_double(esito, 1);
    }
    sqlite3_finalize(esito);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    archive();
    benchmark::RegisterBenchmark("BM_MovmagList_Ours", ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MovmagList_Raw", rawFirstPage)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Aggmag_Ours", aggmagOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Aggmag_Raw", aggmagRaw)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
