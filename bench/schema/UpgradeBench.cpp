// Upgrade steps over the large archive's million order rows, each beside its floor: the
// widening of DETT_ORD.DESCR2 and the type change of its PREZZO, each timed as an upgrade meets
// it, on a fresh copy of the generated archive with the field where the archive has it (raw
// SQLite moving the field last through a copy column, as the step leaves it), and the discount
// texts (raw SQLite building the same texts in one statement per table).
#include "schema/VersioneDB.h"
#include "schema/steps/Allarga.h"
#include "schema/steps/ScontoTesto.h"

#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ordivo;

namespace {

// One writable copy for both sides of the discount texts, which clear them before each run.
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

// The best plan by hand that moves a field last: a copy column with the field's new definition
// (column, as the new type or width writes it) added at the end, filled in one UPDATE, the old
// column dropped (the engine writes each row again without it and keeps every index as it is,
// where a table made anew would build them all again) and the copy renamed, then the catalogue's
// field rows renumbered.
struct RebuildLast {
    std::string addSql, fillSql, dropSql, renameSql, catalogueSql;
    // the keep triggers that name the field, dropped before it goes and made after the rename
    std::vector<std::string> dropTriggers, makeTriggers;
};

RebuildLast rebuildLast(sqlite3* raw, const char* table, const char* field,
                        const std::function<std::string(const std::string&)>& column,
                        const std::string& value,
                        const std::string& catalogueSet)
{
    const std::string sql = tableSql(raw, table);
    const std::string quoted = std::string("\"") + field + "\"";
    // the table's columns at the top level of its text
    const size_t open = sql.find('(');
    std::vector<std::string> parts;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open + 1; i < sql.size(); ++i) {
        const char ch = sql[i];
        if (ch == '(') ++depth;
        else if (ch == ')' && depth-- == 0) { parts.push_back(sql.substr(start, i - start)); break; }
        else if (ch == ',' && depth == 0) { parts.push_back(sql.substr(start, i - start)); start = i + 1; }
    }
    std::vector<std::string> names;
    std::string moved;
    for (std::string& p : parts) {
        const size_t b = p.find_first_not_of(' ');
        if (p.compare(b, quoted.size(), quoted) == 0) {
            moved = column(p.substr(b));
            continue;
        }
        names.push_back(p.substr(b, p.find('"', b + 1) - b + 1));
    }
    const std::string copy = std::string("\"NEW") + field + "\"";
    std::string added = moved;  // its rules name the copy
    for (size_t at = added.find(quoted); at != std::string::npos;
         at = added.find(quoted, at + copy.size()))
        added.replace(at, quoted.size(), copy);
    const std::string t = std::string("\"") + table + "\"";
    RebuildLast r;
    r.addSql = "ALTER TABLE " + t + " ADD COLUMN " + added;
    r.fillSql = "UPDATE " + t + " SET " + copy + " = " + value;
    r.dropSql = "ALTER TABLE " + t + " DROP COLUMN " + quoted;
    r.renameSql = "ALTER TABLE " + t + " RENAME COLUMN " + copy + " TO " + quoted;
    const std::string where = std::string(" WHERE tbl = '") + table + "'";
    const std::string place = "(SELECT ordinal FROM _ordivo_fields" + where + " AND name = '" +
                              field + "')";
    r.catalogueSql = "UPDATE _ordivo_fields SET ordinal = CASE WHEN name = '" +
                     std::string(field) + "' THEN " + std::to_string(names.size()) +
                     " ELSE ordinal - (ordinal > " + place + ") END" + catalogueSet + where;
    return r;
}

void runRebuildLast(sqlite3* raw, const RebuildLast& r)
{
    exec(raw, "BEGIN");
    exec(raw, r.addSql.c_str());
    exec(raw, r.fillSql.c_str());
    for (const std::string& st : r.dropTriggers)
        exec(raw, st.c_str());
    exec(raw, r.dropSql.c_str());
    exec(raw, r.renameSql.c_str());
    for (const std::string& st : r.makeTriggers)
        exec(raw, st.c_str());
    exec(raw, r.catalogueSql.c_str());
    exec(raw, "COMMIT");
}

// Each iteration on a fresh copy of the generated archive, made while the clock stands:
// prepare readies it (the step's older state), run is timed, check reads the result; the copy
// is removed before the clock runs again.
void onFreshCopies(benchmark::State& state, const std::function<void(const QString&)>& prepare,
                   const std::function<void()>& run,
                   const std::function<void(const QString&)>& check)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            QTemporaryDir dir;
            const QString path = bench::writableBenchmarkArchive(dir.path()).path;
            prepare(path);
            state.ResumeTiming();
            run();
            state.PauseTiming();
            check(path);
        }
        state.ResumeTiming();
    }
}

