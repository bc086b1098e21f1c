// The master-data merge of a received agent package on the large archive: group "C" of a
// package of 50,000 clients, every other one new, the known ones changed at the agent's and
// overwritten, against raw SQLite writing the same rows by keyed UPSERTs. Each run is rolled back with the clock
// stopped, so every run merges into the same archive.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "RawStatement.h"

#include "exchange/agents/InAgentiUnione.h"
#include "schema/ArchiveBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace ordivo;

namespace {

constexpr int kClientiPacchetto = 50000;

struct Fusione {
    QTemporaryDir dir;
    QString archivio, pacchetto;
};

void eseguiOFallisci(sqlite3* db, const std::string& sql)
{
    char* errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) == SQLITE_OK) return;
    const std::string e = errore ? errore : "sqlite";
    sqlite3_free(errore);
    throw std::runtime_error(e + " in " + sql);
}

// A private copy of the large archive, and a package made by the program's own creation path
// holding its first clients, every other one under a code the archive does not know.
const Fusione& fusione()
{
    // Destroyed at exit, so the copy of the archive goes with it.
    static Fusione f;
    static const bool pronta = [] {
        Fusione* fu = &f;
        const QString cartella = fu->dir.filePath("archivio");
        QDir().mkpath(cartella);
        fu->archivio = bench::writableBenchmarkArchive(cartella).path;
        fu->pacchetto = fu->dir.filePath("Q7BENCH_01.mdb");
        schema::createMainArchive(fu->pacchetto);
        sqlite3* db = bench::openRawAsTheLayer(fu->pacchetto);
        eseguiOFallisci(db, "ATTACH '" + fu->archivio.toStdString() + "' AS s");
        const std::string colonne = bench::commonColumns(db, "CLIENTI");
        eseguiOFallisci(db, "BEGIN");
        eseguiOFallisci(db, "INSERT INTO main.CLIENTI (" + colonne + ") SELECT " + colonne +
                                " FROM s.CLIENTI ORDER BY CODICE LIMIT " +
                                std::to_string(kClientiPacchetto));
        eseguiOFallisci(db, "UPDATE main.CLIENTI SET CODICE = printf('Z%07d', rowid) "
                            "WHERE rowid % 2 = 0");
        // The known ones changed at the agent's: a note and a later stamp.
        eseguiOFallisci(db, "UPDATE main.CLIENTI SET NOTE = 'Visitato ' || rowid, "
                            "LASTUPDATE = coalesce(LASTUPDATE, 46000) + 1 WHERE rowid % 2 = 1");
        eseguiOFallisci(db, "COMMIT");
        eseguiOFallisci(db, "DETACH s");
        sqlite3_close(db);
        return true;
    }();
    (void)pronta;
    return f;
}

void BM_MergeClients_Ours(benchmark::State& state)
{
    const Fusione& f = fusione();
    db::Database principale = db::Database::open(f.archivio);
    db::OpenOptions fuori;
    fuori.outsideFile = true;
    db::Database ricevuto = db::Database::open(f.pacchetto, fuori);
    for (auto _ : state) {
        {
            db::Transaction tx(principale);
            try {
                exchange::UnisciTabelle("C", exchange::TabelleScambio(), ricevuto, principale,
                                        false);
            } catch (const std::runtime_error& e) {
                state.SkipWithError(e.what());
                break;
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// One UPSERT per received client on its code, the archive's row kept when its stamp is later,
// then the Null inactive flags set, as the merge does.
void BM_MergeClients_Raw(benchmark::State& state)
{
    const Fusione& f = fusione();
    sqlite3* db = bench::openRawAsTheLayer(f.archivio);
    if (!bench::esegui(db, "ATTACH '" + f.pacchetto.toStdString() + "' AS s", state)) return;
    const std::string colonne = bench::commonColumns(db, "CLIENTI");
    std::string segnaposti, aggiorna;
    int n = 0;
    for (size_t i = 0, j; i < colonne.size(); i = j + 2, ++n) {
        j = colonne.find(", ", i);
        if (j == std::string::npos) j = colonne.size();
        const std::string c = colonne.substr(i, j - i);
        segnaposti += segnaposti.empty() ? "?" : ", ?";
        aggiorna += (aggiorna.empty() ? "" : ", ") + c + " = excluded." + c;
    }
    sqlite3_stmt* leggi = nullptr;
    sqlite3_stmt* scrivi = nullptr;
    sqlite3_prepare_v2(db, ("SELECT " + colonne + " FROM s.CLIENTI").c_str(), -1, &leggi,
                       nullptr);
    sqlite3_prepare_v2(db, ("INSERT INTO main.CLIENTI (" + colonne + ") VALUES (" +
                            segnaposti + ") ON CONFLICT (CODICE) DO UPDATE SET " + aggiorna +
                            " WHERE NOT (CLIENTI.LASTUPDATE IS NOT NULL AND "
                            "excluded.LASTUPDATE IS NOT NULL AND "
                            "CLIENTI.LASTUPDATE > excluded.LASTUPDATE)").c_str(),
                       -1, &scrivi, nullptr);
    if (!leggi || !scrivi) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    for (auto _ : state) {
        if (!bench::esegui(db, "BEGIN", state)) break;
        while (sqlite3_step(leggi) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i)
                sqlite3_bind_value(scrivi, i + 1, sqlite3_column_value(leggi, i));
            if (sqlite3_step(scrivi) != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
            sqlite3_reset(scrivi);
        }
        sqlite3_reset(leggi);
        bench::esegui(db, "UPDATE main.CLIENTI SET INATTIVO = 0 WHERE INATTIVO IS NULL", state);
        bench::esegui(db, "UPDATE main.FORNIT SET INATTIVO = 0 WHERE INATTIVO IS NULL", state);
        state.PauseTiming();
        bench::esegui(db, "ROLLBACK", state);
        state.ResumeTiming();
    }
    sqlite3_finalize(leggi);
    sqlite3_finalize(scrivi);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_MergeClients_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeClients_Raw)->Unit(benchmark::kMillisecond);
