// The product card on the large archive: every product read in description order, as the card
// opens on that sort, then the next product whose description holds a word, found from the
// first product; against raw SQLite reading the same query and scanning the same rows.
#include "generator/ArchiveGenerator.h"

#include "masterdata/products/FVariantiLogic.h"
#include "masterdata/products/ProdLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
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

void ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    const int sort = masterdata::kOrdinamentoDescrizione;
    const QString pattern = masterdata::ModelloRicerca(QString::fromLatin1(kParola), sort);
    int products = 0;
    for (auto _ : state) {
        db::Recordset rs = db.openRecordset(masterdata::QueryProdotti(sort));
        rs.moveFirst();
        products = rs.recordCount();
        if (!masterdata::CercaDalCorrente(rs, masterdata::CampoOrdinamento(sort), pattern))
            state.SkipWithError("the word was not found");
        benchmark::DoNotOptimize(rs.value(0));
    }
    state.counters["products"] = products;
}

bool containsNoCase(const std::string& text, const std::string& word)
{
    auto lower = [](unsigned char c) { return char(std::tolower(c)); };
    std::string a(text.size(), ' '), b(word.size(), ' ');
    std::transform(text.begin(), text.end(), a.begin(), lower);
    std::transform(word.begin(), word.end(), b.begin(), lower);
    return a.find(b) != std::string::npos;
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

void raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM PRODOTTI ORDER BY DESCR", -1, &all, nullptr);
    if (!all) state.SkipWithError(sqlite3_errmsg(db));
    const int descr = [&] {
        for (int c = 0; c < sqlite3_column_count(all); ++c)
            if (std::string(sqlite3_column_name(all, c)) == "DESCR") return c;
        return -1;
    }();
    std::vector<std::vector<Value>> rows;
    for (auto _ : state) {
        rows.clear();
        while (sqlite3_step(all) == SQLITE_ROW) {
            std::vector<Value>& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(all); ++c) row.push_back(valueOf(all, c));
        }
        sqlite3_reset(all);
        size_t found = rows.size();
        for (size_t i = 1; i < rows.size() && found == rows.size(); ++i)
            if (const auto* t = std::get_if<std::string>(&rows[i][size_t(descr)]);
                t && containsNoCase(*t, kParola))
                found = i;
        if (found == rows.size()) state.SkipWithError("the word was not found");
        benchmark::DoNotOptimize(rows[found].front().index());
    }
    state.counters["products"] = double(rows.size());
    sqlite3_finalize(all);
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
