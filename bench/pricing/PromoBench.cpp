// The promotion check of a staged order of 1,000 rows against the archive's 200 promotions:
// the client's candidates on the order's date and the proposal list of every candidate (its
// product rules joined to the staged rows), beside raw SQLite running the same two queries
// over the attached scratch file and reading their rows. Then the analysis of the promotion
// whose zone rule reaches 2,000 clients and type and article rules 500 products (1,000,000
// CONFIG rows), beside raw SQLite writing the same rows as a developer would by hand.
#include "generator/ArchiveGenerator.h"
#include "generator/FillContext.h"
#include "generator/TableWriter.h"
#include "generator/BenchPrompter.h"

#include "pricing/promotions/FControlloPromozioniLogic.h"
#include "pricing/promotions/FStatPromoLogic.h"
#include "schema/ArchiveBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QTemporaryDir>

#include "generator/RawConnection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>

using namespace ordivo;

namespace {

// Every staged row gets its own product as long as the archive has more than 2,997 of them, since
// row i takes product i * 3; with fewer products the numbering wraps and products repeat.
constexpr int kRows = 1000;
constexpr char kClient[] = "C0000001";

// Members are initialised in the order they are declared, so dir has to stay above scratch, whose
// default value is a path inside it. The temporary directory is deleted with the object, so the
// object has to outlive every connection to the scratch file.
struct Setup {
    QTemporaryDir dir;
    QString main;
    QString scratch = dir.filePath("stampe.db");
    QDate today;
};

// The function-local static is built on the first call and then shared by the four benchmarks,
// whichever of them runs first. Each benchmark calls this before its timing loop, so filling the
// scratch file is never part of a measured pass.
const Setup& setup()
{
    static Setup s = [] {
        Setup made;
        const bench::GeneratedArchive a = bench::benchmarkArchive();
        made.main = a.path;
        made.today = a.today;
        // The counts come from the archive's own scale, and the loop below takes its numbers
        // modulo them, so the firm and product numbers stay in range for a small archive as well.
        const int firms = bench::ArchiveShape::scaled(a.scale).firms;
        const int products = bench::ArchiveShape::scaled(a.scale).products;
        schema::createScratchDatabase(made.scratch);
        db::Database scratch = db::Database::open(made.scratch);
        // One transaction holds all the inserts; without it each row would be committed on its
        // own, which is much slower in SQLite.
        scratch.beginTrans();
        for (int i = 0; i < kRows; ++i) {
            // For i = 11 this gives product 33: RIGA 12, description "Articolo 34", line "Linea 4"
            // (1 + 33 % 30) and quantity 12.
            const int product = i * 3 % products;
            // ID_KEY is 1 on every row and must agree with the 1 passed to
            // CaricaArticoliPromozione and with ID_KEY=1 in kProposals. PROMO_FLAG_STATO is 0
            // because kProposals takes only rows whose flag is 0 or null.
            scratch.execute(
                "INSERT INTO DETT_ORD (ID_KEY, RIGA, DITTA, CODPRO, DESCR, LINEA, DATA, QTA, "
                "CONFEZIONE, PROMO_FLAG_STATO) VALUES (1, ?, ?, ?, ?, ?, ?, ?, 1, 0)",
                db::ExecuteMode::FailOnError,
                {i + 1, QString::fromStdString(bench::firmCode(product % firms)),
                 QString::fromStdString(bench::productCode(product)),
                 QString("Articolo %1").arg(product + 1), QString("Linea %1").arg(1 + product % 30),
                 QDateTime(made.today, QTime(0, 0), Qt::UTC), 1 + i % 50});
        }
        scratch.commitTrans();
        return made;
    }();
    return s;
}

// A pass reads the client, then its candidates, then one proposal list per candidate, all on a
// connection opened before the timing.
void BM_ControllaPromozioni_Ours(benchmark::State& state)
{
    const Setup& s = setup();
    db::Database main = db::Database::open(s.main);
    int candidates = 0, entries = 0;
    for (auto _ : state) {
        // As the scan does: the staged rows' file stays attached for the whole check.
        const pricing::TieniRigheStaged tieni(main, s.scratch);
        const std::optional<pricing::ClientePromo> c = pricing::LeggiCliente(main, kClient, 0);
        // The loop may be left early only because the error is reported first; Google Benchmark
        // aborts when a range-for over the state ends early without one.
        if (!c) {
            state.SkipWithError("no client");
            break;
        }
        const std::vector<pricing::Candidato> promos =
            pricing::CandidatiPromozioni(main, *c, s.today);
        candidates = int(promos.size());
        // Both figures start again on every pass, so the counters show one pass and not a sum over
        // the iterations.
        entries = 0;
        for (const pricing::Candidato& p : promos)
            entries += int(pricing::CaricaArticoliPromozione(main, s.scratch, 1, p, s.today)
                               .voci.size());
    }
    // With no candidate the proposal step would have nothing to do and the time would say little,
    // so the run is marked as failed.
    if (candidates == 0) state.SkipWithError("no candidate");
    state.counters["candidates"] = candidates;
    state.counters["entries"] = entries;
}

constexpr const char* kCandidates =
    "SELECT DISTINCT PD.* FROM PROMO_DEFINIZIONI PD JOIN PROMO_CLIENTI PRC "
    "ON PD.CODICE=PRC.CODICE_PROMO WHERE PD.SI_DATA_FINE>=?1 AND ("
    "(PRC.TIPO_REGOLA='D' AND PRC.COD1=?2 AND PRC.COD2='0') OR "
    "(PRC.TIPO_REGOLA='-' AND PRC.COD1=?2) OR (PRC.TIPO_REGOLA='C' AND PRC.COD1=?3) OR "
    "(PRC.TIPO_REGOLA='I' AND PRC.COD1=?4) OR (PRC.TIPO_REGOLA='Z' AND PRC.COD1=?5) OR "
    "PRC.TIPO_REGOLA='*')";
// A staged row matched by several rules comes back once per rule. INSTR on '-TLD*' ranks them
// within a product: '-' gives 1, T 2, L 3, D 4 and '*' 5, so a rule on the exact article precedes
// one on its line. The s. prefix needs the scratch file attached under that name.
constexpr const char* kProposals =
    "SELECT PRP.TIPO_REGOLA,PRP.IDREC,PRP.SC1,PRP.SC2,PRP.SC3,PRP.SC1_EXTRA,PRP.SC2_EXTRA,"
    "PRP.SC3_EXTRA,PRP.SC_MERCE_BASE,PRP.SC_MERCE_OMAGGI,PRP.SC_MERCE_PERC,"
    "PRP.SC_MERCE_PERC_MIN,PRP.SC_MERCE_VAL,PRP.SC_MERCE_VAL_MIN,PRP.P_NETTO,PRP.P_NETTO_QTAMIN,"
    "DP.CODPRO,DP.DESCR,DP.DITTA,DP.DATCONS,DP.RIGA FROM "
    "(SELECT * FROM PROMO_PRODOTTI WHERE CODICE_PROMO=?1) PRP JOIN "
    "(SELECT RIGA,DITTA,CODPRO,DESCR,DATCONS,COD_TIPO,LINEA FROM s.DETT_ORD WHERE ID_KEY=1 "
    "AND (PROMO_FLAG_STATO=0 OR PROMO_FLAG_STATO IS NULL)) DP ON ("
    "(PRP.TIPO_REGOLA='-' AND PRP.COD1=DP.DITTA AND PRP.COD2=DP.CODPRO) OR "
    "(PRP.TIPO_REGOLA='T' AND PRP.COD1=DP.COD_TIPO) OR (PRP.TIPO_REGOLA='L' AND "
    "PRP.COD1=DP.LINEA) OR (PRP.TIPO_REGOLA='D' AND PRP.COD1=DP.DITTA) OR "
    "(PRP.TIPO_REGOLA='*')) ORDER BY CODPRO,INSTR('-TLD*',TIPO_REGOLA),SC_MERCE_PERC_MIN DESC,"
    "SC_MERCE_VAL_MIN,P_NETTO_QTAMIN DESC,RIGA,IDREC";

// Adds to rows without clearing it, so that a caller can total several runs; the caller sets the
// starting value. Asking for each column as text makes SQLite produce the value, and the final
// reset leaves the statement ready to be bound and run again.
void readAll(sqlite3_stmt* st, int& rows)
{
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_reset(st);
}

void BM_ControllaPromozioni_Raw(benchmark::State& state)
{
    const Setup& s = setup();
    sqlite3* db = nullptr;
    sqlite3_open_v2(s.main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The attach has to come before the prepares, because kProposals names s.DETT_ORD and would
    // not compile without that schema.
    const std::string attach = "ATTACH DATABASE '" + s.scratch.toStdString() + "' AS s";
    sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt *client = nullptr, *candidates = nullptr, *proposals = nullptr;
    sqlite3_prepare_v2(db, "SELECT CODICE, RAGSOC, ZONA, CATEG, INSEGNA FROM CLIENTI "
                           "WHERE CODICE=?1", -1, &client, nullptr);
    sqlite3_prepare_v2(db, kCandidates, -1, &candidates, nullptr);
    sqlite3_prepare_v2(db, kProposals, -1, &proposals, nullptr);
    if (!client || !candidates || !proposals) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const double day = bench::jetDay(s.today);
    int found = 0, entries = 0;
    for (auto _ : state) {
        sqlite3_bind_text(client, 1, kClient, -1, SQLITE_STATIC);
        int n = 0;
        // The row count in n is not used; the client is read so that the pass covers the same
        // steps as the other side.
        readAll(client, n);
        sqlite3_bind_double(candidates, 1, day);
        sqlite3_bind_text(candidates, 2, kClient, -1, SQLITE_STATIC);
        for (int i = 3; i <= 5; ++i) sqlite3_bind_text(candidates, i, "", -1, SQLITE_STATIC);
        std::vector<std::string> codes;
        while (sqlite3_step(candidates) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(candidates); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(candidates, c));
            int code = 0;  // PD.* holds CODICE, not necessarily first
            while (code < sqlite3_column_count(candidates) &&
                   std::string_view(sqlite3_column_name(candidates, code)) != "CODICE")
                ++code;
            // The text pointer is valid only until the next step or reset, so the code is copied
            // into a string; a null code is left out.
            if (const unsigned char* text = sqlite3_column_text(candidates, code))
                codes.emplace_back(reinterpret_cast<const char*>(text));
        }
        sqlite3_reset(candidates);
        found = int(codes.size());
        entries = 0;
        for (const std::string& code : codes) {
            // SQLITE_TRANSIENT makes SQLite keep its own copy, because the binding stays on the
            // statement after codes is destroyed at the end of the pass.
            sqlite3_bind_text(proposals, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            readAll(proposals, entries);
        }
    }
    state.counters["candidates"] = found;
    state.counters["entries"] = entries;
    sqlite3_finalize(client);
    sqlite3_finalize(candidates);
    sqlite3_finalize(proposals);
    sqlite3_close(db);
}

// The analysed promotion's Sell In, shared with no other promotion.
pricing::PeriodiAnalisi periodoAnalisi(const QDate& today)
{
    // With today at 31 December 2024 the period runs from 27 November 2023 to 25 February 2024.
    // BM_PromoAnalisi_Raw repeats the offsets -400 and -310, so a change here has to be made there
    // too or the two sides analyse different promotions.
    pricing::PeriodiAnalisi p;
    p[0] = {true, today.addDays(-400), today.addDays(-310)};
    return p;
}

void BM_PromoAnalisi_Ours(benchmark::State& state)
{
    const Setup& s = setup();
    db::Database main = db::Database::open(s.main);
    bench::BenchPrompter prompter;
    int rows = 0;
    for (auto _ : state) {
        pricing::PeriodiAnalisi p = periodoAnalisi(s.today);
        QString chiave;  // never the last one's: analysed every time
        if (!pricing::PreparaDatiAnalisi(main, s.scratch, p, chiave, prompter,
                                         [](int) { return true; })) {
            state.SkipWithError("nothing analysed");
            break;
        }
    }
    // The rows are counted after the loop, through a separate connection to the scratch file, so
    // the count is not timed.
    db::Database scratch = db::Database::open(s.scratch);
    rows = scratch.openRecordset("SELECT COUNT(*) FROM CONFIG").value(0).toInt();
    state.counters["rows"] = rows;
}

// Turns an SQLite failure into an exception. The message is copied before sqlite3_free releases
// it, and a fixed text stands in when SQLite gives none.
void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string m = err ? err : "sqlite";
        sqlite3_free(err);
        throw std::runtime_error(m);
    }
}

