// The due-date list opened on the generated archive (100,000 due dates) with a client and a
// period selected and the default states: the list's first screen of rows plus its totals and
// count, against raw SQLite running the same select with a limit and the same SUM and COUNT.
#include "accounts/duedates/FScadPagLogic.h"
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace ordivo;

namespace {

constexpr int kPrimaSchermata = 40;

// Members are built in order, so dir exists before main takes its path from it, and the folder is
// removed last when the object dies.
struct Archive {
    QTemporaryDir dir;
    QString main = dir.filePath("ordivo.db");
    QString cliente;
    Archive()
    {
        bench::generateArchive(main);
        // The client with the most due dates.
        db::Database db = db::Database::open(main);
        // Only the first row is read, and value(0) is its CODCLI. On a tie for the highest count,
        // whichever client comes first is used.
        db::Recordset rs = db.openRecordset(
            "SELECT TOP 1 CODCLI, COUNT(*) AS N FROM PAGAM GROUP BY CODCLI ORDER BY COUNT(*) DESC",
            db::RecordsetType::Snapshot);
        cliente = rs.value(0).toString();
    }
};

Archive& archive()
{
    // Built on the first call and kept until the program ends. Both benchmarks call archive()
    // before their timed loops, so generating the data stays out of the measure.
    static Archive a;
    return a;
}

// The selection here has to stay in step with the WHERE of the raw benchmark: the same client, and
// the period 01/01/2000 to 31/12/2099 that is bound there as ?2 and ?3. If one side changes alone,
// the two times no longer compare.
accounts::StatoScadPag stato()
{
    accounts::StatoScadPag s;
    s.valutaRiferimento = QStringLiteral("Euro");
    s.sel[accounts::kSelCliente] = {true, true, true, archive().cliente, archive().cliente};
    s.periodi = {{QStringLiteral("Data Scadenza"), QStringLiteral("01/01/2000"),
                  QStringLiteral("31/12/2099"), true, true}};
    return s;
}

void BM_DueDateList_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().main);
    int righe = 0;
    for (auto _ : state) {
        accounts::StatoScadPag s = stato();
        db::Recordset rs = db.openRecordset(accounts::QueryElenco(s), db::RecordsetType::Dynaset);
        db::RecordsetModel modello;
        modello.setRecordset(rs);
        // A list shorter than 40 rows is read to its end. Each cell goes through DoNotOptimize so
        // that the reads cannot be dropped as unused.
        for (int r = 0; r < std::min(kPrimaSchermata, modello.rowCount()); ++r)
            for (int c = 0; c < modello.columnCount(); ++c)
                benchmark::DoNotOptimize(modello.data(modello.index(r, c)));
        const accounts::Totali t = accounts::LeggiTotali(db, s);
        benchmark::DoNotOptimize(t);
        righe = t.documenti;
    }
    // The count from the last round. The raw side reports its own under the same name, so a
    // difference shows that the two select different rows.
    state.counters["rows"] = righe;
}
BENCHMARK(BM_DueDateList_Ours)->Unit(benchmark::kMillisecond);

void BM_DueDateList_Raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().main.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Both statements share this text, so one binder can fill ?1 to ?4 for either. The two OR arms
    // split the unpaid rows at the present moment: due from now on, or already past. Together they
    // let through every row with a SCADENZA whose paid amount is below its amount.
    const char* condizione =
        " FROM PAGAM INNER JOIN CLIENTI ON PAGAM.CODCLI=CLIENTI.CODICE INNER JOIN FORNIT ON "
        "PAGAM.DITTA=FORNIT.COD WHERE PAGAM.CODCLI=?1 AND PAGAM.SCADENZA>=?2 AND "
        "PAGAM.SCADENZA<=?3 AND ((ABS(PAGATO)<ABS(IMPORTO) AND ?4<=SCADENZA) OR "
        "(ABS(PAGATO)<ABS(IMPORTO) AND SCADENZA<?4))";
    const std::string elenco = std::string("SELECT *, PAGAM.VALUTA, 'Euro' AS DESCR_VALUTA, NOT "
                                           "(NUMFAT_PROVV IS NULL OR NUMFAT_PROVV='') AS FLAG_PPAG") +
                               condizione + " ORDER BY DATFAT ASC LIMIT " +
                               std::to_string(kPrimaSchermata);
    const std::string totali =
        std::string("SELECT SUM(PAGAM.IMPORTO), SUM(PAGAM.PAGATO), COUNT(*)") + condizione;
    // Held outside the loop because SQLITE_STATIC makes SQLite keep the pointer without copying
    // the text.
    const QByteArray cliente = archive().cliente.toUtf8();
    int righe = 0;
    for (auto _ : state) {
        // Day number plus the elapsed part of the day: at 18:00, 64,800,000 ms / 86,400,000 adds
        // 0.75.
        const double adesso = bench::jetDays(QDate::currentDate()) +
                              QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
        righe = bench::readListAndTotals(db, elenco, totali, [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, cliente.constData(), cliente.size(), SQLITE_STATIC);
            sqlite3_bind_double(st, 2, bench::jetDays(QDate(2000, 1, 1)));
            sqlite3_bind_double(st, 3, bench::jetDays(QDate(2099, 12, 31)));
            sqlite3_bind_double(st, 4, adesso);
        });
    }
    state.counters["rows"] = righe;
    sqlite3_close(db);
}
BENCHMARK(BM_DueDateList_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
