// Upgrade steps over the large archive's million order rows, each beside its floor: the
// widening of DETT_ORD.DESCR2 and the type change of its PREZZO (raw SQLite changing the
// table's text in place, rewriting only the rows whose values change) and the discount texts
// (raw SQLite building the same texts in one statement per table).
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
#include <optional>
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

void exec(sqlite3* raw, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

std::string text(sqlite3* raw, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

std::string tableSql(sqlite3* raw, const char* table)
{
    return text(raw, std::string("SELECT sql FROM sqlite_schema WHERE type = 'table' AND "
                                 "name = '") + table + "'");
}

// sql with its one occurrence of from given as to; the run stops when from is not there once.
std::string replaced(std::string sql, const std::string& from, const std::string& to)
{
    const size_t at = sql.find(from);
    if (at == std::string::npos || sql.find(from, at + 1) != std::string::npos) {
        std::fprintf(stderr, "not once in the table's text: %s\n", from.c_str());
        std::exit(1);
    }
    return sql.replace(at, from.size(), to);
}

// SQLite's own way for a change no stored row notices: the table's text in the schema replaced
// and the schema's version raised, so that every connection reads it again.
void redefine(sqlite3* raw, const char* table, const std::string& sql)
{
    const std::string version = text(raw, "PRAGMA schema_version");
    exec(raw, "PRAGMA writable_schema = ON");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "UPDATE sqlite_schema SET sql = ?1 WHERE type = 'table' AND name = ?2",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, sql.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, table, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw));
        std::exit(1);
    }
    exec(raw, ("PRAGMA schema_version = " + std::to_string(std::stoll(version) + 1)).c_str());
    exec(raw, "PRAGMA writable_schema = OFF");
}

// DETT_ORD's text at width 100, as ours leaves it, and at the older 60.
struct Descr2Texts {
    std::string wide, narrow;
};

Descr2Texts descr2Texts(sqlite3* raw)
{
    const std::string wide = tableSql(raw, "DETT_ORD");
    return {wide, replaced(replaced(wide, "\"DESCR2\" VARCHAR(100)", "\"DESCR2\" VARCHAR(60)"),
                           "length(\"DESCR2\") <= 100", "length(\"DESCR2\") <= 60")};
}

// DETT_ORD.DESCR2 at the width of sql, in the table's text and in the catalogue, in one
// transaction. A wider length rule refuses no stored value, so no row is rewritten.
void setDescr2Width(sqlite3* raw, const std::string& sql, int width)
{
    exec(raw, "BEGIN");
    redefine(raw, "DETT_ORD", sql);
    exec(raw, ("UPDATE _ordivo_fields SET size = " + std::to_string(width) +
               " WHERE tbl = 'DETT_ORD' AND name = 'DESCR2'").c_str());
    exec(raw, "COMMIT");
}

// Each run starts from the older width, set back the same way on both sides while the clock
// stands. Ours cannot narrow so cheaply (it checks and rebuilds the million rows), and a
// rebuild left behind would weigh on the widening timed after it, not on the floor's.
void narrowDescr2()
{
    sqlite3* raw = bench::openRawAsTheLayer(archiveCopy());
    setDescr2Width(raw, descr2Texts(raw).narrow, 60);
    sqlite3_close(raw);
}

void BM_UpgradeWiden_Ours(benchmark::State& state)
{
    std::optional<db::Database> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();  // closed while the clock stands, the file left to the narrowing alone
        narrowDescr2();
        db.emplace(db::Database::open(archiveCopy()));
        if (db->tableDef("DETT_ORD").field("DESCR2")->size != 60)
            state.SkipWithError("DESCR2 not narrowed");
        state.ResumeTiming();
        db::Transaction tx(*db);
        schema::EseguiAllargamento(*db, "AllargaDescr2");
        tx.commit();
    }
    if (db->tableDef("DETT_ORD").field("DESCR2")->size != 100)
        state.SkipWithError("DESCR2 not widened");
}

