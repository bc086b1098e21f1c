// The document browser opened on one firm's orders of the current year on the generated
// archive (500,000 orders, some of several firms), default states, by date, standing on the
// last document with its totals and count, against raw SQLite reading the same last screen
// and the same SUM and COUNT. Beside it the list of every order (about 500,000), a page read
// far into it after the key of the row before it, against raw SQLite's keyset statement for the
// same page, and the list's first page as it opens.
#include "documents/browser/FVisDocLogic.h"
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"

#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

constexpr int kSchermata = 40;
const char kDitta[] = "F0001";

const bench::GeneratedArchive& archive() {
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

documents::StatoVisDoc stato() {
    documents::StatoVisDoc s;
    s.TipoDocumento = QStringLiteral("O");
    s.sel[documents::kSelDitta] = {true, true, QString::fromLatin1(kDitta),
                                   QStringLiteral("Ditta")};
    const auto [dal, al] = documents::DatePeriodo(archive().today.year(), std::nullopt);
    s.dataDal = dal;
    s.dataAl = al;
    s.anno = archive().today.year();
    s.valutaRiferimento = QStringLiteral("Euro");
    s.ColonnaOrdine = 2;
    return s;
}

void BM_BrowserOrders_Ours(benchmark::State& state) {
    db::Database db = db::Database::open(archive().path);
    int righe = 0;
    for (auto _ : state) {
        documents::StatoVisDoc s = stato();
        const QList<ui::GridColumn> colonne = documents::ColonneVisDoc(s);
        // Totals first: their count is the list's, which opens paged on it.
        const documents::TotaliVisDoc t = documents::LeggiTotaliVisDoc(db, s);
        benchmark::DoNotOptimize(t);
        righe = t.documenti;
        db::Recordset rs = db::openPagedDynaset(db, documents::QueryVisDoc(s, colonne), {},
                                                  t.documenti);
        db::RecordsetModel modello;
        modello.setRecordset(rs);
        // The grid stands on the last document: its screen is the last rows.
        modello.fetchTo(rs.recordCount() - 1);
        const int n = modello.rowCount();
        for (int r = std::max(0, n - kSchermata); r < n; ++r)
            for (const ui::GridColumn& c : colonne) {
                const int campo = rs.fieldIndex(c.field);
                if (campo >= 0) benchmark::DoNotOptimize(modello.data(modello.index(r, campo)));
            }
    }
    state.counters["rows"] = righe;
}
BENCHMARK(BM_BrowserOrders_Ours)->Unit(benchmark::kMillisecond);

void BM_BrowserOrders_Raw(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string condizione =
        " FROM VENDITE LEFT JOIN CLIENTI ON VENDITE.CODCLI=CLIENTI.CODICE WHERE "
        "VENDITE.TIPODEP<>'Offerta' AND (VENDITE.DITTA=?1 OR (VENDITE.DITTA='VARIE' AND "
        "EXISTS (SELECT * FROM DETT_ORD WHERE DETT_ORD.ID_KEY=VENDITE.ID_KEY AND "
        "DETT_ORD.DITTA=?1))) AND "
        "VENDITE.DATA>=?2 AND VENDITE.DATA<=?3 AND (VENDITE.STATO='P' OR VENDITE.STATO='A')";
    const std::string numero = "printf('%020d', CAST(VENDITE.NUMORD AS INTEGER)) || VENDITE.NUMORD";
    const std::string elenco = "SELECT VENDITE.*, CLIENTI.*, VENDITE.VALUTA AS DESCR_VALUTA" +
                               condizione + " ORDER BY VENDITE.DATA DESC, " + numero +
                               " DESC LIMIT " + std::to_string(kSchermata);
    const std::string totali =
        "SELECT SUM(VENDITE.IMPORTO_VAL), SUM(VENDITE.PROVLIRE_VAL), COUNT(*)" + condizione;
    const int anno = archive().today.year();
    int righe = 0;
    for (auto _ : state) {
        righe = bench::readListAndTotals(db, elenco, totali, [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 1, kDitta, -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 2, bench::jetDays(QDate(anno, 1, 1)));
            sqlite3_bind_double(st, 3, bench::jetDays(QDate(anno, 12, 31)));
        });
    }
    state.counters["rows"] = righe;
    sqlite3_close(db);
}
BENCHMARK(BM_BrowserOrders_Raw)->Unit(benchmark::kMillisecond);

// Every order of the archive: no firm, a period wider than the archive's.
const char kDal[] = "01/01/1900", kAl[] = "31/12/2099";

documents::StatoVisDoc tutti() {
    documents::StatoVisDoc s = stato();
    s.sel[documents::kSelDitta] = {};
    s.dataDal = QString::fromLatin1(kDal);
    s.dataAl = QString::fromLatin1(kAl);
    return s;
}

// The fields a grid of the list shows, as the list's screen reads them (raw SQLite reads
// every column as the engine gives it, as beside the list above).
std::vector<int> campiGriglia(const db::Recordset& rs, const QList<ui::GridColumn>& colonne) {
    std::vector<int> campi;
    for (const ui::GridColumn& c : colonne)
        if (const int f = rs.fieldIndex(c.field); f >= 0) campi.push_back(f);
    return campi;
}

