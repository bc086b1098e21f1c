// Upgrade steps over the large archive's million order rows, each beside its floor: the
// widening of DETT_ORD.DESCR2 (raw SQLite rebuilding the column the same way) and the discount
// texts (raw SQLite building the same texts in one statement per table).
#include "schema/VersioneDB.h"
#include "schema/steps/Allarga.h"
#include "schema/steps/ScontoTesto.h"

#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace ordivo;

namespace {

// One writable copy for both: each run leaves the column as it found it, at width 100.
const QString& archiveCopy()
{
    static QTemporaryDir dir;
    static const QString path = bench::writableBenchmarkArchive(dir.path()).path;
    return path;
}

void BM_UpgradeWiden_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archiveCopy());
    for (auto _ : state) {
        state.PauseTiming();
        schema::AllargaCampoIndicizzato(db, "DESCR2", "DETT_ORD", 60);  // the older width
        state.ResumeTiming();
        db::Transaction tx(db);
        schema::EseguiAllargamento(db, "AllargaDescr2");
        tx.commit();
    }
    if (db.tableDef("DETT_ORD").field("DESCR2")->size != 100)
        state.SkipWithError("DESCR2 not widened");
}

void exec(sqlite3* raw, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

// A copy column with the new width's check, the values copied, the old one dropped and the
// copy renamed: what the step asks of the engine, with nothing of the layer around it.
void BM_UpgradeWiden_Raw(benchmark::State& state)
{
    sqlite3* raw = bench::openRawAsTheLayer(archiveCopy());
    for (auto _ : state) {
        exec(raw, "BEGIN");
        exec(raw, "ALTER TABLE DETT_ORD ADD COLUMN NEWDESCR2 VARCHAR(100) COLLATE NOCASE "
                  "CHECK (length(NEWDESCR2) <= 100)");
        exec(raw, "UPDATE DETT_ORD SET NEWDESCR2 = DESCR2");
        exec(raw, "ALTER TABLE DETT_ORD DROP COLUMN DESCR2");
        exec(raw, "ALTER TABLE DETT_ORD RENAME COLUMN NEWDESCR2 TO DESCR2");
        exec(raw, "COMMIT");
    }
    sqlite3_close(raw);
}

// The six tables' texts emptied again, outside the timing.
void clearTexts(sqlite3* raw)
{
    for (const char* table : {"CLIDITT", "REGOLE", "VENDITE", "DETT_ORD", "FATTURE", "DETT_FAT"}) {
        char sql[128];
        std::snprintf(sql, sizeof sql, "UPDATE %s SET SCONTOTESTO = NULL", table);
        sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);  // a table without it: nothing
    }
}

void BM_ComponiScontoTesto_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archiveCopy());
    for (auto _ : state) {
        state.PauseTiming();
        {
            sqlite3* raw = bench::openRawAsTheLayer(archiveCopy());
            clearTexts(raw);
            sqlite3_close(raw);
        }
        state.ResumeTiming();
        db::Transaction tx(db);
        benchmark::DoNotOptimize(schema::ComponiScontoTesto(db));
        tx.commit();
    }
}

// The text of five discounts in SQL: the positive ones with seven digits and a decimal comma,
// joined by "+"; NULL when none counts or when it would not fit thirty characters.
std::string textExpression(const char* first, bool zeroRule)
{
    std::string terms;
    for (const std::string f : {std::string(first), std::string("SC2"), std::string("SC3"),
                                std::string("SC4"), std::string("SC5")})
        terms += (terms.empty() ? "" : "||") + std::string("COALESCE('+'||CASE WHEN ") + f
            + " > 0 THEN replace(printf('%.7g', " + f + "), '.', ',') END, '')";
    const std::string text = "ltrim(" + terms + ", '+')";
    std::string expression = "CASE WHEN length(" + text + ") BETWEEN 1 AND 30 THEN " + text
        + " END";
    if (zeroRule)
        expression = std::string("CASE WHEN IFNULL(") + first + ", 0) = 0 THEN '0' ELSE "
            + expression + " END";
    return expression;
}

void BM_ComponiScontoTesto_Raw(benchmark::State& state)
{
    sqlite3* raw = bench::openRawAsTheLayer(archiveCopy());
    const struct {
        const char* table;
        const char* first;
        bool zeroRule;
    } tables[] = {{"CLIDITT", "SC1", false}, {"REGOLE", "SC1", false}, {"VENDITE", "SC1", false},
                  {"DETT_ORD", "SCONTO", true}, {"FATTURE", "SC1", false},
                  {"DETT_FAT", "SCONTO", false}};
    for (auto _ : state) {
        state.PauseTiming();
        clearTexts(raw);
        state.ResumeTiming();
        exec(raw, "BEGIN");
        for (const auto& t : tables) {
            const std::string sql = std::string("UPDATE ") + t.table + " SET SCONTOTESTO = "
                + textExpression(t.first, t.zeroRule);
            sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);  // FATTURE lacks SC1
        }
        exec(raw, "COMMIT");
    }
    sqlite3_close(raw);
}

// DETT_ORD.PREZZO from Double back to Single, as step A.61 turns it: the values rounded to
// floats on the way.
void BM_ConvertiTipoCampo_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archiveCopy());
    for (auto _ : state) {
        state.PauseTiming();
        schema::ConvertiTipoCampo(db, "DETT_ORD", "PREZZO", db::FieldType::Double);
        state.ResumeTiming();
        db::Transaction tx(db);
        schema::ConvertiTipoCampo(db, "DETT_ORD", "PREZZO", db::FieldType::Single);
        tx.commit();
    }
    if (db.tableDef("DETT_ORD").field("PREZZO")->type != db::FieldType::Single)
        state.SkipWithError("PREZZO not converted");
}

// The column rebuilt by hand: a copy of the new type filled with the values, the old one
// dropped and the copy renamed, in one transaction. The floor leaves the rounding to floats
// out, which only makes it cheaper.
void BM_ConvertiTipoCampo_Raw(benchmark::State& state)
{
    {
        db::Database db = db::Database::open(archiveCopy());
        schema::ConvertiTipoCampo(db, "DETT_ORD", "PREZZO", db::FieldType::Double);
    }
    sqlite3* raw = bench::openRawAsTheLayer(archiveCopy());
    for (auto _ : state) {
        exec(raw, "BEGIN");
        exec(raw, "ALTER TABLE DETT_ORD ADD COLUMN NEWPREZZO REAL");
        exec(raw, "UPDATE DETT_ORD SET NEWPREZZO = PREZZO");
        exec(raw, "ALTER TABLE DETT_ORD DROP COLUMN PREZZO");
        exec(raw, "ALTER TABLE DETT_ORD RENAME COLUMN NEWPREZZO TO PREZZO");
        exec(raw, "COMMIT");
    }
    sqlite3_close(raw);
}

// Ours first: the floor's rename leaves the column last in the table, where the layer's catalogue
// does not expect it.
BENCHMARK(BM_UpgradeWiden_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpgradeWiden_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ComponiScontoTesto_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComponiScontoTesto_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertiTipoCampo_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertiTipoCampo_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
