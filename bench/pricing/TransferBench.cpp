// Loading the 200,000 rows of the list "GRANDE" into a list holding half of them ("Importa
// tutto", one transaction): the transfer as the manager runs it against the best hand plan on
// raw SQLite, an update of the rows found and an insert of the others, each one statement
// writing what the transfer writes. Each run starts from the half-full list, rebuilt outside
// the timing, on a copy of the benchmark archive. The same load on a server archive holding
// the copy's lists and products (copied in through the layer once for the run, its figures
// gathered) against the same plan on raw libpq. Each side labels its run with a digest of the
// list it wrote: equal digests, equal rows.
#include "generator/ArchiveGenerator.h"
#include "generator/BenchPrompter.h"
#include "generator/RawConnection.h"
#include "generator/RawServer.h"

#include "pricing/pricelists/TrasferisciListino.h"
#include "schema/ArchiveBuilder.h"
#include "support/PgServer.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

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

// The moment both sides write as LASTUPDATE, so their rows can be compared whole.
constexpr double kAdesso = 46000.5;

// A digest of every field of the destination's rows, in key order: equal on both sides when
// they wrote the same.
std::string contenuto(const QString& percorso) {
    sqlite3* db = bench::openRawAsTheLayer(percorso, SQLITE_OPEN_READONLY);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM LISTINI_DETT WHERE ID_INTERNO='META' "
                           "ORDER BY FORNITORE, CODICE", -1, &s, nullptr);
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    const auto mescola = [&](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    while (s && sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const int tipo = sqlite3_column_type(s, c);
            mescola(&tipo, sizeof tipo);
            if (tipo == SQLITE_FLOAT || tipo == SQLITE_INTEGER) {
                const double v = sqlite3_column_double(s, c);
                mescola(&v, sizeof v);
            } else if (tipo != SQLITE_NULL) {
                mescola(sqlite3_column_blob(s, c), size_t(sqlite3_column_bytes(s, c)));
            }
        }
    sqlite3_finalize(s);
    sqlite3_close(db);
    char out[32];
    std::snprintf(out, sizeof out, "contents %016llx", static_cast<unsigned long long>(h));
    return out;
}

// The same digest on the server: every field but the row identity, in key order.
std::string contenutoRemoto(const bench::RawServer& server) {
    return "contents " + server.exec(
        "SELECT md5(string_agg((to_jsonb(d) - 'jet_rowid')::text, '|' ORDER BY fornitore, "
        "codice)) FROM listini_dett d WHERE id_interno = 'META'").substr(0, 16);
}

// The destination back to every other row of the source, through the layer.
void ripristina(db::Database& db, bool server) {
    db.execute("DELETE FROM LISTINI_DETT WHERE ID_INTERNO='META'");
    db.execute(QLatin1String(kRipristina) + "Val(Right(CODICE,1)) MOD 2 = 0");
    // The server keeps the rows the rebuild deleted until its cleaner takes them away, at a
    // time of its own: each run would meet more of them in the indexes than the last. Cleaned
    // here, every run starts where the file's does.
    if (server) db::Database::compact(remoto(), QString());
}

}  // namespace

// Apart, so a profiler can collect the timed call only (callgrind
// --toggle-collect=*profiledTrasferisci*).
[[gnu::noinline]] pricing::EsitoTrasferimento profiledTrasferisciOurs(
    db::Database& db, const pricing::ListinoCorrente& corrente, ui::Prompter& prompter) {
    db::Recordset sorgente = db.openRecordset("SELECT * FROM LISTINI WHERE ID_INTERNO='GRANDE'",
                                              db::RecordsetType::Snapshot);
    return pricing::TrasferisciListino(db, db, sorgente, corrente, pricing::ImportaTutto,
                                       QStringLiteral("TRUE"), prompter);
}

