// The change of the reference currency over 100,000 documents carrying 1,000,000 rows (times
// $ORDIVO_BENCH_SCALE), in one transaction with every document recalculated, against raw SQLite
// dividing the same fields and recomputing the rows' base prices with one statement per table:
// the floor.
#include "documents/conversions/FModValRifLogic.h"
#include "generator/ArchiveGenerator.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>

using namespace ordivo;

namespace {

constexpr double kFattore = 1936.27;

// A fresh copy of the generated archive cut to the documents measured, with a new fixed-rate
// currency to move to.
QString preparedCopy(const QTemporaryDir& dir, int documenti)
{
    const bench::GeneratedArchive archive = bench::writableBenchmarkArchive(dir.path());
    db::Database d = db::Database::open(archive.path);
    // Every order row stays, spread over the documents kept.
    d.execute("DELETE FROM VENDITE WHERE ID_KEY > ?", db::ExecuteMode::FailOnError, {documenti});
    d.execute("UPDATE DETT_ORD SET ID_KEY = ((ID_KEY - 1) MOD ?) + 1",
              db::ExecuteMode::FailOnError, {documenti});
    d.execute("DELETE FROM VALUTE WHERE VALUTA='NUOVA'");
    d.execute("UPDATE VALUTE SET RIF=False");
    d.execute("UPDATE VALUTE SET RIF=True, CONV=1 WHERE VALUTA='Euro'");
    d.execute("INSERT INTO VALUTE (VALUTA, CONV, TIPO, RIF, NDEC) VALUES ('NUOVA', ?, 'F', False, 2)",
              db::ExecuteMode::FailOnError, {kFattore});
    return archive.path;
}

double scala()
{
    const QByteArray s = qgetenv("ORDIVO_BENCH_SCALE");
    return s.isEmpty() ? 1.0 : s.toDouble();
}

int documenti() { return std::max(1, int(std::lround(100000 * scala()))); }

void BM_ValRif_Ours(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = preparedCopy(dir, documenti());
        db::Database d = db::Database::open(path);
        state.ResumeTiming();
        documents::AvviaConversione(d, "NUOVA");
    }
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

void BM_ValRif_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = preparedCopy(dir, documenti());
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        state.ResumeTiming();
        exec(db, "BEGIN");
        exec(db, "UPDATE VALUTE SET RIF=(VALUTA='NUOVA'), CONV=CONV/1936.27");
        exec(db, "UPDATE VENDITE SET FATTCONV=FATTCONV/1936.27");
        exec(db, "UPDATE FATTURE SET FATTCONV=FATTCONV/1936.27");
        exec(db, "UPDATE DETT_ORD SET PREZZO=PREZZO_VAL*(SELECT FATTCONV FROM VENDITE "
                 "WHERE VENDITE.ID_KEY=DETT_ORD.ID_KEY), IMPORTO=IMPORTO_VAL*(SELECT FATTCONV "
                 "FROM VENDITE WHERE VENDITE.ID_KEY=DETT_ORD.ID_KEY)");
        exec(db, "UPDATE PAGAM SET IMPORTO=IMPORTO/1936.27, PAGATO=PAGATO/1936.27, "
                 "FATTCONV=FATTCONV/1936.27");
        exec(db, "UPDATE PRODOTTI SET PREZZO=PREZZO/1936.27, COSTO=COSTO/1936.27");
        exec(db, "COMMIT");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ValRif_Ours)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ValRif_Raw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
