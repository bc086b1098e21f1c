// The activity list on the large archive: the general list of the archive's year in date order,
// as the window opens it (its count and first screen) and then its last screen, against raw
// SQLite reading the same screens and count through the best plan, its statements prepared
// once. Each side opens the list once before the timing, so that no first open (translation,
// preparing, the file's pages) falls in one side's iterations only.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "planning/FPianif_DETTLogic.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

using namespace ordivo;

namespace {

constexpr int kScreen = 30;

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

planning::CondizioniElenco condizioni()
{
    const int anno = archive().today.year();
    planning::FiltriElenco f;
    f.dal = QDate(anno, 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
    f.al = QDate(anno, 12, 31).toString(QStringLiteral("dd/MM/yyyy"));
    return planning::CostruisciCondizioni(planning::StatoDaApertura({}, common::LoginState{}), f);
}

double readScreen(db::Recordset& rs, int from)
{
    double seen = 0;
    for (int r = from; r < from + kScreen; ++r)
        for (int c = 0; c < rs.fieldCount(); ++c)
            seen += rs.valueShownAt(r, c).toString().size();
    return seen;
}

void BM_ActivityList_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    const planning::CondizioniElenco c = condizioni();
    int rows = 0;
    auto open = [&] {
        db::Recordset rs = planning::ApriElenco(db, c, 0, QStringLiteral("DESC"), kScreen);
        double seen = readScreen(rs, 0);
        rows = rs.recordCount();
        rs.moveLast();  // Ctrl+End in the grid
        seen += readScreen(rs, std::max(rows - kScreen, 0));
        benchmark::DoNotOptimize(seen);
    };
    open();
    for (auto _ : state) open();
    state.counters["rows"] = rows;
}

const char* const kRawSelect =
    "SELECT n.*, c.RAGSOC, c.INDIR, c.LOC, c.CAP, c.PROV, c.TEL_UF, c.TEL_AB, c.PORT, c.FAX, "
    "c.CATEG, c.ZONA, c.EMAIL, t.DESCR, CASE WHEN n.STATO = '' OR n.STATO IS NULL THEN "
    "'Da Svolgere' ELSE 'Svolta' END FROM NOTECLI n LEFT JOIN CLIENTI c ON n.CODCLI = c.CODICE "
    "LEFT JOIN TIPOINT t ON n.TIPO = t.COD WHERE n.DATA >= ?1 AND n.DATA < ?2 ";

// Each statement prepared once and bound afresh, every column of its rows read.
double step(sqlite3_stmt* st, double from, double to, int& rows)
{
    sqlite3_bind_double(st, 1, from);
    sqlite3_bind_double(st, 2, to);
    double seen = 0;
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            seen += sqlite3_column_bytes(st, c);
        rows = sqlite3_column_int(st, 0);
    }
    sqlite3_reset(st);
    return seen;
}

void BM_ActivityList_Raw(benchmark::State& state)
{
    sqlite3* db = bench::openRawAsTheLayer(archive().path, SQLITE_OPEN_READONLY);
    const int anno = archive().today.year();
    const double from = bench::jetDays(QDate(anno, 1, 1));
    const double to = bench::jetDays(QDate(anno + 1, 1, 1));
    const std::string screen = " LIMIT " + std::to_string(kScreen);
    const std::string sql[] = {kRawSelect + std::string("ORDER BY n.DATA DESC") + screen,
                               "SELECT COUNT(*) FROM NOTECLI WHERE DATA >= ?1 AND DATA < ?2",
                               kRawSelect + std::string("ORDER BY n.DATA ASC") + screen};
    sqlite3_stmt* st[3] = {};
    for (int i = 0; i < 3; ++i)
        if (sqlite3_prepare_v2(db, sql[i].c_str(), -1, &st[i], nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    int rows = 0;
    auto open = [&] {
        int ignored = 0;
        double seen = step(st[0], from, to, ignored);
        seen += step(st[1], from, to, rows);
        seen += step(st[2], from, to, ignored);
        benchmark::DoNotOptimize(seen);
    };
    open();
    for (auto _ : state) open();
    state.counters["rows"] = rows;
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
    sqlite3_close(db);
}

BENCHMARK(BM_ActivityList_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivityList_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    archive();
    if (qEnvironmentVariableIsSet("ORDIVO_BENCH_PLANS")) {
        db::Database db = db::Database::open(archive().path);
        const QString sql = planning::QueryElenco(condizioni(), 0, QStringLiteral("DESC"));
        std::fprintf(stderr, "%s\n",
                     qPrintable(db::pagedQueryPlan(db, sql).join(QStringLiteral("\n"))));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