void BM_UpgradeWiden_Raw(benchmark::State& state)
{
    sqlite3* raw = bench::openRawAsTheLayer(archiveCopy());
    const Descr2Texts texts = descr2Texts(raw);
    for (auto _ : state) {
        state.PauseTiming();
        setDescr2Width(raw, texts.narrow, 60);
        state.ResumeTiming();
        setDescr2Width(raw, texts.wide, 100);
    }
    sqlite3_close(raw);
    db::Database db = db::Database::open(archiveCopy());
    if (db.tableDef("DETT_ORD").field("DESCR2")->size != 100)
        state.SkipWithError("DESCR2 not widened");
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

// The column turned in place: its declared type in the schema's text (a FLOAT column holds
// what a DOUBLE one does), the values a float does not hold rounded to the nearest one, the
// keep triggers that round later writes made again with the column among theirs (as the
// archive came, where PREZZO is a Single) and the catalogue's row telling the new type; all
// in one transaction. The column keeps its place, last already, as ours keeps it.
// DETT_ORD.PREZZO has no index to keep. Each run starts from the Double column, set back the
// same way while the clock stands.
void BM_ConvertiTipoCampo_Raw(benchmark::State& state)
{
    std::vector<std::string> singleTriggers;
    std::string singleField;
    const char* const kField =
        "SELECT type || ',' || size FROM _ordivo_fields WHERE tbl = 'DETT_ORD' AND "
        "name = 'PREZZO'";
    {
        sqlite3* probe = bench::openRawAsTheLayer(archiveCopy());
        singleTriggers = keepTriggers(probe);
        singleField = text(probe, kField);
        sqlite3_close(probe);
    }
    if (singleTriggers.size() != 2) {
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
    const std::string doubleSql = tableSql(raw, "DETT_ORD");
    const std::vector<std::string> doubleTriggers = keepTriggers(raw);
    const std::string doubleField = text(raw, kField);
    const std::string singleSql = replaced(doubleSql, "\"PREZZO\" DOUBLE", "\"PREZZO\" FLOAT");
    // The field's type and size in the catalogue, "type,size".
    const auto catalogue = [&](const std::string& field) {
        const size_t comma = field.find(',');
        exec(raw, ("UPDATE _ordivo_fields SET type = " + field.substr(0, comma) +
                   ", size = " + field.substr(comma + 1) +
                   " WHERE tbl = 'DETT_ORD' AND name = 'PREZZO'").c_str());
    };
    const auto triggers = [&](const std::vector<std::string>& made) {
        exec(raw, "DROP TRIGGER IF EXISTS \"DETT_ORD__keep_insert\"");
        exec(raw, "DROP TRIGGER IF EXISTS \"DETT_ORD__keep_update\"");
        for (const std::string& trigger : made)
            exec(raw, trigger.c_str());
    };
    bool first = true;
    for (auto _ : state) {
        if (!first) {
            state.PauseTiming();
            exec(raw, "BEGIN");
            redefine(raw, "DETT_ORD", doubleSql);
            triggers(doubleTriggers);
            catalogue(doubleField);
            exec(raw, "COMMIT");
            state.ResumeTiming();
        }
        first = false;
        exec(raw, "BEGIN");
        redefine(raw, "DETT_ORD", singleSql);
        exec(raw, "UPDATE DETT_ORD SET PREZZO = nearest_float(PREZZO) WHERE PREZZO <> "
                  "nearest_float(PREZZO)");
        triggers(singleTriggers);
        catalogue(singleField);
        exec(raw, "COMMIT");
    }
    sqlite3_close(raw);
    db::Database db = db::Database::open(archiveCopy());
    if (db.tableDef("DETT_ORD").field("PREZZO")->type != db::FieldType::Single)
        state.SkipWithError("PREZZO not converted");
}

BENCHMARK(BM_UpgradeWiden_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UpgradeWiden_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ComponiScontoTesto_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ComponiScontoTesto_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertiTipoCampo_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertiTipoCampo_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
