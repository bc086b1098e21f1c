// Each dashboard list on the large archive, today's and all of it, as the grid opens it (its
// first block; the grid shows no count, so none is asked), against raw SQLite running the best
// plan for the same rows; beside them the whole list read, as the print reads it. The lists'
// counts are read once, outside the timing, for the counter.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "shell/AAMainDashboardLogic.h"

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDateTime>

#include <cstdio>
#include <string>

using namespace ordivo;

namespace {

// main calls this before anything is registered, so the archive exists by the time a benchmark or
// printPlans opens its path.
const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// Ends in an open AND, so a condition must be appended. The inner join drops an activity whose
// client is missing, while the left joins keep one with no matching type or agent.
const char* const kActivities =
    "SELECT n.ID_ATTIV, n.DATA, c.CODICE, c.RAGSOC, c.INDIR, c.TEL_UF, c.PORT, c.LOC, c.PROV, "
    "t.DESCR, n.TESTO2, n.COSTO, n.DATAESEC, n.GIORNI, n.ESITO, n.AGENTE, n.STATO, a.RAGSOC "
    "FROM NOTECLI n JOIN CLIENTI c ON n.CODCLI = c.CODICE LEFT JOIN TIPOINT t ON n.TIPO = t.COD "
    "LEFT JOIN AGENTI a ON n.AGENTE = a.CODAGE WHERE n.TIPOATT = 'C' AND ";
// Also left open for a condition. A null PAGATO_VAL counts as nothing paid: 100 due with 40 paid
// is listed with 60 left, and 100 with 100 paid is not listed.
const char* const kDueDates =
    "SELECT p.SCADENZA, c.CODICE, c.RAGSOC, c.LOC, p.NUMFAT, p.DATFAT, "
    "p.IMPORTO_VAL - ifnull(p.PAGATO_VAL, 0) FROM PAGAM p JOIN CLIENTI c ON p.CODCLI = c.CODICE "
    "WHERE ifnull(p.PAGATO_VAL, 0) < p.IMPORTO_VAL AND ";

// Name and raw SQL of each list: ?1 and ?2 the period's first and last moment, ?3 today.
const std::string kLists[][2] = {
    {"ToDo", std::string(kActivities) + "(n.STATO = '' OR n.STATO IS NULL) AND n.DATA >= ?1 AND "
                                        "n.DATA <= ?2 ORDER BY n.DATA"},
    {"Done", std::string(kActivities) + "n.STATO <> '' AND n.DATA >= ?1 AND n.DATA <= ?2 "
                                        "ORDER BY n.DATA"},
    {"DueDates", std::string(kDueDates) + "p.SCADENZA >= ?3 AND p.SCADENZA >= ?1 AND "
                                          "p.SCADENZA <= ?2 ORDER BY p.SCADENZA"},
    {"Unpaid", std::string(kDueDates) + "p.SCADENZA < ?3 AND p.SCADENZA >= ?1 AND "
                                        "p.SCADENZA <= ?2 ORDER BY p.SCADENZA"},
};
// Parallel to kLists: the same index picks the raw SQL there and the layer's list kind here, so
// the two arrays must keep one order.
const char* const kKinds[] = {shell::kAttNo, shell::kAttOk, shell::kScadenze, shell::kInsoluti};

// Today comes from the archive and not from the clock, so the layer's query and the raw one, which
// reads the same field, cover the same period.
shell::QueryDashboard query(int list, bool all)
{
    shell::RichiestaDashboard r;
    r.tipoElenco = QLatin1String(kKinds[list]);
    r.modo = all ? shell::Tutto : shell::Giornaliero;
    r.oggi = archive().today;
    return shell::ComponiQueryDashboard(r);
}

// With whole false, each iteration opens the list and gets its first block. With whole true, the
// list is opened once outside the timing and each iteration reads the rest of it.
void ours(benchmark::State& state, int list, bool all, bool whole)
{
    db::Database db = db::Database::open(archive().path);
    const shell::QueryDashboard q = query(list, all);
    size_t rows = 0;
    // The print starts from the list the grid shows, already open.
    const shell::ElencoDashboard shown =
        whole ? shell::CaricaElencoDashboard(db, q) : shell::ElencoDashboard{};
    for (auto _ : state) {
        // For the whole read this is a copy of the opened list, so leggiTutte starts from the same
        // point in every iteration.
        shell::ElencoDashboard e = whole ? shown : shell::CaricaElencoDashboard(db, q);
        if (whole) e.leggiTutte();
        if (whole) rows = e.righe.size();
        benchmark::DoNotOptimize(e.righe.quante);
    }
    // A first-block run reports the count of the full list, while raw reports the rows it stepped
    // through, at most kRigheBloccoDashboard. The two counters can therefore differ for the same
    // list.
    if (!whole) rows = size_t(shell::CaricaElencoDashboard(db, q).conteggio());
    state.counters["rows"] = double(rows);
}

// Days since 30 December 1899, with the time as a fraction of a day: 1 January 1900 at midnight
// gives 2.0, and at noon 2.5.
double jetDay(const QDateTime& t)
{
    return QDate(1899, 12, 30).daysTo(t.date()) + t.time().msecsSinceStartOfDay() / 86400000.0;
}

// Every column of the current row read as its stored kind gives it.
double readRow(sqlite3_stmt* st)
{
    // The sum gives every value a use, so the reads can't be optimised away. Text adds its length
    // in bytes; nulls and blobs add nothing.
    double seen = 0;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: seen += double(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: seen += sqlite3_column_double(st, c); break;
        case SQLITE_TEXT: seen += sqlite3_column_bytes(st, c); break;
        default: break;
        }
    }
    return seen;
}