// DETT_ORD's text at width 100, as the archive has it, and at the older 60.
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

// The older width, set the same way on both sides while the clock stands, the field where the
// archive has it (ours cannot narrow so cheaply: it checks and rebuilds the million rows).
void narrowDescr2(const QString& path)
{
    sqlite3* raw = bench::openRawAsTheLayer(path);
    setDescr2Width(raw, descr2Texts(raw).narrow, 60);
    sqlite3_close(raw);
}

// The widened field as the next connection reads it: its width and place, the same on both
// sides.
void checkDescr2(benchmark::State& state, const QString& path)
{
    db::Database db = db::Database::open(path);
    const db::TableDef def = db.tableDef("DETT_ORD");
    if (def.field("DESCR2")->size != 100)
        state.SkipWithError("DESCR2 not widened");
    state.counters["place"] = def.fieldPosition("DESCR2");
}

void BM_UpgradeWiden_Ours(benchmark::State& state)
{
    std::optional<db::Database> db;
    onFreshCopies(
        state,
        [&](const QString& path) {
            narrowDescr2(path);
            db.emplace(db::Database::open(path));
            if (db->tableDef("DETT_ORD").field("DESCR2")->size != 60)
                state.SkipWithError("DESCR2 not narrowed");
        },
        [&] {
            db::Transaction tx(*db);
            schema::EseguiAllargamento(*db, "AllargaDescr2");
            tx.commit();
        },
        [&](const QString& path) {
            db.reset();
            checkDescr2(state, path);
        });
}