namespace {

// On the file archive, or on the server's.
void ours(benchmark::State& state, bool server) {
    db::Database db = db::Database::open(server ? remoto() : copia());
    bench::BenchPrompter si;  // Yes to the confirmation, OK to the summary
    const vb::PinnedClock orologio(QDateTime(QDate(1899, 12, 30).addDays(int(kAdesso)), QTime(12, 0)));
    const pricing::ListinoCorrente meta{QStringLiteral("META"), QStringLiteral("Euro"), {}, {}};
    pricing::EsitoTrasferimento e;
    for (auto _ : state) {
        state.PauseTiming();
        ripristina(db, server);
        state.ResumeTiming();
        e = profiledTrasferisciOurs(db, meta, si);
    }
    state.counters["added"] = e.aggiunti;
    state.counters["updated"] = e.aggiornati;
    state.SetLabel(server ? contenutoRemoto(bench::RawServer(remoto())) : contenuto(copia()));
}

// The value through a single, as the layer writes every figure read with LeggiValoreNumerico.
void singolo(sqlite3_context* ctx, int, sqlite3_value** v) {
    sqlite3_result_double(ctx, double(float(sqlite3_value_double(v[0]))));
}

// SCONTOTESTO from the five discounts: each single at its shortest, the comma as decimal sign.
void catena(sqlite3_context* ctx, int n, sqlite3_value** v) {
    char out[5 * 48];
    char* p = out;
    for (int i = 0; i < n; ++i) {
        if (i > 0) *p++ = '+';
        char* inizio = p;
        p = std::to_chars(p, out + sizeof out, float(sqlite3_value_double(v[i])),
                          std::chars_format::fixed).ptr;
        std::replace(inizio, p, '.', ',');
    }
    sqlite3_result_text(ctx, out, int(p - out), SQLITE_TRANSIENT);
}

// The copied fields of a source row s, as the transfer writes them: Null figures as 0, a Null
// code as the empty text.
constexpr char kValori[] =
    "coalesce(s.PREZZO,0), coalesce(s.SCONTOLIRE,0), coalesce(s.COSTO,0), coalesce(s.IMPFAB,0), "
    "catena(f32(coalesce(s.SCONTO,0)), f32(coalesce(s.SC2,0)), f32(coalesce(s.SC3,0)), "
    "f32(coalesce(s.SC4,0)), f32(coalesce(s.SC5,0))), f32(coalesce(s.IVA,0)), "
    "f32(coalesce(s.PROVV,0)), f32(coalesce(s.PROVSUB,0)), f32(coalesce(s.CONFEZIONE,0)), "
    "f32(coalesce(s.PESO,0)), f32(coalesce(s.PALLET,0)), f32(coalesce(s.STRATI,0)), "
    "f32(coalesce(s.COMP,0)), f32(coalesce(s.TRASPORTO_PERC,0)), f32(coalesce(s.PROVV_PESO_AGZ,0)), "
    "f32(coalesce(s.PROVV_PESO_AGE,0)), coalesce(s.CODPRO_LISTINO, ''), ?1";
constexpr char kCampi[] =
    "prezzo, scontolire, costo, impfab, scontotesto, iva, provv, provsub, confezione, peso, "
    "pallet, strati, comp, trasporto_perc, provv_peso_agz, provv_peso_age, codpro_listino, "
    "lastupdate";
// The source rows (those of the list whose product exists) and their rows in the
// destination, in words both engines take.
constexpr char kSorgente[] =
    " FROM listini_dett s JOIN prodotti p ON p.codice = s.codice AND p.fornitore = s.fornitore "
    "WHERE s.id_interno = 'GRANDE'";
constexpr char kNellaMeta[] =
    "d.id_interno = 'META' AND d.fornitore = s.fornitore AND d.codice = s.codice";

// The update of the rows found and the insert of the others, from valori.
std::pair<std::string, std::string> istruzioni(const char* valori) {
    return {std::string("UPDATE listini_dett AS d SET (") + kCampi + ") = (" + valori +
                ") FROM (SELECT s.*" + kSorgente + ") AS s WHERE " + kNellaMeta,
            std::string("INSERT INTO listini_dett (id_interno, codice, fornitore, ") + kCampi +
                ") SELECT 'META', s.codice, s.fornitore, " + valori + kSorgente +
                " AND NOT EXISTS (SELECT 1 FROM listini_dett d WHERE " + kNellaMeta + ")"};
}

}  // namespace

