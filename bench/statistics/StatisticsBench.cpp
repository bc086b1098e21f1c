// "Ordini in consegna" for one firm and one delivery period on the generated archive (1,000,000
// order rows), rendered from its shipped layout, against raw SQLite selecting and reading the
// same rows through the firm and delivery-date index.
#include "statistics/Statve02Logic.h"
#include "generator/ArchiveGenerator.h"

#include "platform/report/LanguageEvaluator.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportRenderer.h"

#include "platform/db/Database.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

const char kDitta[] = "F0001";

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

QDate dal() { return archive().today.addDays(-90); }
QDate al() { return archive().today; }

QString selezione()
{
    statistics::SceltaStatve02 s;
    s.periodi = statistics::PeriodiStatve02(archive().today);
    s.periodi[1].selezionato = true;
    s.periodi[1].inizio = dal().toString("dd/MM/yyyy");
    s.periodi[1].fine = al().toString("dd/MM/yyyy");
    s.ditta = {QStringLiteral("Ditta"), true, statistics::VoceLista{kDitta, kDitta}};
    s.valuta = QStringLiteral("Euro");
    return statistics::StampaStatve02(s).selezione;
}

report::Layout layout()
{
    report::Layout l =
        report::readLayoutFile(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/StatVe02.rpt"));
    l.selectionFormula = selezione();
    return l;
}

void BM_StatVe02_Ours(benchmark::State& state)
{
    const report::Layout l = layout();
    report::LanguageEvaluator eval;
    db::Database db = db::Database::open(archive().path);
    int righe = 0;
    for (auto _ : state) {
        report::ReportData data(l, eval);
        data.load(db);
        righe = data.rowCount();
        benchmark::DoNotOptimize(report::renderReport(l, data, db));
    }
    state.counters["rows"] = righe;
}
BENCHMARK(BM_StatVe02_Ours)->Unit(benchmark::kMillisecond);

double giorni(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

void BM_StatVe02_Raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql =
        "SELECT V.ID_KEY, V.NUMORD, V.DATA, C.RAGSOC, F.RAGSOC, D.CODPRO, D.DESCR, D.UNM, D.QTA, "
        "D.LIB2, D.DATCONS, D.IMPORTO FROM DETT_ORD D JOIN VENDITE V ON V.ID_KEY = D.ID_KEY "
        "LEFT JOIN CLIENTI C ON C.CODICE = V.CODCLI LEFT JOIN FORNIT F ON F.COD = V.DITTA "
        "WHERE D.DITTA = ?1 AND D.DATCONS >= ?2 AND D.DATCONS <= ?3 AND V.TIPODEP = 'Ordine' "
        "AND V.STATO <> 'C' AND D.QTA > D.LIB2 ORDER BY V.ID_KEY, D.DATCONS";
    int righe = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kDitta, -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 2, giorni(dal()));
        sqlite3_bind_double(st, 3, giorni(al()));
        righe = 0;
        double totale = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 12; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            totale += sqlite3_column_double(st, 11);
            ++righe;
        }
        benchmark::DoNotOptimize(totale);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    state.counters["rows"] = righe;
}
BENCHMARK(BM_StatVe02_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
