// "Ordini in consegna" for one firm and one delivery period on the generated archive (1,000,000
// order rows), rendered from its shipped layout, against raw SQLite selecting and reading the
// same rows through the firm and delivery-date index.
#include "statistics/campaigns/FBudgetLogic.h"
#include "statistics/orderreports/PrNoVendLogic.h"
#include "statistics/orderreports/RivisiteLogic.h"
#include "statistics/products/FStatisticaProdLogicStampa.h"
#include "statistics/sales/RaffrOFLogic.h"
#include "statistics/sales/RaffrprodLogic.h"
#include "statistics/sales/Statve02Logic.h"
#include "statistics/textile/FTess_St_CampLogic.h"
#include "generator/BenchPrompter.h"
#include "generator/ArchiveGenerator.h"
#include "generator/FillContext.h"
#include "generator/RawConnection.h"
#include "generator/ScratchBench.h"

#include "platform/report/LanguageEvaluator.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportRenderer.h"

#include "reports/FpreviewReportLogic.h"

#include "common/ProgramState.h"
#include "schema/ArchiveBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "GuiBenchMain.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

using namespace ordivo;

namespace {

// Kept as a static array because the raw benchmark binds it with SQLITE_STATIC, which makes SQLite
// read the bytes in place while the statement runs. The same code feeds the firm filter of the
// report's selection.
const char kDitta[] = "F0001";

// Fetched once, on the first call, and shared by reference. Every benchmark below takes both the
// file path and the reference day from it, so each pair compares the same rows over the same
// dates.
const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

QDate dal() { return archive().today.addDays(-90); }
QDate al() { return archive().today; }

// Builds the selection formula through the program's own print logic instead of writing it by
// hand. Entry 1 of the periods is the one switched on, with its dates passed as dd/MM/yyyy text,
// and the firm is given as a list entry holding the same code twice. The raw query has to keep
// equivalent conditions for the two timings to be comparable.
QString selezione()
{
    statistics::SceltaStatve02 s;
    s.periodi = statistics::PeriodiStatve02(archive().today);
    s.periodi[1].selezionato = true;
    s.periodi[1].inizio = dal().toString("dd/MM/yyyy");
    s.periodi[1].fine = al().toString("dd/MM/yyyy");
    s.ditta = {QStringLiteral("Ditta"), true, statistics::VoceLista{kDitta, kDitta}};
    s.valuta = QStringLiteral("Euro");
    return statistics::StampaStatve02(s).selezione;
}

// Reads the shipped layout and then replaces its selection formula with the one for this firm and
// period. ORDIVO_SOURCE_DIR is joined to the path at compile time, so the benchmark needs the
// source tree at that place when it runs.
report::Layout layout()
{
    report::Layout l =
        report::readLayoutFile(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/StatVe02.rpt"));
    l.selectionFormula = selezione();
    return l;
}

// The layout is parsed and the database opened before the loop, so neither is timed. ReportData is
// built anew on each pass, which makes every pass load its rows and render them instead of reusing
// the rows of the pass before.
void BM_StatVe02_Ours(benchmark::State& state)
{
    const report::Layout l = layout();
    report::LanguageEvaluator eval;
    db::Database db = db::Database::open(archive().path);
    int righe = 0;
    for (auto _ : state) {
        report::ReportData data(l, eval);
        data.load(db);
        righe = data.rowCount();
        benchmark::DoNotOptimize(report::renderReport(l, data, db));
    }
    state.counters["rows"] = righe;
}
BENCHMARK(BM_StatVe02_Ours)->Unit(benchmark::kMillisecond);

void BM_StatVe02_Raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The left joins keep an order whose client or firm record is absent, with a NULL name. The
    // conditions on STATO and on QTA against LIB2 drop a row when a compared value is NULL. With
    // QTA 10 and LIB2 4 the row is kept, with 10 and 10 it is dropped. The final order puts the
    // rows of one order together, sorted by delivery date.
    const std::string sql =
        "SELECT V.ID_KEY, V.NUMORD, V.DATA, C.RAGSOC, F.RAGSOC, D.CODPRO, D.DESCR, D.UNM, D.QTA, "
        "D.LIB2, D.DATCONS, D.IMPORTO FROM DETT_ORD D JOIN VENDITE V ON V.ID_KEY = D.ID_KEY "
        "LEFT JOIN CLIENTI C ON C.CODICE = V.CODCLI LEFT JOIN FORNIT F ON F.COD = V.DITTA "
        "WHERE D.DITTA = ?1 AND D.DATCONS >= ?2 AND D.DATCONS <= ?3 AND V.TIPODEP = 'Ordine' "
        "AND V.STATO <> 'C' AND D.QTA > D.LIB2 ORDER BY V.ID_KEY, D.DATCONS";
    int righe = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kDitta, -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 2, bench::jetDays(dal()));
        sqlite3_bind_double(st, 3, bench::jetDays(al()));
        righe = 0;
        double totale = 0;
        // All 12 columns are read as text to match a report that prints them, and column 11, the
        // amount, is read once more as a number for the total. DoNotOptimize keeps the compiler
        // from discarding reads whose results are not used.
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 12; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            totale += sqlite3_column_double(st, 11);
            ++righe;
        }
        benchmark::DoNotOptimize(totale);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    state.counters["rows"] = righe;
}
BENCHMARK(BM_StatVe02_Raw)->Unit(benchmark::kMillisecond);

// "Raffronto ordini/fatture" gathering a year of orders not invoiced, orders with their invoices
// and invoices without orders into the scratch FILTRODOC, against raw SQLite running the same
// statements on the same files.
QDate inizioAnno() { return archive().today.addDays(-365); }

const QString& fileStampe() { return bench::scratchFile(); }