void raw(benchmark::State& state, int list, bool all, bool whole)
{
    sqlite3* db = bench::openRawAsTheLayer(archive().path);
    sqlite3_stmt* st = nullptr;
    // The limit goes after the ORDER BY, so the raw side stops at the same block size as the grid.
    // The whole read runs without it.
    const std::string sql =
        kLists[list][1] + (whole ? "" : " LIMIT " + std::to_string(shell::kRigheBloccoDashboard));
    // After SkipWithError the loop below runs no iteration, and finalizing the null statement does
    // nothing.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
    const QDate today = archive().today;
    // The full period is a wide fixed range and not a missing condition, so both periods run the
    // same SQL with different bounds.
    const QDate from = all ? QDate(1900, 1, 1) : today, to = all ? QDate(2100, 12, 31) : today;
    size_t rows = 0;
    for (auto _ : state) {
        // In the order of ?1, ?2 and ?3. The upper bound is the last second of the day because the
        // SQL compares with <=; a midnight bound would lose everything later that day.
        const double moments[] = {jetDay(QDateTime(from, QTime(0, 0))),
                                  jetDay(QDateTime(to, QTime(23, 59, 59))),
                                  jetDay(QDateTime(today, QTime(0, 0)))};
        // The count is the highest parameter number in the SQL: 2 for the activity lists, 3 for
        // the due dates, which also use today. Parameters start at 1 and the array at 0.
        for (int p = 1; p <= sqlite3_bind_parameter_count(st); ++p)
            sqlite3_bind_double(st, p, moments[p - 1]);
        // Cleared in every iteration, so the counter shows the rows of one run and not their
        // total.
        rows = 0;
        double seen = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            seen += readRow(st);
            ++rows;
        }
        // A statement that has been stepped must be reset before it accepts new bindings in the
        // next iteration.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(seen);
    }
    state.counters["rows"] = double(rows);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// With ORDIVO_BENCH_PLANS set: each list's plan, ours and the floor's, before the runs.
void printPlans()
{
    db::Database db = db::Database::open(archive().path);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    for (int list = 0; list < 4; ++list) {
        for (const bool all : {false, true}) {
            const shell::QueryDashboard q = query(list, all);
            std::fprintf(stderr, "%s%s ours:\n  %s\n", kLists[list][0].c_str(),
                         all ? "/all" : "/today",
                         qPrintable(db.queryPlan(q.sql, q.parametri).join("\n  ")));
            sqlite3_stmt* st = nullptr;
            // EXPLAIN QUERY PLAN describes the statement without running it, so the parameters can
            // stay unbound. The SQL here carries no LIMIT and is the same for both periods.
            sqlite3_prepare_v2(raw, ("EXPLAIN QUERY PLAN " + kLists[list][1]).c_str(), -1, &st,
                               nullptr);
            std::fprintf(stderr, "raw:\n");
            // Column 3 of the plan's rows holds the readable description of the step.
            while (sqlite3_step(st) == SQLITE_ROW)
                std::fprintf(stderr, "  %s\n", sqlite3_column_text(st, 3));
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(raw);
}

}  // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv before the benchmarks are registered.
    benchmark::Initialize(&argc, argv);
    archive();
    // Being set is enough: the value isn't read, and an empty one counts too.
    if (qEnvironmentVariableIsSet("ORDIVO_BENCH_PLANS"))
        printPlans();
    // Registers six benchmarks for each list, 24 in all: ours and raw for today, ours and raw for
    // the full period, and the two whole reads. The names read like BM_DashboardToDo_Raw/today and
    // BM_DashboardToDoWhole_Ours/all.
    for (int list = 0; list < 4; ++list) {
        for (const bool all : {false, true}) {
            const std::string name = "BM_Dashboard" + kLists[list][0];
            const std::string period = all ? "/all" : "/today";
            benchmark::RegisterBenchmark((name + "_Ours" + period).c_str(), ours, list, all,
                                         false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((name + "_Raw" + period).c_str(), raw, list, all, false)
                ->Unit(benchmark::kMillisecond);
            // The whole read is measured over the full period alone.
            if (!all) continue;
            // the print's whole read
            benchmark::RegisterBenchmark((name + "Whole_Ours" + period).c_str(), ours, list, all,
                                         true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((name + "Whole_Raw" + period).c_str(), raw, list, all,
                                         true)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