constexpr int kPagina = 256;
// The page after row kProfondo - 1, which ends a page found by its place.
constexpr int kProfondo = 782 * kPagina;

void BM_BrowserFirstPage_Ours(benchmark::State& state) {
    db::Database db = db::Database::open(archive().path);
    documents::StatoVisDoc s = tutti();
    const QString sql = documents::QueryVisDoc(s, documents::ColonneVisDoc(s));
    const QList<ui::GridColumn> colonne = documents::ColonneVisDoc(s);
    for (auto _ : state) {
        db::Recordset rs = db::openPagedDynaset(db, sql, {}, std::nullopt, kPagina - 1);
        const std::vector<int> campi = campiGriglia(rs, colonne);
        for (int r = 0; r < kPagina && !rs.eof(); ++r, rs.moveNext())
            for (const int f : campi) benchmark::DoNotOptimize(rs.value(f));
    }
}
BENCHMARK(BM_BrowserFirstPage_Ours)->Unit(benchmark::kMillisecond);

// Each round reads the next page: the first by the key of the row found by its place, the
// others by the key of the last row the round before read.
void BM_BrowserDeepPage_Ours(benchmark::State& state) {
    db::Database db = db::Database::open(archive().path);
    documents::StatoVisDoc s = tutti();
    const QList<ui::GridColumn> colonne = documents::ColonneVisDoc(s);
    db::Recordset rs = db::openPagedDynaset(db, documents::QueryVisDoc(s, colonne));
    rs.setAbsolutePosition(kProfondo - 1);
    const std::vector<int> campi = campiGriglia(rs, colonne);
    // The row found by its place is read before the rounds, as raw SQLite's is: its page, read
    // by offset, gives the key the first round goes on from.
    for (const int f : campi) benchmark::DoNotOptimize(rs.value(f));
    state.counters["rows"] = rs.recordCount();
    for (auto _ : state) {
        for (int r = 0; r < kPagina; ++r) {
            rs.moveNext();
            if (rs.eof()) state.SkipWithError("the list ended");
            for (const int f : campi) benchmark::DoNotOptimize(rs.value(f));
        }
    }
}
BENCHMARK(BM_BrowserDeepPage_Ours)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_BrowserDeepPage_Raw(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string numero = "printf('%020d', CAST(VENDITE.NUMORD AS INTEGER)) || VENDITE.NUMORD";
    const std::string chiavi = "SELECT VENDITE.DATA, " + numero +
                               ", VENDITE.rowid, CLIENTI.rowid, VENDITE.*, CLIENTI.*, "
                               "VENDITE.VALUTA AS DESCR_VALUTA FROM VENDITE LEFT JOIN CLIENTI ON "
                               "VENDITE.CODCLI=CLIENTI.CODICE WHERE ";
    const std::string condizione = "VENDITE.TIPODEP<>'Offerta' AND VENDITE.DATA>=?7 AND "
                                   "VENDITE.DATA<=?8 AND (VENDITE.STATO='P' OR VENDITE.STATO='A')";
    const std::string ordine = " ORDER BY VENDITE.DATA DESC, " + numero +
                               " DESC, VENDITE.rowid, CLIENTI.rowid LIMIT ?5";
    const std::string inizio = chiavi + condizione + ordine + " OFFSET ?6";
    // The key's bound first: SQLite bounds the scan by the first it meets.
    const std::string dopo =
        chiavi + "VENDITE.DATA <= ?1 AND (VENDITE.DATA < ?1 OR (" + numero + " <= ?2 AND (" +
        numero + " < ?2 OR (VENDITE.rowid >= ?3 AND (VENDITE.rowid > ?3 OR CLIENTI.rowid > ?4)))))" +
        " AND " + condizione + ordine;
    double data = 0;
    std::string chiave;
    sqlite3_int64 vendita = 0, cliente = 0;
    auto ricorda = [&](sqlite3_stmt* st) {
        data = sqlite3_column_double(st, 0);
        chiave = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        vendita = sqlite3_column_int64(st, 2);
        cliente = sqlite3_column_int64(st, 3);
    };
    const double dal = bench::jetDays(QDate::fromString(kDal, "dd/MM/yyyy"));
    const double al = bench::jetDays(QDate::fromString(kAl, "dd/MM/yyyy"));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, inizio.c_str(), -1, &st, nullptr);
    sqlite3_bind_double(st, 7, dal);
    sqlite3_bind_double(st, 8, al);
    sqlite3_bind_int(st, 5, 1);
    sqlite3_bind_int(st, 6, kProfondo - 1);
    if (sqlite3_step(st) == SQLITE_ROW) ricorda(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, dopo.c_str(), -1, &st, nullptr);
    sqlite3_bind_double(st, 7, dal);
    sqlite3_bind_double(st, 8, al);
    for (auto _ : state) {
        sqlite3_bind_double(st, 1, data);
        sqlite3_bind_text(st, 2, chiave.c_str(), int(chiave.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 3, vendita);
        sqlite3_bind_int64(st, 4, cliente);
        sqlite3_bind_int(st, 5, kPagina);
        int righe = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 4; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_value(st, c));
            if (++righe == kPagina) ricorda(st);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_BrowserDeepPage_Raw)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