// The archive opened for writing with the scratch file attached as "s".
sqlite3* apriConStampe() { return bench::openRawWithScratch(archive().path); }

double righeDi(sqlite3* db, const char* tabella) { return bench::rawRowCount(db, tabella); }

// Runs the statements once per iteration, then counts the table's rows and closes db.
void eseguiRipetuto(benchmark::State& state, sqlite3* db, const std::string& sql,
                    const char* tabella)
{
    // The connection passes to this helper, which closes it, so a caller must not use db
    // afterwards. The statements run again on each iteration and so must begin by emptying their
    // target table, or the rows would pile up and the final count would grow with the number of
    // iterations.
    bench::runRawRepeated(state, db, sql);
    // Counted after the timed loop, on the rows the last pass left behind, and before the
    // connection is closed.
    state.counters["rows"] = righeDi(db, tabella);
    sqlite3_close(db);
}

void BM_CaricaFiltroDoc_Ours(benchmark::State& state)
{
    // The two dates in dal and in al are set alike, so both ranges span the same year. The raw
    // statements likewise apply one pair of bounds to order dates and invoice dates.
    statistics::SceltaRaffrOF s;
    s.dal = {inizioAnno(), inizioAnno()};
    s.al = {archive().today, archive().today};
    db::Database db = db::Database::open(archive().path);
    bench::BenchPrompter prompter;
    for (auto _ : state) {
        QString chiave;
        // This flag is global program state. It is put back to false, and a new empty key is
        // passed, before each call, so that every pass starts from the same state and does not
        // depend on what the previous one left.
        common::FiltroDocRaffronto = false;
        benchmark::DoNotOptimize(
            statistics::CaricaDatiinFiltroDoc(db, fileStampe(), s, chiave, prompter));
    }
    // The rows are counted through a separate connection to the scratch file, opened after the
    // loop so that neither the opening nor the count is timed.
    db::Database scratch = db::Database::open(fileStampe());
    state.counters["rows"] =
        scratch.openRecordset("SELECT COUNT(*) FROM FILTRODOC", db::RecordsetType::Snapshot)
            .value(0)
            .toDouble();
}
BENCHMARK(BM_CaricaFiltroDoc_Ours)->Unit(benchmark::kMillisecond);

void BM_CaricaFiltroDoc_Raw(benchmark::State& state)
{
    sqlite3* db = apriConStampe();
    // The bounds are written into the SQL as numbers with six decimals, for example 45000.000000,
    // since eseguiRipetuto runs plain text and has no parameters to bind.
    const std::string ini = std::to_string(bench::jetDays(inizioAnno()));
    const std::string fine = std::to_string(bench::jetDays(archive().today));
    const std::string ordini = " AND V.DATA >= " + ini + " AND V.DATA <= " + fine + " ";
    const std::string fatture = " AND F.DATA >= " + ini + " AND F.DATA <= " + fine + " ";
    // Ties an invoice row to its order by order date, client and order number, plus the firm. An
    // order whose firm is 'VARIE' accepts invoice rows of any firm, while an order for F0001
    // accepts just those of F0001. The same text serves all three inserts, so what counts as
    // linked is the same in each.
    const std::string legame =
        " ON V.DATA = F.DATORD AND V.CODCLI = F.CODCLI AND V.NUMORD = F.NUMORD "
        "AND (V.DITTA = 'VARIE' OR V.DITTA = F.DITTA) ";
    // One group per order and invoice pair. The order's agent and firm are not part of the group,
    // which is why the selects take them through MAX.
    const std::string gruppo = " GROUP BY V.CODCLI, V.NUMORD, V.DATA, F.NUMFAT, F.DATA";
    // The first insert keeps orders for which the left join found no invoice row. It cannot carry
    // the invoice date range, because F.DATA is NULL there and the comparison would drop every
    // row. The second sums the linked invoice rows, converted with the order's FATTCONV. The third
    // turns the join round and keeps invoice rows without an order, converted with the invoice's
    // FATTCONV. It leaves CODAGE unset, so the closing update takes the agent from the invoice
    // header and must come last.
    const std::string sql =
        "DELETE FROM s.FILTRODOC;"
        "INSERT INTO s.FILTRODOC (CODCLI, NUMORD, DATAORD, CODAGE, CODDITTA, NUMFAT, DATAFAT, "
        "IMPFAT, PROVVFAT, PREMIOFAT) SELECT V.CODCLI, V.NUMORD, V.DATA, MAX(V.CODAGE), "
        "MAX(V.DITTA), F.NUMFAT, F.DATA, 0, 0, 0 FROM VENDITE V LEFT JOIN DETT_FAT F" + legame +
        "WHERE F.DATA IS NULL AND V.TIPODEP = 'Ordine'" + ordini + gruppo + ";"
        "INSERT INTO s.FILTRODOC (CODCLI, NUMORD, DATAORD, CODAGE, CODDITTA, NUMFAT, DATAFAT, "
        "IMPFAT, PROVVFAT, PREMIOFAT) SELECT V.CODCLI, V.NUMORD, V.DATA, MAX(V.CODAGE), "
        "MAX(V.DITTA), F.NUMFAT, F.DATA, SUM(F.NETTOXSTAT * V.FATTCONV), "
        "SUM(F.IMPPAGE * V.FATTCONV), SUM(F.PREMIOAGE * V.FATTCONV) FROM VENDITE V "
        "JOIN DETT_FAT F" + legame + "WHERE V.TIPODEP = 'Ordine'" + ordini + fatture + gruppo + ";"
        "INSERT INTO s.FILTRODOC (CODCLI, NUMFAT, DATAFAT, CODDITTA, NUMORD, IMPFAT, PROVVFAT, "
        "PREMIOFAT) SELECT F.CODCLI, F.NUMFAT, F.DATA, F.DITTA, V.NUMORD, "
        "SUM(F.NETTOXSTAT * T.FATTCONV), SUM(F.IMPPAGE * T.FATTCONV), "
        "SUM(F.PREMIOAGE * T.FATTCONV) FROM (DETT_FAT F JOIN FATTURE T ON F.NUMFAT = T.NUMFAT "
        "AND F.CODCLI = T.CODCLI AND F.DATA = T.DATA AND (T.CODDITTA = 'VARIE' OR "
        "F.DITTA = T.CODDITTA)) LEFT JOIN VENDITE V" + legame + "WHERE V.NUMORD IS NULL" +
        fatture + " GROUP BY F.CODCLI, F.NUMFAT, F.DATA, F.DITTA, V.NUMORD;"
        "UPDATE s.FILTRODOC AS D SET CODAGE = T.CODAGE FROM FATTURE T WHERE D.CODCLI = T.CODCLI "
        "AND D.NUMFAT = T.NUMFAT AND D.DATAFAT = T.DATA AND D.CODAGE IS NULL;";
    eseguiRipetuto(state, db, sql, "s.FILTRODOC");
}
BENCHMARK(BM_CaricaFiltroDoc_Raw)->Unit(benchmark::kMillisecond);

