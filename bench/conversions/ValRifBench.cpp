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
#include <cstdio>
#include <cstring>
#include <string>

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

[[gnu::noinline]] void profiledValRifOurs(db::Database& d)
{
    documents::AvviaConversione(d, "NUOVA");
}

[[gnu::noinline]] void profiledValRifRaw(sqlite3* db)
{
    bench::cambiaValutaRaw(db, "NUOVA", kFattore);
}

BENCHMARK(BM_ValRif_Ours)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ValRif_Raw)->Unit(benchmark::kSecond)->Iterations(1);

// One pass of each side, for a profiler and for comparing the results: conversions_bench
// --once [ours|raw|both] [folder] runs profiledValRifOurs and profiledValRifRaw (callgrind
// --toggle-collect=*profiledValRif*), each on its own copy; with a folder the copies stay
// there as ours.db and raw.db.
int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        const std::string side = argc > 2 ? argv[2] : "both";
        const QString kept = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        const auto place = [&](const QString& path, const char* name) {
            if (kept.isEmpty())
                return;
            const QString target = QDir(kept).filePath(QString::fromLatin1(name));
            QFile::remove(target);
            QFile::rename(path, target);
        };
        if (side != "raw") {
            QTemporaryDir dir;
            const QString path = preparedCopy(dir, documenti());
            {
                db::Database d = db::Database::open(path);
                profiledValRifOurs(d);
            }
            place(path, "ours.db");
        }
        if (side != "ours") {
            QTemporaryDir dir;
            const QString path = preparedCopy(dir, documenti());
            sqlite3* raw = bench::openRawAsTheLayer(path);
            profiledValRifRaw(raw);
            sqlite3_close(raw);
            place(path, "raw.db");
        }
        std::printf("one pass of %d documents\n", documenti());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
