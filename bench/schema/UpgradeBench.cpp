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
#include <vector>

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

// A stored number as the float nearest it, as the layer keeps a Single.
void nearestFloat(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, double(float(sqlite3_value_double(argv[0]))));
}

std::vector<std::string> keepTriggers(sqlite3* raw)
{
    std::vector<std::string> found;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT sql FROM sqlite_schema WHERE type = 'trigger' AND name IN "
                       "('DETT_ORD__keep_insert', 'DETT_ORD__keep_update')",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return found;
}

// The column rebuilt by hand to what ours leaves: a FLOAT copy filled with the values rounded
// to floats, the old column dropped and the copy renamed (so it ends last), the keep triggers
// that round later writes made again with the column among theirs (as the archive came, where
// PREZZO is a Single), and the catalogue's rows telling the new type and order; all in one
// transaction. DETT_ORD.PREZZO has no index to keep. The first run starts from the Double
// column, the next from the FLOAT one holding the same values: the same work, on a page cache
// no other connection made stale.
void BM_ConvertiTipoCampo_Raw(benchmark::State& state)
{
    std::vector<std::string> triggers;
    {
        sqlite3* probe = bench::openRawAsTheLayer(archiveCopy());
        triggers = keepTriggers(probe);
        sqlite3_close(probe);
    }
    if (triggers.size() != 2) {
        state.SkipWithError("DETT_ORD has not its two keep triggers");
        return;
    }
    {
        db::Database db = db::Database::open(archiveCopy());
        schema::ConvertiTipoCampo(db, "DETT_ORD", "PREZZO", db::FieldType::Double);
    }
    sqlite3* raw = bench::openRawAsTheLayer(archiveCopy());
    sqlite3_create_function_v2(raw, "nearest_float", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, nearestFloat, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        exec(raw, "BEGIN");
        exec(raw, "ALTER TABLE DETT_ORD ADD COLUMN NEWPREZZO FLOAT");
        exec(raw, "UPDATE DETT_ORD SET NEWPREZZO = nearest_float(PREZZO)");
        exec(raw, "DROP TRIGGER \"DETT_ORD__keep_insert\"");
        exec(raw, "DROP TRIGGER \"DETT_ORD__keep_update\"");
        exec(raw, "ALTER TABLE DETT_ORD DROP COLUMN PREZZO");
        exec(raw, "ALTER TABLE DETT_ORD RENAME COLUMN NEWPREZZO TO PREZZO");
        for (const std::string& trigger : triggers)
            exec(raw, trigger.c_str());
        exec(raw, "UPDATE _ordivo_fields SET ordinal = ordinal - 1 WHERE tbl = 'DETT_ORD' AND "
                  "ordinal > (SELECT ordinal FROM _ordivo_fields WHERE tbl = 'DETT_ORD' AND "
                  "name = 'PREZZO')");
        exec(raw, "UPDATE _ordivo_fields SET type = 6, ordinal = (SELECT count(*) - 1 FROM "
                  "_ordivo_fields WHERE tbl = 'DETT_ORD') WHERE tbl = 'DETT_ORD' AND "
                  "name = 'PREZZO'");
        exec(raw, "COMMIT");
    }
    sqlite3_close(raw);
    db::Database db = db::Database::open(archiveCopy());
    if (db.tableDef("DETT_ORD").field("PREZZO")->type != db::FieldType::Single)
        state.SkipWithError("PREZZO not converted");
}

BENCHMARK(BM_UpgradeWiden_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpgradeWiden_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ComponiScontoTesto_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComponiScontoTesto_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertiTipoCampo_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertiTipoCampo_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