// What a developer writes by hand for the rows the report reads: per promotion one insert of
// its (client, destination) pairs times its (product, rule) pairs, each side made once (a
// compound side is materialised; UNION ALL would run the product side again for every
// client), every product rule kind found through the index of its field.
constexpr const char* kRigheAnalisi =
    "INSERT INTO s.CONFIG (TESTO1, TESTO2, TESTO3, COD_PRO, COD_DITTA, ID_LONG) "
    "SELECT K.CODICE, K.DEST, ?1, X.CODICE, X.FORNITORE, X.IDREC FROM ("
    "SELECT C.CODICE, '0' AS DEST FROM CLIENTI C WHERE C.ZONA IN (SELECT COD1 FROM PROMO_CLIENTI "
    "WHERE CODICE_PROMO=?1 AND TIPO_REGOLA='Z') OR C.INSEGNA IN (SELECT COD1 FROM PROMO_CLIENTI "
    "WHERE CODICE_PROMO=?1 AND TIPO_REGOLA='I') OR C.CATEG IN (SELECT COD1 FROM PROMO_CLIENTI "
    "WHERE CODICE_PROMO=?1 AND TIPO_REGOLA='C') OR C.CODICE IN (SELECT COD1 FROM PROMO_CLIENTI "
    "WHERE CODICE_PROMO=?1 AND TIPO_REGOLA='-') OR EXISTS (SELECT 1 FROM PROMO_CLIENTI WHERE "
    "CODICE_PROMO=?1 AND TIPO_REGOLA='*') "
    "UNION SELECT D.CODCLI, CAST(D.NUM AS TEXT) FROM PROMO_CLIENTI R JOIN DESTINAZ D ON "
    "D.CODCLI=R.COD1 AND CAST(D.NUM AS TEXT)=R.COD2 JOIN CLIENTI C ON C.CODICE=D.CODCLI "
    "WHERE R.CODICE_PROMO=?1 AND R.TIPO_REGOLA='D') K, ("
    "SELECT P.CODICE, P.FORNITORE, R.IDREC FROM PROMO_PRODOTTI R JOIN PRODOTTI P ON "
    "P.FORNITORE=R.COD1 WHERE R.CODICE_PROMO=?1 AND R.TIPO_REGOLA='D' "
    "UNION SELECT P.CODICE, P.FORNITORE, R.IDREC FROM PROMO_PRODOTTI R JOIN PRODOTTI P ON "
    "P.LINEA=R.COD1 WHERE R.CODICE_PROMO=?1 AND R.TIPO_REGOLA='L' "
    "UNION SELECT P.CODICE, P.FORNITORE, R.IDREC FROM PROMO_PRODOTTI R JOIN PRODOTTI P ON "
    "P.COD_TIPO=R.COD1 WHERE R.CODICE_PROMO=?1 AND R.TIPO_REGOLA='T' "
    "UNION SELECT P.CODICE, P.FORNITORE, R.IDREC FROM PROMO_PRODOTTI R JOIN PRODOTTI P ON "
    "P.CODICE=R.COD2 AND P.FORNITORE=R.COD1 WHERE R.CODICE_PROMO=?1 AND R.TIPO_REGOLA='-' "
    "UNION SELECT P.CODICE, P.FORNITORE, R.IDREC FROM PROMO_PRODOTTI R, PRODOTTI P "
    "WHERE R.CODICE_PROMO=?1 AND R.TIPO_REGOLA='*') X";

