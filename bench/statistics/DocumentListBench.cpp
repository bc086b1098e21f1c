// The invoice list of one year narrowed to fully settled invoices: the year's invoice rows staged
// into the scratch DETT_FAT, the settled invoices' keys into the scratch FATTURE and the other
// rows deleted, against raw SQLite running the same three statements on the attached file.
#include "statistics/orderreports/FStampaDocumentiStampaLogic.h"

#include "generator/ArchiveGenerator.h"
#include "generator/ScratchBench.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

const bench::GeneratedArchive& archivio()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

QDate inizio() { return archivio().today.addDays(-365); }

statistics::SceltaStampaDocumenti sceltaSaldate()
{
    statistics::SceltaStampaDocumenti s;
    s.Tipo = QStringLiteral("F");
    common::Periodo p{QStringLiteral("Data Fattura"), inizio().toString("dd/MM/yyyy"),
                      archivio().today.toString("dd/MM/yyyy")};
    p.selezionato = true;
    s.periodi = {p, {}, {}, {QStringLiteral("Saldo ultima scadenza")}};
    s.ChkSaldoCompleto = true;
    return s;
}

double conta(db::Database& db, const char* tabella)
{
    return db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + tabella,
                            db::RecordsetType::Snapshot)
        .value(0)
        .toDouble();
}

void BM_StampaDocumenti_Ours(benchmark::State& state)
{
    const statistics::SceltaStampaDocumenti s = sceltaSaldate();
    db::Database main = db::Database::open(archivio().path);
    db::Database scratch = db::Database::open(bench::scratchFile());
    for (auto _ : state) {
        statistics::StagingStampaDocumenti(main, scratch, s);
        statistics::SaldateStampaDocumenti(main, scratch, s);
    }
    state.counters["rows"] = conta(scratch, "DETT_FAT");
    state.counters["invoices"] = conta(scratch, "FATTURE");
}
BENCHMARK(BM_StampaDocumenti_Ours)->Unit(benchmark::kMillisecond);

double giorno(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

void BM_StampaDocumenti_Raw(benchmark::State& state)
{
    sqlite3* db = bench::openRawWithScratch(archivio().path);
    // The date is stored as days, as the archive holds it; the last day's rows are included.
    const std::string sql =
        "DELETE FROM s.DETT_FAT;"
        "INSERT INTO s.DETT_FAT SELECT * FROM DETT_FAT WHERE DATA >= " +
        std::to_string(giorno(inizio())) + " AND DATA < " +
        std::to_string(giorno(archivio().today) + 1) +
        ";"
        "DELETE FROM s.FATTURE;"
        "INSERT INTO s.FATTURE (ID_KEY) SELECT ID_KEY FROM FATTURE INNER JOIN (SELECT ID_FAT, "
        "SUM(PARTEAPERTA_VAL) AS VALORE, MAX(DATPAG) AS DATA_MASSIMA FROM PAGAM GROUP BY ID_FAT) "
        "TPAG ON FATTURE.ID_KEY = TPAG.ID_FAT WHERE TPAG.VALORE = 0;"
        "DELETE FROM s.DETT_FAT WHERE ID_KEY NOT IN (SELECT ID_KEY FROM s.FATTURE);";
    bench::runRawRepeated(state, db, sql);
    state.counters["rows"] = bench::rawRowCount(db, "s.DETT_FAT");
    state.counters["invoices"] = bench::rawRowCount(db, "s.FATTURE");
    sqlite3_close(db);
}
BENCHMARK(BM_StampaDocumenti_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
