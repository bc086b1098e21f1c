// The client card's search on the large archive: the card's logic opens the list by company
// name, stands on the last client and searches forward for a name only the first client has,
// so the search wraps to the top; against raw SQLite doing the same ordered work.
#include "generator/ArchiveGenerator.h"
#include "generator/BenchPrompter.h"

#include "masterdata/clients/FClientiLogicElenco.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QColor>
#include <QFont>

#include <string>
#include <vector>

using namespace ordivo;

namespace {

// Held once for both sides. main asks for it first, so whatever it takes to have the archive ready
// is not timed.
const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// The company name first in the list's order: only that client matches it as a prefix.
QString firstName(db::Database& db)
{
    // TOP is Access SQL, which the layer accepts; the raw statements below say LIMIT 1 for the
    // same thing.
    db::Recordset rs = db.openRecordset("SELECT TOP 1 RAGSOC FROM CLIENTI ORDER BY RAGSOC",
                                        db::RecordsetType::Snapshot);
    return rs.value(0).toString();
}

void ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    // Looked up before the loop: finding the needle is no part of the work measured.
    const QString needle = firstName(db);
    bench::BenchPrompter boxes;  // a search that finds shows no box
    int clients = 0;
    for (auto _ : state) {
        // A new list in every pass, so that opening and ordering it are timed too and no position
        // is left over from the pass before.
        masterdata::ElencoClienti list(db, {});
        QString field = "RAGSOC";
        list.Caricadati(field);
        // From the last row nothing lies ahead, so a forward search can succeed only by wrapping
        // to the top.
        list.ultimo();
        clients = list.conteggio();
        const auto found = list.Ricerca("RAGSOC", needle, false, false, boxes);
        // Position 0 is the proof of the wrap. A match anywhere else would mean that another
        // search was timed than the raw side's.
        if (found != masterdata::ElencoClienti::Esito::Trovato || list.posizione() != 0)
            state.SkipWithError("the search did not wrap to the first client");
        benchmark::DoNotOptimize(list.riga().value(0));
    }
    state.counters["clients"] = clients;
    // A box would mean that the search left its plain path, so the result is discarded.
    if (boxes.shown) state.SkipWithError("a box was shown");
}

// Returns null when the SQL does not compile; raw() tests its four statements together after
// preparing them.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return st;
}

// Every column of a client's row read, as the card reads the row it shows.
double readClient(sqlite3_stmt* st, const std::string& code)
{
    sqlite3_bind_text(st, 1, code.c_str(), int(code.size()), SQLITE_TRANSIENT);
    double seen = 0;
    // Asking for the size makes SQLite fetch each column, numbers being turned into text. The sum
    // gives the caller something to keep, so the reads have a use; a code that is not found adds
    // 0.
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) seen += sqlite3_column_bytes(st, c);
    sqlite3_reset(st);
    return seen;
}

void raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* keys = prepare(db, "SELECT CODICE, RAGSOC FROM CLIENTI ORDER BY RAGSOC");
    sqlite3_stmt* row = prepare(db, "SELECT * FROM CLIENTI WHERE CODICE = ?");
    // The search in two steps: this statement looks past the name the card stands on, and the next
    // one looks from the top when this finds nothing.
    sqlite3_stmt* after = prepare(db, "SELECT CODICE FROM CLIENTI WHERE RAGSOC LIKE ?1 "
                                      "AND RAGSOC > ?2 ORDER BY RAGSOC LIMIT 1");
    sqlite3_stmt* top = prepare(db, "SELECT CODICE FROM CLIENTI WHERE RAGSOC LIKE ?1 "
                                    "ORDER BY RAGSOC LIMIT 1");
    if (!keys || !row || !after || !top) state.SkipWithError(sqlite3_errmsg(db));
    std::string pattern;
    {
        // The needle comes from the same query as on the other side, so both look for one name;
        // the % makes it a prefix. The block closes the layer's connection before the timing.
        db::Database layer = db::Database::open(archive().path);
        pattern = firstName(layer).toStdString() + "%";
    }
    std::vector<std::string> codes, names;
    for (auto _ : state) {
        // clear() keeps the vectors' capacity, so later passes do not pay again for growing them.
        codes.clear();
        names.clear();
        while (sqlite3_step(keys) == SQLITE_ROW) {
            codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(keys, 0)));
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(keys, 1)));
        }
        sqlite3_reset(keys);
        // The card shows the first client when it opens and the last after the move to the end,
        // hence two rows read here.
        double seen = readClient(row, codes.front()) + readClient(row, codes.back());
        std::string found;
        sqlite3_bind_text(after, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(after, 2, names.back().c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(after) == SQLITE_ROW)
            found = reinterpret_cast<const char*>(sqlite3_column_text(after, 0));
        sqlite3_reset(after);
        // The wrap. Nothing sorts after the last name, so this branch is expected to run in every
        // pass.
        if (found.empty()) {
            sqlite3_bind_text(top, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(top) == SQLITE_ROW)
                found = reinterpret_cast<const char*>(sqlite3_column_text(top, 0));
            sqlite3_reset(top);
        }
        // The same check as position 0 on the layer's side, made here by code.
        if (found != codes.front()) state.SkipWithError("the search did not wrap to the first client");
        seen += readClient(row, found);
        benchmark::DoNotOptimize(seen);
    }
    state.counters["clients"] = double(codes.size());
    // Statements are finalized before the close, because sqlite3_close refuses a connection that
    // still has some.
    for (sqlite3_stmt* st : {keys, row, after, top}) sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    archive();
    benchmark::RegisterBenchmark("BM_ClientCardFind_Ours", ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ClientCardFind_Raw", raw)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