void BM_PromoAnalisi_Raw(benchmark::State& state)
{
    const Setup& s = setup();
    sqlite3* db = nullptr;
    sqlite3_open_v2(s.main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "ATTACH DATABASE '" + s.scratch.toStdString() + "' AS s");
    const double ini = bench::jetDay(s.today.addDays(-400)), fine = bench::jetDay(s.today.addDays(-310));
    // Two periods overlap when each starts no later than the other ends. For a window from day 100
    // to day 190, a promotion from 180 to 250 is taken and one from 191 to 250 is not; both ends
    // count.
    const std::string sel = "SELECT CODICE FROM PROMO_DEFINIZIONI WHERE SI_DATA_INI<=" +
                            std::to_string(fine) + " AND SI_DATA_FINE>=" + std::to_string(ini);
    int rows = 0;
    sqlite3_stmt* righe = nullptr;
    try {
        if (sqlite3_prepare_v2(db, kRigheAnalisi, -1, &righe, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        for (auto _ : state) {
            const std::vector<std::string> codes = bench::rawTexts(db, sel);
            // CONFIG may still hold rows of an earlier pass or of BM_PromoAnalisi_Ours, which
            // fills the same file; left in place, they would be added to the count.
            exec(db, "DELETE FROM s.CONFIG");
            for (const std::string& p : codes) {
                sqlite3_bind_text(righe, 1, p.c_str(), -1, SQLITE_TRANSIENT);
                // An INSERT that returns no rows finishes in a single step, so any result other
                // than SQLITE_DONE is an error.
                if (sqlite3_step(righe) != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(db));
                // A statement that has been stepped must be reset before the next promotion's code
                // can be bound to it.
                sqlite3_reset(righe);
            }
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM s.CONFIG", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    } catch (const std::exception& e) {
        // The failure is reported on the benchmark and control goes on to the cleanup below. If
        // the prepare failed, righe is null, which sqlite3_finalize accepts. Finalizing comes
        // before closing because sqlite3_close refuses a connection that still has statements.
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = rows;
    sqlite3_finalize(righe);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_ControllaPromozioni_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControllaPromozioni_Raw)->Unit(benchmark::kMillisecond);
// Both analysis benchmarks are held to one iteration, so the library does not repeat the large
// insert to settle on a count.
BENCHMARK(BM_PromoAnalisi_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PromoAnalisi_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
