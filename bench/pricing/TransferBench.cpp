// Loading the 200,000 rows of the list "GRANDE" into a list holding half of them ("Importa
// tutto", one transaction): the transfer as the manager runs it against raw SQLite doing the
// same selection, keyed look-ups, updates and inserts. Each run starts from the half-full list,
// rebuilt outside the timing, on a copy of the benchmark archive. The same load on a server
// archive holding the copy's lists and products (copied in through the layer once for the run,
// its figures gathered) is measured against the file's.
#include "generator/ArchiveGenerator.h"
#include "generator/BenchPrompter.h"
#include "generator/RawConnection.h"

#include "pricing/pricelists/TrasferisciListino.h"
#include "schema/ArchiveBuilder.h"
#include "support/PgServer.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

using namespace ordivo;

namespace {

const QString& copia() {
    static QTemporaryDir cartella;
    static const QString percorso = [] {
        const QString p = QDir(cartella.path()).filePath(QStringLiteral("trasferimento.db"));
        QFile::copy(bench::benchmarkArchive().path, p);
        db::Database db = db::Database::open(p);
        db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) "
                   "VALUES ('META', 'Listino a metà', 'Euro', 2)");
        return p;
    }();
    return percorso;
}

// The destination back to every other row of the source.
constexpr char kRipristina[] =
    "INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) SELECT 'META', CODICE, "
    "FORNITORE, 1 FROM LISTINI_DETT WHERE ID_INTERNO='GRANDE' AND ";

// A server archive with the copy's two lists, their rows and the products.
const QString& remoto() {
    static QTemporaryDir cartella{QDir::tempPath() + "/ordivo-pgt-XXXXXX"};
    // The server ORDIVO_TEST_PGHOST names when one answers there, else one of the run's own.
    static const std::unique_ptr<test::PgServer> server =
        test::PgServer::sharedOrStarted(cartella.path(), test::PgServer::durable(true));
    static const test::PgDatabase database{*server};
    static const QString posizione = [] {
        const QString p = database.location();
        schema::createMainArchive(p);
        db::Database db = db::Database::open(p);
        const QString in = QStringLiteral(" IN '") + copia() + QStringLiteral("'");
        db.execute("INSERT INTO PRODOTTI SELECT * FROM PRODOTTI" + in,
                   db::ExecuteMode::FailOnError);
        db.execute("INSERT INTO LISTINI SELECT * FROM LISTINI" + in +
                       " WHERE ID_INTERNO IN ('GRANDE', 'META')",
                   db::ExecuteMode::FailOnError);
        db.execute("INSERT INTO LISTINI_DETT SELECT * FROM LISTINI_DETT" + in +
                       " WHERE ID_INTERNO = 'GRANDE'",
                   db::ExecuteMode::FailOnError);
        // As an archive moved to a server gets them: without figures the planner takes the
        // list's 200,000 rows for a few hundred and finds each one's product by itself.
        db.refreshStatistics();
        return p;
    }();
    return posizione;
}

// On the file archive, or on the server's.
void ours(benchmark::State& state, bool server) {
    db::Database db = db::Database::open(server ? remoto() : copia());
    bench::BenchPrompter si;  // Yes to the confirmation, OK to the summary
    const pricing::ListinoCorrente meta{QStringLiteral("META"), QStringLiteral("Euro"), {}, {}};
    pricing::EsitoTrasferimento e;
    for (auto _ : state) {
        state.PauseTiming();
        db.execute("DELETE FROM LISTINI_DETT WHERE ID_INTERNO='META'");
        db.execute(QLatin1String(kRipristina) + "Val(Right(CODICE,1)) MOD 2 = 0");
        // The server keeps the rows the rebuild deleted until its cleaner takes them away, at
        // a time of its own: each run would meet more of them in the indexes than the last.
        // Cleaned here, every run starts where the file's does.
        if (server) db::Database::compact(remoto(), QString());
        state.ResumeTiming();
        db::Recordset sorgente = db.openRecordset(
            "SELECT * FROM LISTINI WHERE ID_INTERNO='GRANDE'", db::RecordsetType::Snapshot);
        e = pricing::TrasferisciListino(db, db, sorgente, meta, pricing::ImportaTutto,
                                        QStringLiteral("TRUE"), si);
    }
    state.counters["added"] = e.aggiunti;
    state.counters["updated"] = e.aggiornati;
}

constexpr char kSelezione[] =
    "SELECT d.CODICE,d.FORNITORE,p.DESCR,d.CODPRO_LISTINO,d.PREZZO,d.SCONTOLIRE,d.COSTO,d.IMPFAB,"
    "d.SCONTO,d.SC2,d.SC3,d.SC4,d.SC5,d.IVA,d.PROVV,d.PROVSUB,d.CONFEZIONE,d.PESO,d.PALLET,"
    "d.STRATI,d.COMP,d.TRASPORTO_PERC,d.PROVV_PESO_AGZ,d.PROVV_PESO_AGE FROM LISTINI_DETT d "
    "JOIN PRODOTTI p ON d.CODICE=p.CODICE AND d.FORNITORE=p.FORNITORE WHERE d.ID_INTERNO='GRANDE'";