// The timed part of the floor, apart for a profiler as the other side's: the engine's message
// of a statement that failed, empty when both ran.
[[gnu::noinline]] std::string profiledTrasferisciRaw(sqlite3* db, sqlite3_stmt* aggiorna,
                                                     sqlite3_stmt* aggiungi, int& aggiornati,
                                                     int& aggiunti) {
    std::string errore;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* s : {aggiorna, aggiungi}) {
        sqlite3_bind_double(s, 1, kAdesso);
        if (sqlite3_step(s) != SQLITE_DONE && errore.empty()) errore = sqlite3_errmsg(db);
        sqlite3_reset(s);
        (s == aggiorna ? aggiornati : aggiunti) = sqlite3_changes(db);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return errore;
}

namespace {

// The same transfer set by set: the rows found updated from their source rows in one
// statement, the others inserted in another, in one transaction.
void raw(benchmark::State& state) {
    sqlite3* db = bench::openRawAsTheLayer(copia());
    const int deterministica = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "f32", 1, deterministica, nullptr, singolo, nullptr, nullptr);
    sqlite3_create_function(db, "catena", 5, deterministica, nullptr, catena, nullptr, nullptr);
    const auto [aggiorna, aggiungi] = istruzioni(kValori);
    sqlite3_stmt *agg = nullptr, *ins = nullptr;
    sqlite3_prepare_v2(db, aggiorna.c_str(), -1, &agg, nullptr);
    sqlite3_prepare_v2(db, aggiungi.c_str(), -1, &ins, nullptr);
    if (!agg || !ins) state.SkipWithError(sqlite3_errmsg(db));
    int aggiunti = 0, aggiornati = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM LISTINI_DETT WHERE ID_INTERNO='META'", nullptr, nullptr, nullptr);
        sqlite3_exec(db, (std::string(kRipristina) + "CAST(substr(CODICE,-1) AS INTEGER) % 2 = 0").c_str(),
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        if (const std::string errore = profiledTrasferisciRaw(db, agg, ins, aggiornati, aggiunti);
            !errore.empty())
            state.SkipWithError(errore.c_str());
    }
    state.counters["added"] = aggiunti;
    state.counters["updated"] = aggiornati;
    for (sqlite3_stmt* s : {agg, ins}) sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetLabel(contenuto(copia()));
}

// The copied fields of a source row s on the server, as the layer stores them there.
constexpr char kValoriRemoti[] =
    "coalesce(s.prezzo,0), coalesce(s.scontolire,0), coalesce(s.costo,0), coalesce(s.impfab,0), "
    "concat_ws('+', replace(coalesce(s.sconto,0)::real::text, '.', ','), "
    "replace(coalesce(s.sc2,0)::real::text, '.', ','), replace(coalesce(s.sc3,0)::real::text, "
    "'.', ','), replace(coalesce(s.sc4,0)::real::text, '.', ','), "
    "replace(coalesce(s.sc5,0)::real::text, '.', ',')), coalesce(s.iva,0)::real, "
    "coalesce(s.provv,0)::real, coalesce(s.provsub,0)::real, coalesce(s.confezione,0)::real, "
    "coalesce(s.peso,0)::real, coalesce(s.pallet,0)::real, coalesce(s.strati,0)::real, "
    "coalesce(s.comp,0)::real, coalesce(s.trasporto_perc,0)::real, "
    "coalesce(s.provv_peso_agz,0)::real, coalesce(s.provv_peso_age,0)::real, "
    "coalesce(s.codpro_listino, ''), $1::float8";
// The same transfer on the server archive, set by set in one transaction.
void rawServer(benchmark::State& state) {
    db::Database db = db::Database::open(remoto());
    const bench::RawServer server(remoto());
    const auto [aggiorna, aggiungi] = istruzioni(kValoriRemoti);
    const std::string adesso = std::to_string(kAdesso);
    int aggiunti = 0, aggiornati = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ripristina(db, true);
        state.ResumeTiming();
        server.exec("BEGIN");
        aggiornati = std::stoi(server.exec(aggiorna, {adesso.c_str()}));
        aggiunti = std::stoi(server.exec(aggiungi, {adesso.c_str()}));
        server.exec("COMMIT");
    }
    state.counters["added"] = aggiunti;
    state.counters["updated"] = aggiornati;
    state.SetLabel(contenutoRemoto(server));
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
    benchmark::RegisterBenchmark("BM_TrasferisciListino_RawServer", rawServer)
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
