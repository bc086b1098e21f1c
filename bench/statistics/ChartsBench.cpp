// The chart builder's crosstab of sums by firm and month over one year of the generated
// archive's order rows, opened through the layer with every cell read, against raw SQLite
// grouping the same rows by firm and month.
#include "statistics/charts/FSelezioneGraficoLogic.h"
#include "generator/ArchiveGenerator.h"

#include "platform/db/Database.h"
#include "GuiBenchMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

// The archive description is fetched on the first call and kept for the rest of the process. Each
// later call returns a reference to the same object, so both benchmarks work on the same file and
// the same notion of today.
const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// Both ends of the range are included in the raw query, so going back 364 days gives 365 calendar
// days.
QDate dal() { return archive().today.addDays(-364); }
QDate al() { return archive().today; }

// Days since 30/12/1899, as the archive stores dates.
double giorni(const QDate& d) { return QDate(1899, 12, 30).daysTo(d); }

statistics::SceltaGrafico scelta()
{
    statistics::SceltaGrafico s;
    s.modo = statistics::ModoGrafico::Incrociato;
    s.raggruppamento = statistics::kRaggruppamentoFornitori;
    s.riepilogo = statistics::kRiepilogoMese;
    s.inizio = dal();
    s.fine = al();
    return s;
}

void BM_GraficoIncrociato_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    const QString sql = statistics::SqlIncrociato(scelta());
    qsizetype righe = 0, colonne = 0;
    for (auto _ : state) {
        const statistics::RisultatoQuery q = statistics::LeggiQuery(db, sql);
        righe = q.righe.size();
        colonne = q.colonne.size();
        double totale = 0;
        // Summing starts at column 1 because column 0 is taken as the row's heading. A cell that
        // holds no number adds 0 to the sum.
        for (const QVariantList& r : q.righe)
            for (qsizetype c = 1; c < r.size(); ++c)
                totale += r[c].toDouble();
        benchmark::DoNotOptimize(totale);
    }
    state.counters["rows"] = double(righe);
    state.counters["columns"] = double(colonne);
}
BENCHMARK(BM_GraficoIncrociato_Ours)->Unit(benchmark::kMillisecond);

void BM_GraficoIncrociato_Raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Adding 2415018.5 turns the stored day count into a Julian day, which strftime accepts. A
    // stored 1 becomes 2415019.5, that is 31/12/1899, and the month comes out as 12. The cast
    // makes '01' to '12' plain integers.
    const std::string sql =
        "SELECT F.RAGSOC, CAST(strftime('%m', D.DATA + 2415018.5) AS INTEGER) AS M, "
        "SUM(D.NETTOXSTAT) FROM FORNIT F JOIN DETT_ORD D ON F.COD = D.DITTA "
        "WHERE D.DATA >= ?1 AND D.DATA <= ?2 AND D.LIB3 = 'Ordine' GROUP BY F.RAGSOC, M";
    int celle = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_double(st, 1, giorni(dal()));
        sqlite3_bind_double(st, 2, giorni(al()));
        // Reset on each pass, so the counter reports one pass and not the sum of all passes. A
        // firm and month without rows yields no cell here.
        celle = 0;
        double totale = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            benchmark::DoNotOptimize(sqlite3_column_int(st, 1));
            totale += sqlite3_column_double(st, 2);
            ++celle;
        }
        benchmark::DoNotOptimize(totale);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    state.counters["cells"] = celle;
}
BENCHMARK(BM_GraficoIncrociato_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ordivo::bench::runGuiBenchmarks(argc, argv); }