// "Raffronto per prodotto" extracting one year with no filter row (the generator's 1,000,000
// order rows and 1,000,000 invoice rows) into the scratch APPO1, merge included, against raw
// SQLite running the same grouped inserts and merge on the attached scratch file.
void BM_RaffrProd_Ours(benchmark::State& state)
{
    statistics::SceltaRaffrprod s;
    // The period object comes from the program's own defaults for today, and then both dates are
    // overwritten with the benchmark's year as dd/MM/yyyy text.
    s.periodo = statistics::PeriodoRaffrprod(archive().today);
    s.periodo.inizio = inizioAnno().toString("dd/MM/yyyy");
    s.periodo.fine = archive().today.toString("dd/MM/yyyy");
    db::Database db = db::Database::open(archive().path);
    for (auto _ : state) {
        QString chiave;
        // The callback does nothing, so no progress display is counted in the timing. The key is a
        // new empty string on each pass, so no pass receives the key of an earlier one.
        benchmark::DoNotOptimize(statistics::EstraiRaffronto(db, fileStampe(), s, chiave,
                                                             [](int, const QString&) {}));
    }
    db::Database scratch = db::Database::open(fileStampe());
    state.counters["rows"] =
        scratch.openRecordset("SELECT COUNT(*) FROM APPO1", db::RecordsetType::Snapshot)
            .value(0)
            .toDouble();
}
BENCHMARK(BM_RaffrProd_Ours)->Unit(benchmark::kMillisecond);

// Builds the insert for one side of the comparison, orders or invoices. The key expressions are
// used both as selected values and as the grouping, in the same order as the seven key columns of
// the insert, and colonne must name the quantity column and then the value column. "WHERE 1" lets
// condizione and periodo each begin with AND, or be empty.
std::string lato(const char* righe, const char* testate, const char* tipo, const char* colonne,
                 const std::string& periodo, const char* condizione)
{
    // NULL key parts become '' so that a missing season or line groups together with an empty one.
    // The merge later groups both sides on these stored values, so the two sides must write them
    // in the same form.
    const std::string chiave =
        "IFNULL(D.DITTA,''), IFNULL(D.CODCLI,''), IFNULL(D.CODPRO,''), IFNULL(T.CODAGE,''), "
        "IFNULL(T.STAGIONE,''), IFNULL(D.LINEA,''), IFNULL(D.COD_TIPO,'')";
    return std::string("INSERT INTO s.APPO1 (DITTA, CODCLI, CODPRO, CODAGE, STAGIONE, LINEA, "
                       "COD_TIPO, TIPODOC, ") + colonne + ") SELECT " + chiave + ", '" + tipo +
           "', IFNULL(SUM(D.QTA*D.CONFEZIONE),0), IFNULL(SUM(D.NETTOXSTAT*T.FATTCONV),0) FROM " +
           righe + " D JOIN " + testate + " T ON D.ID_KEY = T.ID_KEY WHERE 1 " + condizione +
           periodo + " GROUP BY " + chiave + ";";
}

void BM_RaffrProd_Raw(benchmark::State& state)
{
    sqlite3* db = apriConStampe();
    const std::string periodo = " AND D.DATA >= " + std::to_string(bench::jetDays(inizioAnno())) +
                                " AND D.DATA <= " + std::to_string(bench::jetDays(archive().today));
    const std::string chiave = "DITTA, CODCLI, CODPRO, CODAGE, STAGIONE, LINEA, COD_TIPO";
    // Each side is first inserted under its own mark, 'O' or 'F', with the other side's figures
    // left out. The merge then sums the two under the temporary mark 'M': an 'O' row with QORD 10
    // and an 'F' row with QFAT 4 on the same key give one row holding both. The separate mark lets
    // the delete remove the source rows without touching the merged ones, which become 'O' at the
    // end. The transaction makes these three steps take effect together.
    const std::string sql =
        "DELETE FROM s.APPO1;" +
        lato("DETT_ORD", "VENDITE", "O", "QORD, VORD", periodo, " AND T.TIPODEP = 'Ordine'") +
        lato("DETT_FAT", "FATTURE", "F", "QFAT, VFAT", periodo, "") +
        "BEGIN;"
        "INSERT INTO s.APPO1 (" + chiave + ", TIPODOC, QORD, VORD, QFAT, VFAT) SELECT " + chiave +
        ", 'M', SUM(QORD), SUM(VORD), SUM(QFAT), SUM(VFAT) FROM s.APPO1 WHERE TIPODOC = 'O' OR "
        "TIPODOC = 'F' GROUP BY " + chiave + ";"
        "DELETE FROM s.APPO1 WHERE TIPODOC = 'O' OR TIPODOC = 'F';"
        "UPDATE s.APPO1 SET TIPODOC = 'O' WHERE TIPODOC = 'M';"
        "COMMIT;";
    eseguiRipetuto(state, db, sql, "s.APPO1");
}
BENCHMARK(BM_RaffrProd_Raw)->Unit(benchmark::kMillisecond);

