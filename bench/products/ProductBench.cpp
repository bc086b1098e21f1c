// The product card on the large archive: its first screen in description order with the
// navigator's count, and the next product whose description holds a word, found from the first
// product; against raw SQLite reading the same rows through the same statements.
#include "generator/ArchiveGenerator.h"

#include "masterdata/products/FVariantiLogic.h"
#include "masterdata/products/ProdLogic.h"
#include "masterdata/products/ProdLogicElenco.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

using namespace ordivo;

namespace {

// Only one product's description holds it, near the end of the description order.
constexpr char kParola[] = "99999 conf";

QString scratchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

constexpr int kSchermo = 30;  // rows of the card's first screen

// The card opening on the description order: the first screen read whole and the navigator's
// position and count.
void ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    int products = 0;
    for (auto _ : state) {
        db::Recordset rs = masterdata::ApriProdotti(db, masterdata::kOrdinamentoDescrizione);
        products = rs.recordCount();
        benchmark::DoNotOptimize(rs.absolutePosition());
        for (int i = 0; i < kSchermo && !rs.eof(); ++i, rs.moveNext())
            for (int c = 0; c < rs.fieldCount(); ++c) benchmark::DoNotOptimize(rs.value(c));
    }
    state.counters["products"] = products;
}

// A column's value in its own storage class, as the layer keeps it.
using Value = std::variant<std::monostate, sqlite3_int64, double, std::string>;
Value valueOf(sqlite3_stmt* st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(st, c);
    case SQLITE_FLOAT: return sqlite3_column_double(st, c);
    case SQLITE_NULL: return std::monostate{};
    default: return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    }
}

sqlite3* openRaw()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}

int countOf(sqlite3_stmt* st)
{
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_reset(st);
    return n;
}

void raw(benchmark::State& state)
{
    sqlite3* db = openRaw();
    sqlite3_stmt* screen = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM PRODOTTI ORDER BY DESCR LIMIT 30", -1, &screen,
                       nullptr);
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM PRODOTTI", -1, &count, nullptr);
    if (!screen || !count) state.SkipWithError(sqlite3_errmsg(db));
    std::vector<std::vector<Value>> rows;
    int products = 0;
    for (auto _ : state) {
        products = countOf(count);
        rows.clear();
        while (sqlite3_step(screen) == SQLITE_ROW) {
            std::vector<Value>& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(screen); ++c) row.push_back(valueOf(screen, c));
        }
        sqlite3_reset(screen);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["products"] = products;
    sqlite3_finalize(screen);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// From the first product, the next whose description holds the word: the card's search through
// the order, against raw SQLite asking the same (the first match after the current key, and its
// position as the count of the rows before it).
void searchOurs(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    const int sort = masterdata::kOrdinamentoDescrizione;
    const QString pattern = masterdata::ModelloRicerca(QString::fromLatin1(kParola), sort);
    int position = 0;
    for (auto _ : state) {
        db::Recordset rs = masterdata::ApriProdotti(db, sort);
        if (!masterdata::CercaNellOrdine(db, sort, rs, pattern))
            state.SkipWithError("the word was not found");
        position = rs.absolutePosition();
        for (int c = 0; c < rs.fieldCount(); ++c) benchmark::DoNotOptimize(rs.value(c));
    }
    state.counters["position"] = position;
}

void searchRaw(benchmark::State& state)
{
    sqlite3* db = openRaw();
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* found = nullptr;
    sqlite3_stmt* before = nullptr;
    sqlite3_prepare_v2(db, "SELECT DESCR FROM PRODOTTI ORDER BY DESCR LIMIT 1", -1, &first,
                       nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM PRODOTTI WHERE DESCR > ?1 AND DESCR LIKE ?2 "
                           "ORDER BY DESCR LIMIT 1", -1, &found, nullptr);
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM PRODOTTI WHERE DESCR < ?1", -1, &before,
                       nullptr);
    if (!first || !found || !before) state.SkipWithError(sqlite3_errmsg(db));
    const std::string like = std::string("%") + kParola + "%";
    int position = 0;
    for (auto _ : state) {
        std::string key;
        if (sqlite3_step(first) == SQLITE_ROW)
            key = reinterpret_cast<const char*>(sqlite3_column_text(first, 0));
        sqlite3_reset(first);
        sqlite3_bind_text(found, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(found, 2, like.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<Value> row;
        if (sqlite3_step(found) != SQLITE_ROW) state.SkipWithError("the word was not found");
        for (int c = 0; c < sqlite3_column_count(found); ++c) row.push_back(valueOf(found, c));
        const int descr = [&] {
            for (int c = 0; c < sqlite3_column_count(found); ++c)
                if (std::string(sqlite3_column_name(found, c)) == "DESCR") return c;
            return 0;
        }();
        sqlite3_bind_text(before, 1, std::get<std::string>(row[size_t(descr)]).c_str(), -1,
                          SQLITE_TRANSIENT);
        sqlite3_reset(found);
        position = countOf(before);
        benchmark::DoNotOptimize(row.data());
    }
    state.counters["position"] = position;
    sqlite3_finalize(first);
    sqlite3_finalize(found);
    sqlite3_finalize(before);
    sqlite3_close(db);
}

// The base variants imported onto every product (100,000 codes × ten variants): ours is the
// one transaction of two statements the variants window runs; the floor runs the same two
// statements on raw SQLite.
void importOurs(benchmark::State& state)
{
    const bench::GeneratedArchive copy = bench::writableBenchmarkArchive(scratchFolder());
    db::Database db = db::Database::open(copy.path);
    for (auto _ : state)
        masterdata::ImportaVariantiSuTutti(db);
    db::Recordset rs = db.openRecordset("SELECT COUNT(*) FROM VARIANTI");
    state.counters["rows"] = rs.value(0).toDouble();
}

void importRaw(benchmark::State& state)
{
    const bench::GeneratedArchive copy = bench::writableBenchmarkArchive(scratchFolder());
    sqlite3* db = nullptr;
    sqlite3_open_v2(copy.path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db,
                     "BEGIN; DELETE FROM VARIANTI; "
                     "INSERT INTO VARIANTI (CODPRO, CODVAR, DESCR, TIPO) "
                     "SELECT P.CODICE, B.CODVAR, B.DESCR, B.TIPO "
                     "FROM (SELECT DISTINCT CODICE FROM PRODOTTI) AS P, VARIANTIBASE AS B; "
                     "COMMIT;",
                     nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    archive();
    benchmark::RegisterBenchmark("BM_ProdApri_Ours", ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ProdApri_Raw", raw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ProdRicerca_Ours", searchOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ProdRicerca_Raw", searchRaw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportaVariantiSuTutti_Ours", importOurs)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_ImportaVariantiSuTutti_Raw", importRaw)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
