// The stock register on the large archive: the list re-queried by a header click (sorted by
// date) and its first screen read through the lazy model the grid shows, against raw SQLite
// counting the rows and reading the first page through a LIMIT.
#include "generator/ArchiveGenerator.h"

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

// The posting changes the archive: it runs on a copy, every row set back to not posted (and
// every level to 0) before each pass, outside the timing.
QString copiaPerRegistrazione()
{
    static QTemporaryDir cartella;
    return bench::writableBenchmarkArchive(cartella.path()).path;
}

constexpr const char* kAzzera[] = {"UPDATE DETT_MAG SET STATO='N'",
                                   "UPDATE PRODOTTI SET GIACENZA=0, COSTO=0"};

void aggmagOurs(benchmark::State& state)
{
    db::Database db = db::Database::open(copiaPerRegistrazione());
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* sql : kAzzera) db.execute(QString::fromLatin1(sql));
        state.ResumeTiming();
        stock::AggiornaGiacenze(db, QDate(1900, 1, 1), QDate(2099, 12, 31), false);
    }
}

// The same four steps as hand-written SQLite: levels raised from the rows grouped by product and
// firm, the latest priced incoming row's price as cost, the rows marked.
void aggmagRaw(benchmark::State& state)
{
    const QString copia = copiaPerRegistrazione();
    sqlite3* db = nullptr;
    sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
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