// "Campionature / Produzione" for one season and every firm, completion included: the season's
// order rows grouped by client, sub-client and firm with their request flags, then a row per
// client (or group member) and firm, into the scratch TMP_TESSUTI; against raw SQLite running
// the same statements on the attached scratch file.
void BM_TessCampProd_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    const statistics::SceltaTessCamp s{QStringLiteral("E24"),
                                       QString::fromLatin1(statistics::kTutteLeDitte), false, true};
    // The whole compilation is repeated on each pass. The season is the same 'E24' as in the raw
    // statements, and the firm value stands for all firms, so the raw query has no firm condition.
    for (auto _ : state)
        benchmark::DoNotOptimize(statistics::CompilaTmpTessuti(db, fileStampe(), s));
    db::Database scratch = db::Database::open(fileStampe());
    state.counters["rows"] =
        scratch.openRecordset("SELECT COUNT(*) FROM TMP_TESSUTI", db::RecordsetType::Snapshot)
            .value(0)
            .toDouble();
}
BENCHMARK(BM_TessCampProd_Ours)->Unit(benchmark::kMillisecond);

void BM_TessCampProd_Raw(benchmark::State& state)
{
    sqlite3* db = apriConStampe();
    std::string azioni;
    // The first text of each pair is a ready quoted list pasted inside IN (...), so one slot can
    // cover several request values, as the last one does. The second is the mark shown when the
    // group has at least one such row.
    const std::pair<const char*, const char*> slot[] = {
        {"'Tipo/c.c.'", "C"}, {"'Tirelle'", "Tr"}, {"'Tagli'", "Tg"}, {"'Pz./Tipo'", "P"},
        {"'Ordine','Disp. Ordine'", "O"}};
    // Joins the five slots into one expression with '-' between them. A slot without rows gives a
    // space, so each mark keeps its place in the sequence. A group with 'Tirelle' and 'Ordine'
    // rows alone gives " -Tr- - -O".
    for (const auto& [valori, segno] : slot)
        azioni += std::string(azioni.empty() ? "" : " || '-' || ") +
                  "CASE WHEN SUM(CASE WHEN D.RICHIESTA IN (" + valori +
                  ") THEN 1 ELSE 0 END) <> 0 THEN '" + segno + "' ELSE ' ' END";
    // After the grouped order rows come the completion rows. The second insert pairs every firm
    // with each client that has a non-zero CPG or no INSEGNA. The third pairs every firm with each
    // member sharing the INSEGNA of a client with non-zero CPG, storing that client in CODCLI and
    // the member in SUBCODCLI. There is no join condition on the firm, so 100 clients and 20 firms
    // give 2,000 rows. One transaction covers the emptying and all the inserts.
    const std::string sql =
        "BEGIN; DELETE FROM s.TMP_TESSUTI;"
        "INSERT INTO s.TMP_TESSUTI (CODCLI, SUBCODCLI, DITTA, AZIONI) SELECT V.CODCLI, "
        "V.SUBCODCLI, D.DITTA, " + azioni + " FROM DETT_ORD D JOIN VENDITE V ON D.ID_KEY = "
        "V.ID_KEY WHERE V.STAGIONE = 'E24' GROUP BY V.CODCLI, V.SUBCODCLI, D.DITTA;"
        "INSERT INTO s.TMP_TESSUTI (CODCLI, DITTA) SELECT C.CODICE, F.COD FROM CLIENTI C, "
        "FORNIT F WHERE C.CPG <> 0 OR IFNULL(C.INSEGNA,'') = '';"
        "INSERT INTO s.TMP_TESSUTI (CODCLI, SUBCODCLI, DITTA) SELECT C.CODICE, M.CODICE, F.COD "
        "FROM CLIENTI C, CLIENTI M, FORNIT F WHERE C.CPG <> 0 AND M.INSEGNA = C.INSEGNA AND "
        "IFNULL(M.CPG,0) = 0; COMMIT;";
    eseguiRipetuto(state, db, sql, "s.TMP_TESSUTI");
}
BENCHMARK(BM_TessCampProd_Raw)->Unit(benchmark::kMillisecond);

// "Prodotti invenduti" for the generator's firm of 100,000 products against one year of its
// 1,000,000 order rows, the list written into the scratch APPO1, against raw SQLite running the
// same INSERT ... SELECT ... NOT EXISTS on the attached scratch file.
void BM_PrNoVend_Ours(benchmark::State& state)
{
    // The firm is bench::kPickerFirm and not the kDitta used by the first benchmark. The raw
    // statement puts the same constant in its FORNITORE condition, so both sides list products of
    // one and the same firm.
    statistics::SceltaPrNoVend s;
    s.ditta = {QStringLiteral("Ditta"), true,
               statistics::VoceLista{QString::fromLatin1(bench::kPickerFirm), QString()}};
    s.dal = inizioAnno();
    s.al = archive().today;
    db::Database db = db::Database::open(archive().path);
    for (auto _ : state)
        statistics::EstraiPrNoVend(db, fileStampe(), s);
    db::Database scratch = db::Database::open(fileStampe());
    state.counters["rows"] =
        scratch.openRecordset("SELECT COUNT(*) FROM APPO1", db::RecordsetType::Snapshot)
            .value(0)
            .toDouble();
}
BENCHMARK(BM_PrNoVend_Ours)->Unit(benchmark::kMillisecond);

