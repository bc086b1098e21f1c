// The master-data merge of a received agent package on the large archive: group "C" of a
// package of 50,000 clients, every other one new, the known ones changed at the agent's and
// overwritten, against raw SQLite writing the same rows set-based. Each run is rolled back with
// the clock stopped, so every run merges into the same archive; before that both sides report
// the clients and the ones holding the agent's note.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "RawStatement.h"

#include "exchange/agents/InAgentiUnione.h"
#include "schema/ArchiveBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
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
            const auto conta = [&](const QString& sql) {
                return double(principale.openRecordset(sql).value(0).toLongLong());
            };
            state.counters["clients"] = conta("SELECT Count(*) FROM CLIENTI");
            state.counters["visited"] =
                conta("SELECT Count(*) FROM CLIENTI WHERE NOTE LIKE 'Visitato *'");
        }
        state.ResumeTiming();
    }
}

// The best plan by hand, in the merge's transaction: the known clients whose stamp allows it
// and that some received value would change take every received value, Nulls included (the
// others left unwritten, as the merge leaves them); then the new ones are inserted, then the
// Null inactive flags set. Values are compared exactly, as the merge compares them.
void BM_MergeClients_Raw(benchmark::State& state)
{
    const Fusione& f = fusione();
    sqlite3* db = bench::openRawAsTheLayer(f.archivio);
    if (!bench::esegui(db, "ATTACH '" + f.pacchetto.toStdString() + "' AS s", state)) return;
    const std::string colonne = bench::commonColumns(db, "CLIENTI");
    std::string assegna, cambia;
    for (size_t i = 0, j; i < colonne.size(); i = j + 2) {
        j = std::min(colonne.find(", ", i), colonne.size());
        const std::string c = colonne.substr(i, j - i);
        assegna += (assegna.empty() ? "" : ", ") + c + " = r." + c;
        cambia += (cambia.empty() ? "" : " OR ") + ("r." + c) + " IS NOT CLIENTI." + c +
                  " COLLATE BINARY";
    }
    const std::string aggiorna =
        "UPDATE main.CLIENTI SET " + assegna + " FROM s.CLIENTI AS r "
        "WHERE r.CODICE = CLIENTI.CODICE AND NOT (CLIENTI.LASTUPDATE IS NOT NULL AND "
        "r.LASTUPDATE IS NOT NULL AND CLIENTI.LASTUPDATE > r.LASTUPDATE) AND (" + cambia + ")";
    const std::string aggiungi =
        "INSERT INTO main.CLIENTI (" + colonne + ") SELECT " + colonne + " FROM s.CLIENTI AS r "
        "WHERE r.CODICE IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM main.CLIENTI AS d WHERE d.CODICE = r.CODICE)";
    const auto conta = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        const double n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    };
    for (auto _ : state) {
        if (!bench::esegui(db, "BEGIN", state) || !bench::esegui(db, aggiorna, state) ||
            !bench::esegui(db, aggiungi, state) ||
            !bench::esegui(db, "UPDATE main.CLIENTI SET INATTIVO = 0 WHERE INATTIVO IS NULL",
                           state) ||
            !bench::esegui(db, "UPDATE main.FORNIT SET INATTIVO = 0 WHERE INATTIVO IS NULL",
                           state))
            break;
        state.PauseTiming();
        state.counters["clients"] = conta("SELECT count(*) FROM main.CLIENTI");
        state.counters["visited"] =
            conta("SELECT count(*) FROM main.CLIENTI WHERE NOTE LIKE 'Visitato %'");
        bench::esegui(db, "ROLLBACK", state);
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_MergeClients_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeClients_Raw)->Unit(benchmark::kMillisecond);