void BM_UpgradeWiden_Raw(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    Descr2Texts texts;
    RebuildLast plan;
    onFreshCopies(
        state,
        [&](const QString& path) {
            raw = bench::openRawAsTheLayer(path);
            texts = descr2Texts(raw);
            setDescr2Width(raw, texts.narrow, 60);
            const auto wide = [](const std::string& c) {
                return replaced(replaced(c, "VARCHAR(60)", "VARCHAR(100)"), "<= 60", "<= 100");
            };
            plan = rebuildLast(raw, "DETT_ORD", "DESCR2", wide, "\"DESCR2\"",
                               ", size = CASE WHEN name = 'DESCR2' THEN 100 ELSE size END");
        },
        [&] { runRebuildLast(raw, plan); },
        [&](const QString& path) {
            sqlite3_close(raw);
            checkDescr2(state, path);
        });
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
    for (const std::string& f : {std::string(first), std::string("SC2"), std::string("SC3"),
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

// A stored number as the float nearest it, as the layer keeps a Single.
void nearestFloat(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, double(float(sqlite3_value_double(argv[0]))));
}

sqlite3* openWithNearestFloat(const QString& path)
{
    sqlite3* raw = bench::openRawAsTheLayer(path);
    sqlite3_create_function_v2(raw, "nearest_float", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, nearestFloat, nullptr, nullptr, nullptr);
    return raw;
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

// What the conversion leaves in DETT_ORD.PREZZO: "rows, Nulls, prices a float does not hold,
// their sum to the last digit".
std::string priceSummary(const QString& path)
{
    sqlite3* raw = openWithNearestFloat(path);
    const std::string summary = text(
        raw, "SELECT count(*) || ',' || (count(*) - count(PREZZO)) || ',' || "
             "sum(PREZZO <> nearest_float(PREZZO)) || ',' || printf('%.17g', total(PREZZO)) "
             "FROM DETT_ORD");
    sqlite3_close(raw);
    return summary;
}

// The counters both sides report from a summary, and whether it is the converted one: no
// price left that a float does not hold.
bool reportPrices(benchmark::State& state, const std::string& summary, const char* prefix)
{
    const QStringList parts = QString::fromStdString(summary).split(u',');
    if (parts.size() != 4)
        return false;
    state.counters[std::string(prefix) + "nulls"] = parts[1].toDouble();
    state.counters[std::string(prefix) + "changed"] = parts[2].toDouble();
    state.counters[std::string(prefix) + "sum"] = parts[3].toDouble();
    return true;
}

// DETT_ORD.PREZZO as an older archive holds it before the step turns it to Single: a Double
// (turned in place, where the archive has it) with prices of two decimals in most rows, which
// a float does not hold, and some Nulls. The same on both sides, while the clock stands.
void pricesAsDouble(const QString& path)
{
    {
        // where the archive has it: a Double turned in place
        db::Database db = db::Database::open(path);
        db::Field price = *db.tableDef("DETT_ORD").field("PREZZO");
        price.type = db::FieldType::Double;
        db.retypeFieldInPlace("DETT_ORD", "PREZZO", price, "CDBL([PREZZO])");
    }
    sqlite3* raw = bench::openRawAsTheLayer(path);
    exec(raw, "UPDATE DETT_ORD SET PREZZO = CASE WHEN rowid % 20 = 0 THEN NULL ELSE "
              "round(PREZZO + (rowid % 97) / 100.0, 2) END");
    sqlite3_close(raw);
}

// The converted prices as the next connection reads them: the type, and no price left that a
// float does not hold, where the older ones were.
void checkPrices(benchmark::State& state, const QString& path, const std::string& before)
{
    {
        db::Database db = db::Database::open(path);
        if (db.tableDef("DETT_ORD").field("PREZZO")->type != db::FieldType::Single)
            state.SkipWithError("PREZZO not converted");
        state.counters["place"] = db.tableDef("DETT_ORD").fieldPosition("PREZZO");
    }
    const std::string after = priceSummary(path);
    if (!reportPrices(state, before, "before_") || !reportPrices(state, after, "")
        || state.counters["changed"] != 0 || state.counters["before_changed"] == 0)
        state.SkipWithError(("prices not converted: " + before + " / " + after).c_str());
}

// DETT_ORD.PREZZO from Double back to Single, as step A.61 turns it: the values rounded to
// floats on the way.
void BM_ConvertiTipoCampo_Ours(benchmark::State& state)
{
    std::optional<db::Database> db;
    std::string before;
    onFreshCopies(
        state,
        [&](const QString& path) {
            pricesAsDouble(path);
            before = priceSummary(path);
            db.emplace(db::Database::open(path));
        },
        [&] {
            db::Transaction tx(*db);
            schema::ConvertiTipoCampo(*db, "DETT_ORD", "PREZZO", db::FieldType::Single);
            tx.commit();
        },
        [&](const QString& path) {
            db.reset();
            checkPrices(state, path, before);
        });
}

// PREZZO moved last by hand as a FLOAT copy column, each value the float nearest it, the keep
// triggers that round later writes (as the archive came, where PREZZO is a Single) made again
// and the catalogue's rows renumbered, PREZZO's telling the new type; all in one transaction.
void BM_ConvertiTipoCampo_Raw(benchmark::State& state)
{
    const char* const kField =
        "SELECT type || ',' || size FROM _ordivo_fields WHERE tbl = 'DETT_ORD' AND "
        "name = 'PREZZO'";
    sqlite3* raw = nullptr;
    std::vector<std::string> singleTriggers;
    std::string singleField, before;
    RebuildLast plan;
    onFreshCopies(
        state,
        [&](const QString& path) {
            sqlite3* probe = bench::openRawAsTheLayer(path);
            singleTriggers = keepTriggers(probe);
            singleField = text(probe, kField);
            sqlite3_close(probe);
            if (singleTriggers.size() != 2)
                state.SkipWithError("DETT_ORD has not its two keep triggers");
            pricesAsDouble(path);
            before = priceSummary(path);
            raw = openWithNearestFloat(path);
            const size_t comma = singleField.find(',');
            plan = rebuildLast(
                raw, "DETT_ORD", "PREZZO",
                [](const std::string& c) { return replaced(c, "DOUBLE", "FLOAT"); },
                "nearest_float(\"PREZZO\")",
                ", type = CASE WHEN name = 'PREZZO' THEN " + singleField.substr(0, comma) +
                    " ELSE type END, size = CASE WHEN name = 'PREZZO' THEN " +
                    singleField.substr(comma + 1) + " ELSE size END");
            // the keep triggers as the archive came, where PREZZO is a Single
            plan.dropTriggers = {"DROP TRIGGER IF EXISTS \"DETT_ORD__keep_insert\"",
                                 "DROP TRIGGER IF EXISTS \"DETT_ORD__keep_update\""};
            plan.makeTriggers = singleTriggers;
        },
        [&] { runRebuildLast(raw, plan); },
        [&](const QString& path) {
            sqlite3_close(raw);
            checkPrices(state, path, before);
        });
}

// Each repetition on a fresh copy, the whole program well within its time at full scale.
BENCHMARK(BM_UpgradeWiden_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_UpgradeWiden_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ConvertiTipoCampo_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_ConvertiTipoCampo_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3);
// The discount texts last: their one shared copy is made only then.
BENCHMARK(BM_ComponiScontoTesto_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ComponiScontoTesto_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