void BM_PrNoVend_Raw(benchmark::State& state)
{
    sqlite3* db = apriConStampe();
    // A product is listed when no order row of the year matches both its code and its firm. The
    // firm is compared as well, so that an order for the same code at another firm does not hide
    // the product. NOT EXISTS can stop at the first matching row. A product ordered before the
    // year began is still listed, and descriptions are cut to 60 characters.
    const std::string sql =
        "DELETE FROM s.APPO1;"
        "INSERT INTO s.APPO1 (CODPRO, DESCR) SELECT P.CODICE, substr(P.DESCR, 1, 60) FROM "
        "PRODOTTI P WHERE P.FORNITORE = '" + std::string(bench::kPickerFirm) +
        "' AND NOT EXISTS (SELECT 1 FROM DETT_ORD D JOIN VENDITE T ON D.ID_KEY = T.ID_KEY WHERE "
        "D.CODPRO = P.CODICE AND D.DITTA = P.FORNITORE AND D.DATA >= " +
        std::to_string(bench::jetDays(inizioAnno())) + " AND D.DATA <= " +
        std::to_string(bench::jetDays(archive().today)) + ");";
    eseguiRipetuto(state, db, sql, "s.APPO1");
}
BENCHMARK(BM_PrNoVend_Raw)->Unit(benchmark::kMillisecond);

// The reach of a campaign of ten objectives over one year of the generator's 1,000,000 order
// rows, OVD_DESCR and OVD_ANALISI written into the scratch file, against raw SQLite running the
// same selections and inserts on the attached file.
struct ObiettivoBench {
    // A bit mask holding one measure and any number of criteria. The text fields below are used as
    // conditions when the bit of their criterion is set, and are left empty otherwise.
    int tipo;
    // The list in obiettiviBench fills these by position. They are all strings, so a change in
    // their order here would still compile while moving values to the wrong criterion.
    std::string ditta, linea, agente, zona, codprod, cliente;
};

std::vector<ObiettivoBench> obiettiviBench()
{
    using statistics::BitCriterio;
    // The raw benchmark shows how the criterion bits are read: 0 is the product together with its
    // firm, 1 the line, 2 the firm, 3 the agent, 4 the client and 6 the zone. The list covers each
    // of these, the three measures and some combinations, starting with an objective that has no
    // criterion and so takes every order row of the year.
    const int imp = statistics::kMisuraImporto, qta = statistics::kMisuraQuantita,
              peso = statistics::kMisuraPeso;
    const std::string f = bench::firmCode(0), p = bench::productCode(0);
    return {
        {imp, "", "", "", "", "", ""},
        {imp | BitCriterio(2), f, "", "", "", "", ""},
        {qta | BitCriterio(1), "", "Linea 1", "", "", "", ""},
        {imp | BitCriterio(3), "", "", bench::agentCode(0), "", "", ""},
        {imp | BitCriterio(6), "", "", "", "Zona Analisi", "", ""},
        {qta | BitCriterio(0), f, "", "", "", p, ""},
        {imp | BitCriterio(4), "", "", "", "", "", bench::clientCode(25)},
        {qta | BitCriterio(1) | BitCriterio(2), f, "Linea 1", "", "", "", ""},
        {peso | BitCriterio(3) | BitCriterio(2), f, "", bench::agentCode(0), "", "", ""},
        {imp | BitCriterio(4) | BitCriterio(0), f, "", "", "", p, bench::clientCode(25)},
    };
}

statistics::Campagna campagnaBench()
{
    statistics::Campagna c;
    c.codice = QStringLiteral("BENCH");
    c.dal = inizioAnno();
    c.al = archive().today;
    return c;
}

void BM_AnalisiCampagna_Ours(benchmark::State& state)
{
    // Copies the shared list into the program's own type before the loop, so the conversion is not
    // timed. Both benchmarks start from obiettiviBench, so a change to that list reaches the two
    // sides together.
    QList<statistics::ObiettivoSviluppo> obiettivi;
    QList<int> numeri;
    for (const ObiettivoBench& b : obiettiviBench()) {
        statistics::ObiettivoSviluppo o;
        o.tipo = b.tipo;
        o.ditta = QString::fromStdString(b.ditta);
        o.linea = QString::fromStdString(b.linea);
        o.agente = QString::fromStdString(b.agente);
        o.zona = QString::fromStdString(b.zona);
        o.codprod = QString::fromStdString(b.codprod);
        o.cliente = QString::fromStdString(b.cliente);
        o.valore = 1000;
        obiettivi << o;
        // Numbers the objectives from 1 in list order, 1 to 10 here. The raw side gives the same
        // numbers through its own counter.
        numeri << int(numeri.size()) + 1;
    }
    db::Database db = db::Database::open(archive().path);
    // Unlike the other extractions, this one takes an open scratch database and not a file path,
    // so the connection is opened once outside the timing and also serves for the row count.
    db::Database scratch = db::Database::open(fileStampe());
    for (auto _ : state)
        statistics::AnalisiCampagna(db, scratch, campagnaBench(), obiettivi, numeri, 1);
    state.counters["rows"] =
        scratch.openRecordset("SELECT COUNT(*) FROM OVD_ANALISI", db::RecordsetType::Snapshot)
            .value(0)
            .toDouble();
}
BENCHMARK(BM_AnalisiCampagna_Ours)->Unit(benchmark::kMillisecond);

