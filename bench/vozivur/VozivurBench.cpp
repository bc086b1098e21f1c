// The lookup's search by name on the large archive's clients: the list opened and a name near
// its end found, against raw SQLite reading the list's first screen, counting the rows before
// the same name and reading the screen from it through the order's index.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "tools/vozivur/FrmVozivurLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

constexpr int kScreen = 25;  // the rows the lookup's grid shows

// The list's columns as the lookup builds them, written for SQLite.
const char* const kRawSelect =
    "SELECT CODICE, RAGSOC, coalesce(INDIR,'') || ' ' || coalesce(CAP,'') || ' ' || "
    "coalesce(LOC,'') || ' ' || coalesce('(' || PROV || ')',''), coalesce(TEL_UF,'') || "
    "coalesce(' # ' || TEL_AB,'') || coalesce(' # ' || PORT,'') || coalesce(' # ' || FAX,''), "
    "EMAIL FROM CLIENTI";

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// A name some rows before the end of the list, the text the user types.
const std::string& target()
{
    static const std::string name = [] {
        sqlite3* db = bench::openRawAsTheLayer(archive().path, SQLITE_OPEN_READONLY);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT RAGSOC FROM CLIENTI WHERE RAGSOC IS NOT NULL ORDER BY RAGSOC "
                           "COLLATE NOCASE DESC LIMIT 1 OFFSET 10",
                           -1, &st, nullptr);
        std::string n;
        if (st && sqlite3_step(st) == SQLITE_ROW)
            n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }();
    return name;
}

void BM_VozivurSearch_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path, {.readOnly = true});
    const QString testo = QString::fromStdString(target());
    for (auto _ : state) {
        db::Recordset rs = vozivur::ApriElenco(db, vozivur::kElencoClienti);
        vozivur::RicercaVozivurica ricerca;
        const int pos = ricerca.Cerca(db, vozivur::kElencoClienti, rs, testo);
        // The grid's screen from the row found.
        for (int i = 0; i < kScreen && !rs.eof(); ++i, rs.moveNext())
            benchmark::DoNotOptimize(rs.value(QStringLiteral("CMP_TELEFONI")));
        if (pos < 0)
            state.SkipWithError("name not found");
    }
}

int readScreen(sqlite3_stmt* st)
{
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 5; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_reset(st);
    return rows;
}

void BM_VozivurSearch_Raw(benchmark::State& state)
{
    sqlite3* db = bench::openRawAsTheLayer(archive().path, SQLITE_OPEN_READONLY);
    const std::string limit = " LIMIT " + std::to_string(kScreen);
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* before = nullptr;
    sqlite3_stmt* from = nullptr;
    sqlite3_prepare_v2(db, (std::string(kRawSelect) + " ORDER BY RAGSOC" + limit).c_str(), -1,
                       &first, nullptr);
    sqlite3_prepare_v2(db, "SELECT count(*) FROM CLIENTI WHERE RAGSOC IS NULL OR RAGSOC < ?1",
                       -1, &before, nullptr);
    sqlite3_prepare_v2(db,
                       (std::string(kRawSelect) + " WHERE RAGSOC >= ?1 ORDER BY RAGSOC" + limit)
                           .c_str(),
                       -1, &from, nullptr);
    if (!first || !before || !from)
        state.SkipWithError(sqlite3_errmsg(db));
    const std::string& name = target();
    for (auto _ : state) {
        readScreen(first);
        sqlite3_bind_text(before, 1, name.c_str(), int(name.size()), SQLITE_STATIC);
        sqlite3_step(before);
        benchmark::DoNotOptimize(sqlite3_column_int(before, 0));
        sqlite3_reset(before);
        sqlite3_bind_text(from, 1, name.c_str(), int(name.size()), SQLITE_STATIC);
        if (readScreen(from) == 0)
            state.SkipWithError("name not found");
    }
    sqlite3_finalize(first);
    sqlite3_finalize(before);
    sqlite3_finalize(from);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_VozivurSearch_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VozivurSearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