constexpr char kCampi[] =
    "PREZZO=?3,SCONTOLIRE=?4,COSTO=?5,IMPFAB=?6,SCONTOTESTO=?7,IVA=?8,PROVV=?9,PROVSUB=?10,"
    "CONFEZIONE=?11,PESO=?12,PALLET=?13,STRATI=?14,COMP=?15,TRASPORTO_PERC=?16,"
    "PROVV_PESO_AGZ=?17,PROVV_PESO_AGE=?18,CODPRO_LISTINO=?19,LASTUPDATE=?20";

std::string catena(sqlite3_stmt* s) {
    std::string out;
    for (int c = 8; c < 13; ++c) {
        char buf[32];
        const float v = float(sqlite3_column_double(s, c));
        std::snprintf(buf, sizeof buf, "%g", double(v));
        if (c > 8) out += '+';
        out += buf;
    }
    return out;
}

void raw(benchmark::State& state) {
    sqlite3* db = bench::openRawAsTheLayer(copia());
    sqlite3_stmt *sel = nullptr, *cerca = nullptr, *agg = nullptr, *ins = nullptr;
    sqlite3_prepare_v2(db, kSelezione, -1, &sel, nullptr);
    sqlite3_prepare_v2(db, "SELECT rowid FROM LISTINI_DETT WHERE ID_INTERNO='META' AND "
                           "FORNITORE=?2 AND CODICE=?1", -1, &cerca, nullptr);
    sqlite3_prepare_v2(db, (std::string("UPDATE LISTINI_DETT SET ") + kCampi +
                            " WHERE rowid=?21").c_str(), -1, &agg, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO LISTINI_DETT (ID_INTERNO,CODICE,FORNITORE,PREZZO,"
                           "SCONTOLIRE,COSTO,IMPFAB,SCONTOTESTO,IVA,PROVV,PROVSUB,CONFEZIONE,PESO,"
                           "PALLET,STRATI,COMP,TRASPORTO_PERC,PROVV_PESO_AGZ,PROVV_PESO_AGE,"
                           "CODPRO_LISTINO,LASTUPDATE) VALUES ('META',?1,?2,?3,?4,?5,?6,?7,?8,?9,"
                           "?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20)", -1, &ins, nullptr);
    if (!sel || !cerca || !agg || !ins) state.SkipWithError(sqlite3_errmsg(db));
    int aggiunti = 0, aggiornati = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM LISTINI_DETT WHERE ID_INTERNO='META'", nullptr, nullptr, nullptr);
        sqlite3_exec(db, (std::string(kRipristina) + "CAST(substr(CODICE,-1) AS INTEGER) % 2 = 0").c_str(),
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        aggiunti = aggiornati = 0;
        const double adesso = 46000.5;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        while (sqlite3_step(sel) == SQLITE_ROW) {
            for (int k = 1; k <= 2; ++k)
                sqlite3_bind_text(cerca, k, reinterpret_cast<const char*>(sqlite3_column_text(sel, k - 1)),
                                  -1, SQLITE_TRANSIENT);
            const bool trovato = sqlite3_step(cerca) == SQLITE_ROW;
            const sqlite3_int64 riga = trovato ? sqlite3_column_int64(cerca, 0) : 0;
            sqlite3_reset(cerca);
            sqlite3_stmt* w = trovato ? agg : ins;
            for (int k = 1; k <= 2; ++k)
                sqlite3_bind_text(w, k, reinterpret_cast<const char*>(sqlite3_column_text(sel, k - 1)),
                                  -1, SQLITE_TRANSIENT);
            for (int k = 0; k < 4; ++k) sqlite3_bind_double(w, 3 + k, sqlite3_column_double(sel, 4 + k));
            const std::string sconti = catena(sel);
            sqlite3_bind_text(w, 7, sconti.c_str(), -1, SQLITE_TRANSIENT);
            for (int k = 0; k < 11; ++k)
                sqlite3_bind_double(w, 8 + k, double(float(sqlite3_column_double(sel, 13 + k))));
            sqlite3_bind_text(w, 19, reinterpret_cast<const char*>(sqlite3_column_text(sel, 3)), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_double(w, 20, adesso);
            if (trovato) sqlite3_bind_int64(w, 21, riga);
            sqlite3_step(w);
            sqlite3_reset(w);
            ++(trovato ? aggiornati : aggiunti);
        }
        sqlite3_reset(sel);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["added"] = aggiunti;
    state.counters["updated"] = aggiornati;
    for (sqlite3_stmt* s : {sel, cerca, agg, ins}) sqlite3_finalize(s);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    copia();
    benchmark::RegisterBenchmark("BM_TrasferisciListino_Ours", ours, false)
        ->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark("BM_TrasferisciListino_Server", ours, true)
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("BM_TrasferisciListino_Raw", raw)
        ->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