void BM_AnalisiCampagna_Raw(benchmark::State& state)
{
    sqlite3* db = apriConStampe();
    using statistics::BitCriterio;
    // The text grows by two inserts for each objective, so ten objectives give 22 statements with
    // the two deletes. The whole batch is built before the loop and runs complete on each pass.
    std::string sql = "DELETE FROM s.OVD_DESCR; DELETE FROM s.OVD_ANALISI;";
    int n = 0;
    for (const ObiettivoBench& b : obiettiviBench()) {
        const auto bit = [&](int x) { return (b.tipo & x) != 0; };
        const std::string q = [](const std::string& v) { return "'" + v + "'"; }(b.ditta);
        // Picks what the objective measures, with weight as the remaining case. For QTA 2,
        // CONFEZIONE 6, QOMAG 1 and PESO 0.5 the quantity is 12 and the weight (12 + 1) * 0.5 =
        // 6.5, so QOMAG enters the weight but not the quantity.
        const std::string contributo = bit(statistics::kMisuraImporto) ? "R.IMPNETTO_VAL*T.FATTCONV"
                                       : bit(statistics::kMisuraQuantita)
                                           ? "R.QTA*R.CONFEZIONE"
                                           : "(R.QTA*R.CONFEZIONE+R.QOMAG)*R.PESO";
        const std::string nmob = std::to_string(++n);
        sql += "INSERT INTO s.OVD_DESCR (NMOB, DESCR, IDCMP, VAL, UMIS) VALUES (" + nmob +
               ", 'Raggiungimento dell''importo di 1.000,0', 'BENCH', 1000, NULL);";
        // Writes one row for every order row the objective reaches, so an order row that meets
        // several objectives is stored and counted once for each. The upper date bound is the day
        // after today, excluded, which also takes in rows of today that carry a time of day. The
        // conditions that follow are all appended with AND.
        sql += "INSERT INTO s.OVD_ANALISI (NMOB, NUMDOC, DATADOC, CODPRO, DESCRPRO, QTA, PESO, IMP, "
               "QTACONV) SELECT " + nmob + ", R.NUMORD, R.DATA, R.CODPRO, R.DESCR, "
               "R.QTA*R.CONFEZIONE, (R.QTA*R.CONFEZIONE+R.QOMAG)*R.PESO, "
               "R.IMPNETTO_VAL*T.FATTCONV, (" + contributo + ")/1.0 FROM DETT_ORD R JOIN VENDITE T "
               "ON R.ID_KEY=T.ID_KEY WHERE R.DATA>=" + std::to_string(bench::jetDays(inizioAnno())) +
               " AND R.DATA<" + std::to_string(bench::jetDays(archive().today.addDays(1)));
        if (bit(BitCriterio(6)))
            sql += " AND R.CODCLI IN (SELECT CODICE FROM CLIENTI WHERE ZONA='" + b.zona + "')";
        if (bit(BitCriterio(3)))
            sql += " AND T.CODAGE='" + b.agente + "'";
        if (bit(BitCriterio(1)))
            sql += " AND R.CODPRO IN (SELECT CODICE FROM PRODOTTI WHERE LINEA='" + b.linea + "')";
        if (bit(BitCriterio(4)))
            sql += " AND R.CODCLI='" + b.cliente + "'";
        // The product condition carries the firm with it, so an objective on a product must have
        // its firm filled in even when the firm bit is not set.
        if (bit(BitCriterio(0)))
            sql += " AND R.CODPRO='" + b.codprod + "' AND R.DITTA=" + q;
        if (bit(BitCriterio(2)))
            sql += " AND R.DITTA=" + q;
        // Ends the statement begun above. It is appended for every objective, so rows of other
        // document types are left out whatever the criteria.
        sql += " AND R.LIB3='Ordine';";
    }
    eseguiRipetuto(state, db, sql, "s.OVD_ANALISI");
}
BENCHMARK(BM_AnalisiCampagna_Raw)->Unit(benchmark::kMillisecond);

// "Elenco prodotti ordinati" of one year of the generator's 1,000,000 order rows grouped by firm
// and client with subtotals and grand totals: the rows staged into the scratch file and
// OrdProdotti.rpt rendered through the print's own steps, against raw SQLite copying the same
// rows into the attached file and reading them back in group order with the sums kept in step.
statistics::SceltaStampaProd sceltaProdotti()
{
    // The document type must be set first, because the list of periods is asked for by that type.
    // The first period is then switched on and given the benchmark's year.
    statistics::SceltaStampaProd s;
    s.tipoDoc = QStringLiteral("O");
    for (const common::Periodo& p : statistics::PeriodiStatisticaProd(s.tipoDoc, archive().today))
        s.periodi << p;
    s.periodi[0].selezionato = true;
    s.periodi[0].inizio = inizioAnno().toString("dd/MM/yyyy");
    s.periodi[0].fine = archive().today.toString("dd/MM/yyyy");
    // Two grouping levels, firm outside and client inside. The raw query sorts by the same two
    // names in the same order so that its running totals break at the same places.
    s.livelli = {{"{FORNIT.RAGSOC}", "Ditta", "Ditta", false, {}, true},
                 {"{CLIENTI.RAGSOC}", "Cliente", "Cliente", false, {}, true}};
    s.totaliGenerali = true;
    s.valuta = QStringLiteral("Euro");
    return s;
}

