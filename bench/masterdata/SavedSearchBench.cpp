// A saved search combined with another on the large archive: the town search, then an AND step
// "orders in a period" (compose, translate, open, count, read the grid's first 100 rows), against
// raw SQLite running the same final statement and stepping every row.
#include "generator/ArchiveGenerator.h"

#include "masterdata/clientsearch/FRicercaCliLogic.h"
#include "masterdata/clientsearch/FRicercaCliLogicElenco.h"
#include "schema/ArchivePaths.h"
#include "schema/SampleArchive.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Dates.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

using namespace ordivo;

namespace {

constexpr const char* kTown = "Milano";

// Loads the saved searches once. ApriArchivioRicerche takes no path, so the program folder is set
// and the query database built in it before it is called.
QList<masterdata::GruppoRicerche>& ricerche()
{
    static QTemporaryDir dir;
    static QList<masterdata::GruppoRicerche> gruppi = [] {
        settings::setProgramFolder(dir.path());
        schema::createQueryDatabase(QDir(dir.path()).filePath(schema::kQueryName),
                                    QStringLiteral(ORDIVO_SOURCE_DIR "/resources/queries/Query.sql"));
        db::Database q = masterdata::ApriArchivioRicerche();
        return masterdata::CaricaRicerche(q);
    }();
    return gruppi;
}

// The period is counted from the archive's own date and not from the clock, so it covers the same
// orders on whatever day the bench runs. With today at 30/06/2025 it starts on 30/06/2024; from a
// 29 February, Qt goes back to the 28th.
QDate inizio() { return bench::benchmarkArchive().today.addYears(-1); }
QDate fine() { return bench::benchmarkArchive().today; }

// Builds the request for one saved search. The id must be among the loaded searches and its
// statement must be obtainable, as both are dereferenced directly. Only the parameters'
// definitions are filled in; their texts are left to the caller.
masterdata::RichiestaRicerca richiesta(int id, bool combina)
{
    const auto r = masterdata::TrovaRicerca(ricerche(), id);
    masterdata::RichiestaRicerca q;
    q.statement = *masterdata::StatementRicerca(r->sql, r->sqlLimitata, {});
    q.intestazione = r->estesa;
    q.combina = combina;
    for (int i = 0; i < masterdata::kNumeroParametri; ++i) q.valori[i].definizione = r->par[i];
    return q;
}

void ours(benchmark::State& state)
{
    db::Database db = db::Database::open(bench::benchmarkArchive().path);
    masterdata::RichiestaRicerca citta = richiesta(3, false);
    citta.valori[0].testo = QString::fromLatin1(kTown);
    masterdata::RichiestaRicerca ordini = richiesta(13, true);
    // The dates go in as text, day first, in the same field that takes the town.
    ordini.valori[0].testo = inizio().toString("dd/MM/yyyy");
    ordini.valori[1].testo = fine().toString("dd/MM/yyyy");
    int trovati = 0;
    for (auto _ : state) {
        // A new engine for each pass, so that composing and translating the statements is timed
        // every time.
        masterdata::MotoreRicerca m(db);
        db::Recordset primo = m.Esegui(citta, nullptr);
        // The second search is combined with the first through primo, which therefore has to stay
        // open during this call.
        db::Recordset rs = m.Esegui(ordini, &primo);
        // bof and eof together mean an empty result, on which there is no last row to move to.
        if (!(rs.bof() && rs.eof())) {
            // The move to the end comes before the count, in the DAO order; moveFirst then goes
            // back for the screenful.
            rs.moveLast();
            trovati = rs.recordCount();
            rs.moveFirst();
            for (int r = 0; r < 100 && !rs.eof(); ++r, rs.moveNext())
                for (int f = 0; f < rs.fieldCount(); ++f) benchmark::DoNotOptimize(rs.value(f));
        }
    }
    state.counters["clients"] = trovati;
}

void raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench::benchmarkArchive().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    // The final statement written by hand: clients of the town, ANDed with clients having an order
    // in the period. LIKE without a wildcard matches the whole town name, ignoring ASCII case.
    const std::string sql =
        "SELECT * FROM CLIENTI WHERE (CODICE IN (SELECT CODICE FROM CLIENTI WHERE LOC LIKE ?1 "
        "AND INATTIVO = 0)) AND CODICE IN (SELECT CODICE FROM CLIENTI WHERE CODICE IN "
        "(SELECT CODCLI FROM VENDITE WHERE TIPODEP = 'Ordine' AND DATA BETWEEN ?2 AND ?3) "
        "AND INATTIVO = 0)";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
    int trovati = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, kTown, -1, SQLITE_STATIC);
        // The dates are bound as serial numbers, to be compared with DATA as numbers.
        sqlite3_bind_double(st, 2, vb::toSerial(inizio()));
        sqlite3_bind_double(st, 3, vb::toSerial(fine()));
        // Zeroed in each pass, so the counter shows the rows of one pass and can be set against
        // the layer's.
        trovati = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int f = 0; f < sqlite3_column_count(st); ++f)
                benchmark::DoNotOptimize(sqlite3_column_value(st, f));
            ++trovati;
        }
        sqlite3_reset(st);
    }
    state.counters["clients"] = trovati;
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace

// The functions have short names, so the reported ones are given here.
BENCHMARK(ours)->Name("BM_SavedSearch_Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(raw)->Name("BM_SavedSearch_Raw")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
