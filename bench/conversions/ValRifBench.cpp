// The change of the reference currency over 100,000 documents carrying 1,000,000 rows and the
// invoices with theirs (times $ORDIVO_BENCH_SCALE), in one transaction with every document
// recalculated, against raw SQLite writing the same result: one statement per table for the
// divided fields, every document's rows and totals recalculated in C++ over rows read raw.
#include "documents/conversions/FModValRifLogic.h"
#include "ValRifRaw.h"
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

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
        state.PauseTiming();
        d.close();  // as the floor closes its file, outside the measure
        state.ResumeTiming();
    }
}

void BM_ValRif_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = preparedCopy(dir, documenti());
        sqlite3* db = bench::openRawAsTheLayer(path);
        state.ResumeTiming();
        bench::cambiaValutaRaw(db, "NUOVA", kFattore);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ValRif_Ours)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ValRif_Raw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