void BM_StatProdotti_Ours(benchmark::State& state)
{
    using orologio = std::chrono::steady_clock;
    const statistics::SceltaStampaProd s = sceltaProdotti();
    // The report reads its staged table from the work folder's scratch file.
    settings::PathLocale = QFileInfo(fileStampe()).absolutePath();
    const QString file =
        QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/") + statistics::FileStampaProd(s);
    db::Database db = db::Database::open(archive().path);
    // The main database is a global of the program, set here for the print steps that run in the
    // loop.
    common::DbPrincipale = db;
    bench::BenchPrompter prompter;
    double staging = 0, resa = 0;
    int pagine = 0;
    for (auto _ : state) {
        // A new preview is opened on each pass, so the groups, totals and formulas set below are
        // applied to a newly opened layout and do not build up from pass to pass.
        reports::FpreviewReportLogic anteprima;
        const auto rpt = anteprima.Apri(file, statistics::TabellaRigheProd(s.tipoDoc) + "|",
                                        false, db, prompter);
        // SkipWithError records the failure but does not leave the loop by itself, so the break is
        // needed before rpt is dereferenced below.
        if (!rpt) {
            state.SkipWithError("the layout did not open");
            break;
        }
        statistics::GruppiStampaProd(anteprima, s);
        // Opening the layout and setting its groups come before t0. They count in the benchmark's
        // own time but in neither counter, so staging_ms and render_ms add up to less than the
        // total.
        const auto t0 = orologio::now();
        // The rows must be staged before the render, which reads them from the scratch file.
        // Totals, formulas and the selection are set on the layout after that and before render is
        // called, and their cost falls under render_ms.
        statistics::StagingStampaProd(db, fileStampe(), s);
        const auto t1 = orologio::now();
        statistics::TotaliStampaProd(*rpt, s);
        for (const auto& [nome, valore] : statistics::FormuleStampaProd(s))
            anteprima.Rpt_AssegnaFormula(nome, valore);
        rpt->layout().selectionFormula = statistics::SelezioneStampaProd(s);
        const report::RenderedReport r = rpt->render(db);
        const auto t2 = orologio::now();
        pagine = int(r.pages.size());
        benchmark::DoNotOptimize(r);
        staging += std::chrono::duration<double, std::milli>(t1 - t0).count();
        resa += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    // The global goes back to a default-constructed database, also after a failed opening, so that
    // later benchmarks do not start with this archive set as the main one.
    common::DbPrincipale = db::Database();
    // Guards the averages below against a division by zero when no iteration was run.
    const double n = state.iterations() ? double(state.iterations()) : 1;
    state.counters["staging_ms"] = staging / n;
    state.counters["render_ms"] = resa / n;
    state.counters["pages"] = pagine;
    db::Database scratch = db::Database::open(fileStampe());
    state.counters["rows"] =
        scratch.openRecordset("SELECT COUNT(*) FROM DETT_ORD", db::RecordsetType::Snapshot)
            .value(0)
            .toDouble();
}
BENCHMARK(BM_StatProdotti_Ours)->Unit(benchmark::kMillisecond);

void BM_StatProdotti_Raw(benchmark::State& state)
{
    sqlite3* db = apriConStampe();
    // The layer's page cache for both files and its map of the archive: the copy writes far
    // more pages than SQLite's default cache holds.
    sqlite3_exec(db,
                 "PRAGMA main.cache_size = -65536; PRAGMA main.mmap_size = 268435456; "
                 "PRAGMA s.cache_size = -65536",
                 nullptr, nullptr, nullptr);
    // Emptied and filled in one transaction.
    const std::string copia =
        "BEGIN; DELETE FROM s.DETT_ORD; INSERT INTO s.DETT_ORD SELECT * FROM main.DETT_ORD WHERE "
        "DATA >= " + std::to_string(bench::jetDays(inizioAnno())) + " AND DATA <= " +
        std::to_string(bench::jetDays(archive().today)) + "; COMMIT;";
    // Offers are filtered out here and not in the copy, so the rows counter also includes staged
    // offers. The test for NULL is needed because NULL <> 'Offerta' is not true in SQL and would
    // drop those rows. The sort is what allows the totals to be kept in one pass: all rows of a
    // firm, and of a client within it, must come one after the other.
    const std::string lettura =
        "SELECT F.RAGSOC, C.RAGSOC, D.CODPRO, D.DESCR, D.QTA, D.NETTOXSTAT * V.FATTCONV "
        "FROM s.DETT_ORD D JOIN VENDITE V ON V.ID_KEY = D.ID_KEY "
        "LEFT JOIN CLIENTI C ON C.CODICE = D.CODCLI LEFT JOIN FORNIT F ON F.COD = D.DITTA "
        "WHERE D.LIB3 IS NULL OR D.LIB3 <> 'Offerta' ORDER BY F.RAGSOC, C.RAGSOC, D.CODPRO";
    using orologio = std::chrono::steady_clock;
    int gruppi = 0;
    double tCopia = 0, tLettura = 0;
    for (auto _ : state) {
        const auto t0 = orologio::now();
        char* errore = nullptr;
        // SQLite allocates the error text, so it is handed to SkipWithError first and then
        // released with sqlite3_free. The fixed word covers a failure that leaves no text.
        if (sqlite3_exec(db, copia.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
            state.SkipWithError(errore ? errore : "sqlite");
            sqlite3_free(errore);
            break;
        }
        const auto t1 = orologio::now();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, lettura.c_str(), -1, &st, nullptr);
        std::string ditta, cliente;
        double totDitta[2] = {}, totCliente[2] = {}, generale[2] = {};
        gruppi = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // A name is NULL when a left join found no record, and a std::string cannot be built
            // from a null pointer, so NULL becomes an empty string.
            const auto testo = [&](int c) {
                const auto* t = sqlite3_column_text(st, c);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            const std::string d = testo(0), c = testo(1);
            // A client group ends when either name changes. For the rows A/X, A/Y, B/Y the client
            // stays Y at the last step, yet the firm is new, so its totals must restart; this
            // counts three groups. The finished totals are passed to DoNotOptimize before being
            // cleared, in place of printing a subtotal.
            if (d != ditta || c != cliente) {
                benchmark::DoNotOptimize(totCliente);
                totCliente[0] = totCliente[1] = 0;
                ++gruppi;
            }
            // The firm's totals restart when the firm changes and run on across its clients. This
            // test must come before ditta is updated below.
            if (d != ditta) {
                benchmark::DoNotOptimize(totDitta);
                totDitta[0] = totDitta[1] = 0;
            }
            ditta = d;
            cliente = c;
            benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 3));
            // Index 0 is the quantity in column 4 and index 1 the converted amount in column 5.
            // Each value is added to the client, firm and grand totals at once, so no second pass
            // over the rows is needed.
            for (int k = 0; k < 2; ++k) {
                const double v = sqlite3_column_double(st, 4 + k);
                totCliente[k] += v;
                totDitta[k] += v;
                generale[k] += v;
            }
        }
        benchmark::DoNotOptimize(generale);
        sqlite3_finalize(st);
        tCopia += std::chrono::duration<double, std::milli>(t1 - t0).count();
        // The read time runs from the end of the copy to after the finalize, so it includes
        // preparing the statement and the sort.
        tLettura += std::chrono::duration<double, std::milli>(orologio::now() - t1).count();
    }
    const double n = state.iterations() ? double(state.iterations()) : 1;
    state.counters["copy_ms"] = tCopia / n;
    state.counters["read_ms"] = tLettura / n;
    state.counters["groups"] = gruppi;
    state.counters["rows"] = righeDi(db, "s.DETT_ORD");
    sqlite3_close(db);
}
BENCHMARK(BM_StatProdotti_Raw)->Unit(benchmark::kMillisecond);
// "Rivisite": the clients of one agent and all clients due for a visit in the coming month on
// the generator's 50,000 clients, through the window's searches opened as its grid opens them
// and every row read, against raw SQLite running the same two statements.
statistics::SceltaRivisite sceltaRivisite(bool perAgente)
{
    // The range is today and the 30 days after it, the same bounds the raw statements bind.
    // Without the agent the choice is left at its default, which gives the search over all
    // clients.
    statistics::SceltaRivisite s;
    s.dal = archive().today;
    s.al = archive().today.addDays(30);
    if (perAgente) {
        const QString codice = QString::fromStdString(bench::agentCode(0));
        s.agente.attivo = true;
        s.agente.voce = statistics::VoceLista{codice, codice};
    }
    return s;
}

