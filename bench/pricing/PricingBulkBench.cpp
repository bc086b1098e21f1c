// The bulk change of a price list ("Modifica" on every selected row: prices up by one per cent)
// on 3,000 rows, on a file archive and on a server archive: the server's time against the
// file's, and against the same change by hand on raw libpq, is the goal. The archives are made
// once for the run, through the program's own creation path; each pass changes the same rows
// again.
#include "generator/BenchPrompter.h"
#include "generator/RawServer.h"

#include "pricing/pricelists/AggiornaListini.h"
#include "pricing/pricelists/FGestListiniLogic.h"
#include "schema/ArchiveBuilder.h"
#include "support/PgServer.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace ordivo;

namespace {

constexpr int kRighe = 3000;
constexpr char kListino[] = "VARIA";

int colonnaPrezzo() {
    const auto& colonne = pricing::ColonneListino();
    for (size_t i = 0; i < colonne.size(); ++i)
        if (QLatin1String(colonne[i].campo) == QLatin1String("PREZZO")) return int(i);
    return 0;
}

// settled: with the figures the server gathers of a filled table.
void riempi(db::Database& db, bool settled = true) {
    db::Transaction tx(db);
    for (int i = 0; i < kRighe; ++i) {
        const QString codice = QString("V%1").arg(i, 6, 10, QChar('0'));
        db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES (?, 'F1', ?)",
                   db::ExecuteMode::FailOnError, {codice, "Articolo " + codice});
        db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                   "VALUES (?, ?, 'F1', ?)",
                   db::ExecuteMode::FailOnError, {QString(kListino), codice, 10.0 + i % 90});
    }
    tx.commit();
    // Settled as an archive in use is: a server's autovacuum gathers a filled table's figures
    // within about a minute.
    if (settled) db.refreshStatistics();
}

struct Archivi {
    QTemporaryDir cartella{QDir::tempPath() + "/ordivo-pricing-XXXXXX"};
    QTemporaryDir cartellaServer{QDir::tempPath() + "/ordivo-pgb-XXXXXX"};
    // The server ORDIVO_TEST_PGHOST names when one answers there, else one of the run's own.
    std::unique_ptr<test::PgServer> server =
        test::PgServer::sharedOrStarted(cartellaServer.path(), test::PgServer::durable(true));
    test::PgDatabase variazione{*server};
    QString file, remoto;
    Archivi() {
        file = cartella.filePath("ordivo.db");
        schema::createMainArchive(file);
        db::Database f = db::Database::open(file);
        riempi(f);
        remoto = variazione.location();
        schema::createMainArchive(remoto);
        db::Database r = db::Database::open(remoto);
        riempi(r);
    }
};

Archivi& archivi() {
    static Archivi a;
    return a;
}

// A server archive whose list was filled a moment ago: the server has no figures of its rows
// yet, and its autovacuum is kept from gathering them while the benchmark runs.
const QString& appenaCaricato() {
    static const test::PgDatabase database{*archivi().server};
    static const QString remoto = [] {
        const QString location = database.location();
        schema::createMainArchive(location);
        PGconn* conn = PQconnectdb(location.toUtf8().constData());
        PGresult* r =
            PQexec(conn, "ALTER TABLE main.listini_dett SET (autovacuum_enabled = off)");
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(conn);
        if (!ok) throw std::runtime_error("autovacuum non disattivato");
        db::Database d = db::Database::open(location);
        riempi(d, false);
        return location;
    }();
    return remoto;
}

void variaListino(benchmark::State& state, db::Database& db) {
    pricing::ModificaCampo modifica;
    modifica.colonna = colonnaPrezzo();
    modifica.tipoOp = pricing::VariaPercento;
    modifica.valore = "1";
    bench::BenchPrompter prompter;
    for (auto _ : state) {
        const auto esito = pricing::ModificaProdotti(db, kListino, "(#TAB#PREZZO>=0)", modifica,
                                                     prompter);
        if (!esito.eseguita) state.SkipWithError("la variazione non è stata eseguita");
    }
    state.counters["rows"] = pricing::ContaSelezione(db, kListino, "(#TAB#PREZZO>=0)");
}

void BM_VariaListino_Ours(benchmark::State& state) {
    db::Database db = db::Database::open(archivi().file);
    variaListino(state, db);
}

void BM_VariaListino_Server(benchmark::State& state) {
    db::Database db = db::Database::open(archivi().remoto);
    variaListino(state, db);
}

// The same change by hand on raw libpq, on the same server archive: one statement over the
// rows the selection gives, in one transaction.
void BM_VariaListino_RawServer(benchmark::State& state) {
    const bench::RawServer server(archivi().remoto);
    int righe = 0;
    for (auto _ : state) {
        server.exec("BEGIN");
        righe = std::stoi(server.exec(
            "UPDATE listini_dett d SET prezzo = d.prezzo * ((100 + $2::float8) / 100) "
            "FROM prodotti p WHERE d.id_interno = $1 AND p.codice = d.codice AND "
            "p.fornitore = d.fornitore AND d.prezzo >= 0", {kListino, "1"}));
        server.exec("COMMIT");
    }
    state.counters["rows"] = righe;
}

// The same change on the server right after the list was loaded, before any figures.
void BM_VariaListinoJustLoaded_Server(benchmark::State& state) {
    db::Database db = db::Database::open(appenaCaricato());
    variaListino(state, db);
}

}  // namespace

BENCHMARK(BM_VariaListino_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariaListino_Server)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariaListino_RawServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariaListinoJustLoaded_Server)->Unit(benchmark::kMillisecond);
