// The price-list manager's rows grid on the 200,000-row list "GRANDE": the loader's query
// (join, optional three-row condition, order on a list or a product column) opened and read as
// the grid opens it (its first screen; the grid shows no count, so none is asked), against raw
// SQLite running the same join for that screen. The list's count is read once, outside the
// timing, for the counter.
#include "generator/ArchiveGenerator.h"

#include "pricing/pricelists/FGestListiniLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

constexpr int kSchermo = 40;  // rows of the grid's first screen
constexpr int kColonnaPrezzo = 7, kColonnaDescr = 4;
constexpr char kFiltro[] = "(#TAB#PREZZO>=100 AND LINEA<>'Linea 3' AND #TAB#SCONTO<4)";

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

void ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    const int colonna = int(state.range(0));
    const QString filtro = state.range(1) ? QString::fromLatin1(kFiltro) : QString();
    for (auto _ : state) {
        db::Recordset rs = pricing::ApriRigheListino(db, "GRANDE", colonna, false, filtro);
        for (int i = 0; i < kSchermo && !rs.eof(); ++i, rs.moveNext())
            for (int c = 0; c < rs.fieldCount(); ++c) benchmark::DoNotOptimize(rs.value(c));
    }
    state.counters["rows"] =
        pricing::ApriRigheListino(db, "GRANDE", colonna, false, filtro).recordCount();
}

const char* const kFrom =
    " FROM LISTINI_DETT d JOIN PRODOTTI p ON d.CODICE=p.CODICE AND d.FORNITORE=p.FORNITORE "
    "WHERE d.ID_INTERNO='GRANDE'";
// In description order the loader ties the list's code to the product row (an empty text), so
// that the rows come through the description index: the floor runs that statement too.
const char* const kFromDescr =
    " FROM LISTINI_DETT d JOIN PRODOTTI p ON d.CODICE=p.CODICE AND d.FORNITORE=p.FORNITORE "
    "WHERE d.ID_INTERNO='GRANDE' || substr(p.CODICE, 1, 0)";
const char* const kFiltroRaw = " AND (d.PREZZO>=100 AND p.LINEA<>'Linea 3' AND d.SCONTO<4)";

std::string rawCount(bool filtrato)
{
    return std::string("SELECT COUNT(*)") + kFrom + (filtrato ? kFiltroRaw : "");
}

std::string rawSql(int colonna, bool filtrato)
{
    std::string sql =
        "SELECT d.FORNITORE,d.CODICE,d.PREZZO,d.SCONTO,d.MARGINE,d.SC2,d.SC3,d.SC4,d.SC5,"
        "d.SCONTOLIRE,d.IVA,d.COSTO,d.IMPFAB,d.PROVV,d.PROVSUB,d.CONFEZIONE,d.PESO,d.PALLET,"
        "d.STRATI,d.COMP,d.TRASPORTO_PERC,d.PROVV_PESO_AGZ,d.PROVV_PESO_AGE,d.CODPRO_LISTINO,"
        "d.LASTUPDATE,p.LINEA,p.UNM,p.COD_TIPO,p.ASSEGNAZIONE_MAX,p.QTA_DISPONIBILE,"
        "p.DATA_ASSEGNAZIONE,p.DESCR,p.DESCR2,p.COD_AGENTE,p.COD_CLIENTE,p.STAGIONE,p.GIACENZA,"
        "p.NOTE,p.SHELFLIFE" + std::string(colonna == kColonnaPrezzo ? kFrom : kFromDescr);
    if (filtrato) sql += kFiltroRaw;
    return sql + (colonna == kColonnaPrezzo ? " ORDER BY d.PREZZO" : " ORDER BY p.DESCR") +
           " LIMIT " + std::to_string(kSchermo);
}

void raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, rawSql(int(state.range(0)), state.range(1) != 0).c_str(), -1, &st,
                       nullptr);
    sqlite3_prepare_v2(db, rawCount(state.range(1) != 0).c_str(), -1, &count, nullptr);
    if (!st || !count) state.SkipWithError(sqlite3_errmsg(db));
    int righe = 0;
    if (sqlite3_step(count) == SQLITE_ROW) righe = sqlite3_column_int(count, 0);
    sqlite3_reset(count);
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_reset(st);
    }
    state.counters["rows"] = righe;
    sqlite3_finalize(st);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

void argomenti(benchmark::internal::Benchmark* b)
{
    for (int colonna : {kColonnaPrezzo, kColonnaDescr})
        for (int filtrato : {0, 1}) b->Args({colonna, filtrato});
    b->ArgNames({"sort_col", "filtered"})->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    archive();
    benchmark::RegisterBenchmark("BM_CaricaProdotti_Ours", ours)->Apply(argomenti);
    benchmark::RegisterBenchmark("BM_CaricaProdotti_Raw", raw)->Apply(argomenti);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