void BM_Rivisite_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    int righe = 0;
    for (auto _ : state) {
        // Reset once per pass and not per search, so the counter holds the rows of both searches
        // together, as on the raw side.
        righe = 0;
        for (const bool perAgente : {true, false}) {
            const auto [sql, parametri] = statistics::RicercaRivisite(sceltaRivisite(perAgente));
            // The search is opened and read to its end on each pass. Every field of each row is
            // fetched, so the cost of bringing in all the pages is part of the timing and not just
            // that of the first.
            db::Recordset rs = db.openPagedDynaset(sql, parametri);
            for (; !rs.eof(); rs.moveNext()) {
                for (int c = 0; c < rs.fieldCount(); ++c)
                    benchmark::DoNotOptimize(rs.value(c));
                ++righe;
            }
        }
    }
    state.counters["rows"] = righe;
}
BENCHMARK(BM_Rivisite_Ours)->Unit(benchmark::kMillisecond);

void BM_Rivisite_Raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // A client is due at the last visit plus the period in days. A last visit on day 45000 with a
    // period of 30 falls due on day 45030 and is found when that lies between the two bounds, both
    // included. The cast makes a period stored as text count as a number.
    const std::string periodo =
        "(data_ult + CAST(periodicita AS REAL) >= ?2) AND "
        "(data_ult + CAST(periodicita AS REAL) <= ?3)";
    // The join gives one row for each matching cliditt record, so a client tied to the agent more
    // than once would repeat. DISTINCT brings it back to one row.
    const std::string perAgente =
        "SELECT DISTINCT codice,ragsoc,indir,loc,prov,cap,zona,tel_uf,fax,port,tel_ab,"
        "denominazione,email FROM clienti INNER JOIN cliditt ON clienti.codice=cliditt.codcli "
        "WHERE cliditt.codage=?1 AND " + periodo;
    // The test on the period leaves out clients with a NULL, empty or zero period, who would
    // otherwise count as due on the very day of their last visit.
    const std::string tutti =
        "SELECT * FROM clienti WHERE CAST(periodicita AS REAL) > 0 AND " +
        periodo;
    // Held in a variable outside the loop because the text is bound with SQLITE_STATIC: the buffer
    // must outlive each statement that uses it.
    const std::string agente = bench::agentCode(0);
    int righe = 0;
    for (auto _ : state) {
        righe = 0;
        // Both statements go through the same bindings. The second never uses ?1, but its highest
        // parameter is ?3, so index 1 is still valid and binding it has no effect.
        for (const std::string* sql : {&perAgente, &tutti}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql->c_str(), -1, &st, nullptr);
            sqlite3_bind_text(st, 1, agente.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 2, bench::jetDays(archive().today));
            sqlite3_bind_double(st, 3, bench::jetDays(archive().today.addDays(30)));
            // The count is asked of each statement because they differ in width: the first selects
            // 13 named columns, the second all columns of the table.
            const int colonne = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < colonne; ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                ++righe;
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    state.counters["rows"] = righe;
}
BENCHMARK(BM_Rivisite_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

// The BENCHMARK lines register their functions during static initialisation, so they are already
// known when main hands over to the runner.
int main(int argc, char** argv) { return ordivo::bench::runGuiBenchmarks(argc, argv); }
