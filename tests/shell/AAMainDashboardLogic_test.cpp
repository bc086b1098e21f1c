// The dashboard's lists over the sample archive: periods, what each list holds, the print rows
// and activities moved to another day.
#include "shell/AAMainDashboardLogic.h"
#include "shell/AAMainPagesModel.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "schema/ArchiveBuilder.h"
#include "schema/SampleArchive.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

// k counts whole periods of the kind given by modo, and both inizio and fine belong to the period.
struct PeriodCase {
    const char* id;
    QDate oggi;
    int k;
    int modo;
    QDate inizio;
    QDate fine;
    const char* testo;
};

// Months are counted from the month and not from the day: 31 March 2024 less one month is all of
// February, though it has no 31st. Weeks run from Monday to Sunday, so Sunday 15 March 2026
// belongs to the week of the 9th. The current period is named in words, another one by its dates.
const PeriodCase kPeriods[] = {
    {"month_back_over_new_year", {2026, 2, 15}, -3, Mensile, {2025, 11, 1}, {2025, 11, 30},
     " dal 01/11/2025 al 30/11/2025"},
    {"month_forward_over_new_year", {2026, 2, 15}, 11, Mensile, {2027, 1, 1}, {2027, 1, 31},
     " dal 01/01/2027 al 31/01/2027"},
    {"month_december_current", {2026, 12, 10}, 0, Mensile, {2026, 12, 1}, {2026, 12, 31},
     " questo mese"},
    // twelve months back from January lands on December two years running
    {"month_back_to_december", {2026, 1, 31}, -13, Mensile, {2024, 12, 1}, {2024, 12, 31},
     " dal 01/12/2024 al 31/12/2024"},
    {"month_leap_february", {2024, 3, 31}, -1, Mensile, {2024, 2, 1}, {2024, 2, 29},
     " dal 01/02/2024 al 29/02/2024"},
    {"week_sunday_belongs_to_monday_before", {2026, 3, 15}, 0, Settimanale, {2026, 3, 9},
     {2026, 3, 15}, " questa settimana"},
    {"week_previous", {2026, 3, 15}, -1, Settimanale, {2026, 3, 2}, {2026, 3, 8},
     " dal 02/03/2026 al 08/03/2026"},
    {"week_over_new_year", {2026, 12, 31}, 0, Settimanale, {2026, 12, 28}, {2027, 1, 3},
     " questa settimana"},
    {"day_today", {2026, 3, 15}, 0, Giornaliero, {2026, 3, 15}, {2026, 3, 15},
     " oggi: domenica 15-mar-2026"},
    {"day_tomorrow", {2026, 3, 15}, 1, Giornaliero, {2026, 3, 16}, {2026, 3, 16},
     " il 16/03/2026"},
    {"everything_ignores_offset", {2026, 3, 15}, 7, Tutto, {1900, 1, 1}, {2100, 12, 31},
     " tutto"},
};

class PeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTest, StartEndAndText)
{
    const PeriodCase& c = GetParam();
    const PeriodoDashboard p = CalcolaPeriodo(c.oggi, c.k, c.modo);
    EXPECT_EQ(p.inizio, c.inizio);
    EXPECT_EQ(p.fine, c.fine);
    EXPECT_EQ(p.testo, QString::fromUtf8(c.testo));
    // Only the single day has its own column layout.
    EXPECT_EQ(p.layoutGiorno, c.modo == Giornaliero);
}

INSTANTIATE_TEST_SUITE_P(Dashboard, PeriodTest, ::testing::ValuesIn(kPeriods),
                         [](const auto& info) { return std::string(info.param.id); });

// The sample archive plus the activities and due dates the cases need; the sample's own week of
// activities gives way to the cases' own.
class DashboardArchive : public ::testing::Test {
protected:
    // Built once for the binary: every fixture below starts from a copy.
    static const QString& templatePath()
    {
        // Declared before path, so the folder exists when the lambda fills it, and both last until
        // the program ends.
        static test::TempFolder folder;
        static const QString path = [] {
            const QString p = folder.file("esempio.db");
            schema::createSampleArchive(p, QStringLiteral(ORDIVO_SAMPLE_DATA));
            db::Database db = db::Database::open(p);
            seed(db);
            // Closed before the path is handed out, so the copies are taken from a finished file.
            db.close();
            return p;
        }();
        return path;
    }
    void SetUp() override
    {
        const QString copy = m_dir.file("ordivo.db");
        // Each test works on its own copy, so what it changes cannot show up in another.
        ASSERT_TRUE(QFile::copy(templatePath(), copy));
        // QFile::copy carries the permissions over with the file, so the owner's right to write is
        // added in case the template lacks it.
        QFile(copy).setPermissions(QFile(copy).permissions() | QFileDevice::WriteOwner);
        m_db = db::Database::open(copy);
    }
    void TearDown() override { m_db.close(); }

    static void seed(db::Database& db)
    {
        // Only the rows below may decide what the lists hold.
        db.execute("DELETE FROM NOTECLI", db::ExecuteMode::FailOnError);
        // Dates are written month first. STATO counts as open when it is Null and also when it is
        // empty, while 'S' marks an activity as done. TIPOATT 'D' puts the row in the firms' list,
        // not in the clients'.
        const char* activities[] = {
            // open, client, known agent and type
            "('C', 'C0001', 'A01', 'VIS', #03/10/2026 10:30:00#, Null, 'Campionario', 12.5)",
            "('C', 'C0002', 'A02', 'VIS', #03/11/2026 15:00:00#, '', Null, Null)",
            // agent and type codes that have no row: still listed
            "('C', 'C0003', 'ZZ', 'NOPE', #03/12/2026 09:00:00#, Null, Null, Null)",
            "('C', 'C0001', 'A01', 'VIS', #03/13/2026 11:00:00#, 'S', 'Fatto', Null)",
            "('D', 'DIT001', 'A01', 'VIS', #03/12/2026 16:00:00#, Null, Null, Null)",
            "('C', 'C0002', 'A02', 'VIS', #04/20/2026 08:00:00#, Null, Null, Null)",
        };
        for (const char* values : activities)
            db.execute(QStringLiteral("INSERT INTO NOTECLI (TIPOATT, CODCLI, AGENTE, TIPO, DATA, "
                                      "STATO, TESTO2, COSTO) VALUES ") + values,
                       db::ExecuteMode::FailOnError);
        // a due date whose paid amount was never recorded
        db.execute("INSERT INTO PAGAM (NUMFAT, DATFAT, CODCLI, SCADENZA, IMPORTO, IMPORTO_VAL) "
                   "VALUES ('9', #03/01/2026#, 'C0003', #04/10/2026#, 100, 100)",
                   db::ExecuteMode::FailOnError);
    }

    // "CODE@dd/mm" for each row, in the list's order.
    QStringList rowsOf(const RichiestaDashboard& r)
    {
        // The query names its date field with the table in front, and section() keeps what follows
        // the dot: "T.DATA" becomes "DATA", the name the loaded row is read by.
        const QueryDashboard q = ComponiQueryDashboard(r);
        const ElencoDashboard e = CaricaElencoDashboard(m_db, q);
        const QString campo = q.campoData.section('.', 1);
        QStringList out;
        for (int i = 0; i < int(e.righe.size()); ++i)
            out << e.valore(i, "CODICE_CLIENTE").toString() + "@" +
                       e.valore(i, campo).toDateTime().date().toString("dd/MM");
        return out;
    }

    test::TempFolder m_dir;
    db::Database m_db;
};

// One request and the rows it must list, in order. An agent code makes the user a restricted one.
struct ListCase {
    const char* id;
    const char* tipo;
    bool ditte;
    const char* agente;  // empty: an administrator
    int modo;
    int k;
    QDate oggi;
    QStringList righe;
};

const QDate kMarch12{2026, 3, 12};
const QDate kApril28{2026, 4, 28};  // the sample's second due date of invoice 1

// The week of 12 March 2026 runs from the 9th to the 15th. Of the activities in it, the one of the
// 13th is done and the firm's row belongs to the other list, which leaves the 10th, 11th and 12th.
// Agent A02 sees no firm because the only firm row is A01's.
const ListCase kLists[] = {
    {"to_do_this_week", kAttNo, false, "", Settimanale, 0, kMarch12,
     {"C0001@10/03", "C0002@11/03", "C0003@12/03"}},
    {"done_this_week", kAttOk, false, "", Settimanale, 0, kMarch12, {"C0001@13/03"}},
    {"to_do_today", kAttNo, false, "", Giornaliero, 0, kMarch12, {"C0003@12/03"}},
    {"firms_today", kAttNo, true, "", Giornaliero, 0, kMarch12, {"DIT001@12/03"}},
    {"restricted_user_own_agent_only", kAttNo, false, "A02", Tutto, 0, kMarch12,
     {"C0002@11/03", "C0002@20/04"}},
    {"restricted_user_firms", kAttNo, true, "A02", Tutto, 0, kMarch12, {}},
    {"next_month", kAttNo, false, "", Mensile, 1, kMarch12, {"C0002@20/04"}},
    // due today is still to settle, never unpaid
    {"due_today_to_settle", kScadenze, false, "", Tutto, 0, kApril28,
     {"C0001@28/04", "C0002@30/04", "C0006@30/04", "C0001@08/05", "C0006@31/05", "C0001@08/06",
      "C0006@30/06"}},
    {"unpaid_with_null_paid", kInsoluti, false, "", Tutto, 0, kApril28,
     {"C0003@27/03", "C0003@10/04"}},
    {"due_tomorrow_not_unpaid", kInsoluti, false, "", Giornaliero, 1, kApril28, {}},
    {"due_in_past_period_none", kScadenze, false, "", Mensile, -1, kApril28, {}},
    {"due_restricted_to_his_clients", kScadenze, false, "A02", Tutto, 0, kApril28,
     {"C0002@30/04"}},
    {"unpaid_restricted_other_agent", kInsoluti, false, "A02", Tutto, 0, kApril28, {}},
};

class DashboardListTest : public DashboardArchive,
                          public ::testing::WithParamInterface<ListCase> {};

TEST_P(DashboardListTest, RowsOfTheList)
{
    const ListCase& c = GetParam();
    RichiestaDashboard r;
    r.tipoElenco = QString::fromLatin1(c.tipo);
    r.ditte = c.ditte;
    r.modo = c.modo;
    r.scostamento = c.k;
    r.oggi = c.oggi;
    // An empty code starts with the terminating zero, so the flag stays false and the user sees
    // every agent's rows.
    r.login.UtenteLimitato = *c.agente != 0;
    r.login.CodAgenteUtente = QString::fromLatin1(c.agente);
    EXPECT_EQ(rowsOf(r), c.righe);
}

INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.id); });

// One column of one list: its caption, the text of the first row and its width. A width of 0 means
// the column is hidden.
struct CellCase {
    const char* id;
    const char* tipo;
    bool ditte;
    int modo;
    int colonna;
    const char* caption;
    QDate oggi;
    const char* testo;  // first row's cell
    int larghezza;      // twips, for a grid 10,300 twips wide
};

const QDate kMarch10{2026, 3, 10};

// The same column can change with the period: column 5 shows the agent's code in the day layout
// and the name in the others. On 12 March the first row has codes without rows of their own, so
// the agent's code still shows while the type is blank.
const CellCase kCells[] = {
    {"day_hides_weekday", kAttNo, false, Giornaliero, 0, "", kMarch12, "", 0},
    {"day_agent_code", kAttNo, false, Giornaliero, 5, "Agente", kMarch12, "ZZ", 600},
    {"period_weekday", kAttNo, false, Settimanale, 0, "Giorno", kMarch10, "martedì", 400},
    {"period_agent_name", kAttNo, false, Settimanale, 5, "Agente", kMarch10, "Marco Donati", 600},
    {"period_time", kAttNo, false, Settimanale, 2, "Ora", kMarch10, "10:30", 300},
    {"firm_caption", kAttNo, true, Settimanale, 3, "Ditta", kMarch10, "Tessiture Aurelia S.p.A.",
     2000},
    {"missing_type_blank", kAttNo, false, Giornaliero, 6, "Tipo", kMarch12, "", 1500},
    {"due_amount", kScadenze, false, Tutto, 5, "Importo", kApril28, "2.238,70", 1500},
    {"due_invoice_date", kScadenze, false, Tutto, 4, "del", kApril28, "28-02-2026", 1500},
    {"due_hides_activity_columns", kScadenze, false, Tutto, 8, "", kApril28, "", 0},
};

class DashboardCellTest : public DashboardArchive,
                          public ::testing::WithParamInterface<CellCase> {};

TEST_P(DashboardCellTest, CaptionCellAndWidth)
{
    const CellCase& c = GetParam();
    RichiestaDashboard r;
    r.tipoElenco = QString::fromLatin1(c.tipo);
    r.ditte = c.ditte;
    r.modo = c.modo;
    r.oggi = c.oggi;
    const QueryDashboard q = ComponiQueryDashboard(r);
    // The number of columns is the same for every kind of list, hidden ones included, so the index
    // taken next is valid.
    ASSERT_EQ(q.colonne.size(), 11u);
    const ColonnaDashboard& col = q.colonne[size_t(c.colonna)];
    const ElencoDashboard e = CaricaElencoDashboard(m_db, q);
    // The cell is read from row 0, which has to exist.
    ASSERT_FALSE(e.righe.empty());
    EXPECT_EQ(col.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(testoCella(col, e, 0), QString::fromUtf8(c.testo));
    EXPECT_EQ(larghezzaColonna(col.frazione, 10300), c.larghezza);
}

INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardCellTest, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.id); });

// Proposed and minimum widths by column, the room there is, and the widths expected. A column
// proposed at 0 with minimum 0 is hidden.
struct FitCase {
    const char* id;
    std::vector<int> proposte;
    std::vector<int> minime;
    int disponibile;
    std::vector<int> larghezze;
};

// In the second row, 30 grows to its minimum of 60 and the total becomes 430, which is 30 too
// many. The other two can give 240 and 40, and sharing the 30 in that proportion leaves 274.3 and
// 65.7, cut to 274 and 65. The total of 399 fits in 400.
const FitCase kFits[] = {
    {"all_fit", {100, 200, 50}, {40, 60, 30}, 400, {100, 200, 50}},
    {"narrow_caption_widened_others_give", {30, 300, 70}, {60, 60, 30}, 400, {60, 274, 65}},
    {"hidden_column_stays_hidden", {0, 300, 100}, {0, 60, 120}, 420, {0, 300, 120}},
    {"too_narrow_all_at_minimum", {30, 100}, {60, 80}, 100, {60, 80}},
    {"room_left_untouched", {10, 10}, {50, 50}, 500, {50, 50}},
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

// Captions always show; the columns with room give it back so the list still fits its width.
TEST_P(FitTest, CaptionsShowAndTheWholeFitsWherePossible)
{
    const FitCase& c = GetParam();
    const std::vector<int> got = adattaLarghezze(c.proposte, c.minime, c.disponibile);
    EXPECT_EQ(got, c.larghezze);
    // The minimum holds even where the total does not fit: 60 and 80 are kept although only 100 is
    // available.
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_GE(got[i], c.minime[i]);
}

INSTANTIATE_TEST_SUITE_P(Dashboard, FitTest, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(DashboardTitle, KindThenPeriod)
{
    // The kind is left at its default, which is the list of activities to do, and the offset at
    // the current period.
    RichiestaDashboard r;
    r.oggi = kMarch12;
    r.modo = Settimanale;
    EXPECT_EQ(ComponiQueryDashboard(r).titolo,
              QString::fromUtf8("Attività da svolgere questa settimana"));
    // The title is the kind followed by the period's text, which brings its own leading space.
    r.tipoElenco = kInsoluti;
    r.modo = Mensile;
    EXPECT_EQ(ComponiQueryDashboard(r).titolo, QString("Insoluti in scadenza questo mese"));
}

TEST_F(DashboardArchive, RestrictedCodeIsBoundNotSpliced)
{
    RichiestaDashboard r;
    r.oggi = kMarch12;
    r.modo = Tutto;
    r.login.UtenteLimitato = true;
    // Pasted into the SQL text, the quotes in this code would change the condition itself. Passed
    // as a parameter it is compared as a plain value, and no agent has such a code.
    r.login.CodAgenteUtente = "A0' OR ''='";
    const QueryDashboard q = ComponiQueryDashboard(r);
    EXPECT_FALSE(q.sql.contains(r.login.CodAgenteUtente));
    // The query is also run, which shows that it is still valid and finds nothing.
    EXPECT_TRUE(CaricaElencoDashboard(m_db, q).righe.empty());
}

// The fields are in the order of the columns that printed() selects, because it fills them by
// position.
struct ConfigRow {
    QVariant data1, ora, testo1, testo6, num1, codDitta;
};

// Adds a scratch database for the print rows, kept apart from the archive the list is read from.
class DashboardPrintTest : public DashboardArchive {
protected:
    void SetUp() override
    {
        DashboardArchive::SetUp();
        m_scratchPath = m_dir.file("stampe.db");
        schema::createScratchDatabase(m_scratchPath);
        m_scratch = db::Database::open(m_scratchPath);
        // A row from an earlier print, which the next one must clear away before it writes its
        // own.
        m_scratch.execute("INSERT INTO CONFIG (TESTO1) VALUES ('left over')");
    }
    void TearDown() override
    {
        // The scratch file is closed before the base class finishes with the archive.
        m_scratch.close();
        DashboardArchive::TearDown();
    }
    std::vector<ConfigRow> printed(const RichiestaDashboard& r)
    {
        const ElencoDashboard e = CaricaElencoDashboard(m_db, ComponiQueryDashboard(r));
        // The kind goes through tipoElencoValido first, so the rows are written as activities or
        // as due dates by the same kind the list uses.
        ScriviConfigDashboard(m_scratch, e, elencoAttivita(tipoElencoValido(r.tipoElenco)));
        std::vector<ConfigRow> out;
        db::Recordset rs = m_scratch.openRecordset(
            "SELECT DATA1, ORA, TESTO1, TESTO6, NUM1, COD_DITTA FROM CONFIG");
        for (; !rs.eof(); rs.moveNext())
            out.push_back({rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4),
                           rs.value(5)});
        return out;
    }
    // Open activities of one client, agent and type, perOra at each hour from 1 January 2027.
    void aggiungiAttivita(int quante, const char* clienteAgenteTipo, int perOra)
    {
        // Only the three quoted codes are placed into the text; the date stays a parameter and is
        // given anew for each row.
        const QString insert = QStringLiteral("INSERT INTO NOTECLI (TIPOATT, CODCLI, AGENTE, "
                                              "TIPO, DATA) VALUES ('C', %1, ?)")
                                   .arg(QLatin1String(clienteAgenteTipo));
        // All the rows go in under one transaction, which spares a separate commit for each of
        // several hundred inserts.
        db::Transaction tx(m_db);
        // The division drops the remainder: with perOra 2, rows 0 and 1 fall at 8:00, rows 2 and 3
        // at 9:00, and so on past midnight into the following days.
        for (int i = 0; i < quante; ++i)
            m_db.execute(insert, db::ExecuteMode::FailOnError,
                         {QDateTime(QDate(2027, 1, 1), QTime(8, 0)).addSecs(3600 * (i / perOra))});
        tx.commit();
    }
    // The list of every activity to do, and the ID_ATTIV of its rows as one whole read gives them.
    QueryDashboard tutteDaSvolgere(QStringList& attese)
    {
        RichiestaDashboard r;
        r.oggi = kMarch12;
        r.modo = Tutto;
        const QueryDashboard q = ComponiQueryDashboard(r);
        // Reads the same SQL and parameters in one go, without the dashboard's blocks, so the ids
        // give an independent order to compare with.
        db::Recordset rs = m_db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
        for (; !rs.eof(); rs.moveNext())
            attese << rs.value("ID_ATTIV").toString();
        return q;
    }
    QString m_scratchPath;
    db::Database m_scratch;
};

TEST_F(DashboardPrintTest, ActivityRowsCarryDayTimeAndAddress)
{
    // One address is made Null and the other empty, because the print treats them differently.
    m_db.execute("UPDATE CLIENTI SET INDIR = Null WHERE CODICE = 'C0002'");
    m_db.execute("UPDATE CLIENTI SET INDIR = '' WHERE CODICE = 'C0003'");
    RichiestaDashboard r;
    r.oggi = kMarch12;
    r.modo = Settimanale;
    const std::vector<ConfigRow> rows = printed(r);
    ASSERT_EQ(rows.size(), 3u);  // the left-over row is gone
    // The date column carries the day alone, at midnight UTC; the time is printed from a text
    // column of its own.
    EXPECT_EQ(rows[0].data1.toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(rows[0].ora.toString(), "10:30");
    EXPECT_EQ(rows[0].testo1.toString(), "Boutique Aurora di Rossi Anna");
    EXPECT_EQ(rows[0].testo6.toString(), "Via Garibaldi 21 - Bergamo");
    // The activity's cost, as given in the seeded row.
    EXPECT_DOUBLE_EQ(rows[0].num1.toDouble(), 12.5);
    EXPECT_EQ(rows[0].codDitta.toString(), "C0001");
    EXPECT_EQ(rows[1].testo6.toString(), "");           // Null address
    EXPECT_EQ(rows[2].testo6.toString(), " - Brescia");  // empty address, town kept
}

TEST_F(DashboardPrintTest, DueDateRowsCarryTheResidue)
{
    RichiestaDashboard r;
    r.tipoElenco = kInsoluti;
    r.oggi = kApril28;
    r.modo = Tutto;
    const std::vector<ConfigRow> rows = printed(r);
    ASSERT_EQ(rows.size(), 2u);  // the sample's overdue invoice, then the one never paid at all
    EXPECT_EQ(rows[0].testo1.toString(), "Gastronomia Il Portico");
    // The amount still owed on the invoice, not the amount first due.
    EXPECT_DOUBLE_EQ(rows[0].num1.toDouble(), 938.1);
    EXPECT_EQ(rows[1].testo1.toString(), "Gastronomia Il Portico");
    // With the paid amount Null the residue is the whole 100, where a plain subtraction in SQL
    // would give Null.
    EXPECT_DOUBLE_EQ(rows[1].num1.toDouble(), 100);
}

TEST_F(DashboardPrintTest, EmptyListOnlyEmptiesConfig)
{
    RichiestaDashboard r;
    r.tipoElenco = kScadenze;
    r.oggi = kApril28;
    r.modo = Mensile;
    // Dates still to settle start from today, so the month before can hold none. The row left over
    // from SetUp must be gone all the same.
    r.scostamento = -1;
    EXPECT_TRUE(printed(r).empty());
}

// A long list: the grid reads a block, scrolls block by block to the last row, in the order
// of the whole read; the count is the whole list's from the start, and the print has every row.
TEST_F(DashboardPrintTest, LongListReadInBlocksAsTheGridScrolls)
{
    aggiungiAttivita(600, "'C0001', 'A01', 'VIS'", 1);
    QStringList attese;
    const QueryDashboard q = tutteDaSvolgere(attese);
    // The 600 added rows and the 4 open client activities from the seed.
    ASSERT_EQ(attese.size(), 604);

    AAMainPagesModel model;
    model.imposta(q.colonne, CaricaElencoDashboard(m_db, q));
    // The count covers the whole list from the start, while rowCount gives only the rows read so
    // far.
    EXPECT_EQ(model.elenco().conteggio(), 604);
    EXPECT_EQ(model.rowCount(), kRigheBloccoDashboard);
    int blocchi = 0;
    // The empty index stands for the root, the only level a flat table has.
    while (model.canFetchMore({})) {
        model.fetchMore({});
        ++blocchi;
    }
    // With blocks of equal size, 604 rows in a first block and two more means a block of 202 to
    // 301 rows. A change of kRigheBloccoDashboard outside that range needs other numbers here.
    EXPECT_EQ(blocchi, 2);
    ASSERT_EQ(model.rowCount(), 604);
    QStringList lette;
    for (int i = 0; i < model.rowCount(); ++i)
        lette << model.elenco().valore(i, "ID_ATTIV").toString();
    EXPECT_EQ(lette, attese);

    const ElencoDashboard primo = CaricaElencoDashboard(m_db, q);  // only its first block read
    ScriviConfigDashboard(m_scratch, primo, true);
    db::Recordset config = m_scratch.openRecordset("SELECT COUNT(*) FROM CONFIG");
    // The print must read on to the end by itself, although the list it was given had only its
    // first block.
    EXPECT_EQ(config.value(0).toInt(), 604);
}

// Copies of a list share its rows and each shows those it has read, in the list's order, while
// another copy reads on (the next block, the print's whole read) and after a rollback elsewhere
// on the archive: the rows of activities with no agent or type row stay listed.
TEST_F(DashboardPrintTest, CopiesShowTheirOwnRowsWhateverAnotherReads)
{
    // Rows with the same date and time have no order from the date alone. The query must settle
    // ties the same way each time, or a block could repeat or skip a row of the whole read.
    aggiungiAttivita(400, "'C0003', 'ZZ', 'NOPE'", 2);  // two at each hour: tied in the order
    QStringList attese;
    const QueryDashboard q = tutteDaSvolgere(attese);
    ASSERT_EQ(attese.size(), 404);
    const auto lette = [](const ElencoDashboard& e) {
        QStringList out;
        for (int i = 0; i < int(e.righe.size()); ++i)
            out << e.valore(i, "ID_ATTIV").toString();
        return out;
    };

    const ElencoDashboard lista = CaricaElencoDashboard(m_db, q);
    // The copy is taken before reading on, so lista stays at its first block while avanti takes
    // the second.
    ElencoDashboard avanti = lista;
    avanti.leggiAltre();
    ScriviConfigDashboard(m_scratch, lista, true);  // through a copy of its own
    // The change itself is undone; what matters is the rollback on the connection the lists read
    // from.
    m_db.beginTrans();
    m_db.execute("UPDATE NOTECLI SET TESTO2 = 'x'");
    m_db.rollback();
    EXPECT_EQ(lette(lista), attese.mid(0, kRigheBloccoDashboard));
    // This index is one past the last row that lista has read, and it gives Null even though
    // avanti has already read that row.
    EXPECT_TRUE(lista.valore(kRigheBloccoDashboard, "ID_ATTIV").isNull());  // not read by it
    // Two blocks are enough for all 404 rows.
    EXPECT_EQ(lette(avanti), attese);
    EXPECT_FALSE(avanti.altreDaLeggere());
    EXPECT_EQ(lista.conteggio(), 404);
}

// An activity deleted at another workstation drops out of the rows read once they are read
// again (after a rollback here): the grid reads every place without an error, the rows after it
// move up and the last place is empty.
TEST_F(DashboardPrintTest, AnActivityDeletedElsewhereLeavesNoErrorInTheRowsRead)
{
    QStringList attese;
    const QueryDashboard q = tutteDaSvolgere(attese);
    const ElencoDashboard lista = CaricaElencoDashboard(m_db, q);
    // Position 1 is deleted further down and must have rows after it, so that their moving up can
    // be seen.
    ASSERT_GE(attese.size(), 3);
    // The whole list fits in the first block, so no later read can hide the effect.
    ASSERT_EQ(int(lista.righe.size()), attese.size());

    // A second connection to the same file acts as the other workstation.
    db::Database altra = db::Database::open(m_dir.file("ordivo.db"));
    altra.execute("DELETE FROM NOTECLI WHERE ID_ATTIV = " + attese[1],
                  db::ExecuteMode::FailOnError);
    altra.close();
    // The rollback makes the list read its rows again, and only then does the deletion show.
    m_db.beginTrans();
    m_db.execute("UPDATE NOTECLI SET TESTO2 = 'x'");
    m_db.rollback();

    // With rows a, b, c, d the result is a, c, d and an empty place: the list keeps its length, so
    // a grid already sized for four rows can still ask for each of them.
    QStringList attesePoi = attese;
    attesePoi.removeAt(1);
    attesePoi << QString();
    // The second pass checks that the places stay as the first reading left them.
    for (int passata = 0; passata < 2; ++passata) {
        QStringList lette;
        for (int i = 0; i < int(lista.righe.size()); ++i)
            EXPECT_NO_THROW(lette << lista.valore(i, "ID_ATTIV").toString()) << i;
        EXPECT_EQ(lette, attesePoi) << "pass " << passata;
    }
}

TEST(DashboardPrint, LayoutAndTitleByKind)
{
    EXPECT_EQ(reportDashboard(kAttOk), "StaMainAtt.rpt");
    EXPECT_EQ(reportDashboard(kInsoluti), "StaMainScad.rpt");
    // The single quotes belong to the value, because the title is passed to the report as a text
    // formula.
    EXPECT_EQ(formulaTitoloStampa(kAttNo), QString::fromUtf8("'Stampa attività'"));
    EXPECT_EQ(formulaTitoloStampa(kScadenze), "'Stampa scadenze'");
}

TEST_F(DashboardArchive, MovedActivitiesKeepTheirTimeOfDay)
{
    RichiestaDashboard r;
    r.oggi = kMarch12;
    r.modo = Settimanale;
    const ElencoDashboard e = CaricaElencoDashboard(m_db, ComponiQueryDashboard(r));
    ASSERT_EQ(e.righe.size(), 3u);
    std::vector<AttivitaDaSpostare> rows;
    // Each row takes its id along with its present date, which supplies the time of day to keep.
    for (int i : {0, 1, 2})
        rows.push_back({e.valore(i, "ID_ATTIV"), e.valore(i, "DATA")});
    // the 12 March row is on the chosen day already
    EXPECT_EQ(SpostaAttivita(m_db, rows, kMarch12), 2);
    // The range takes in the chosen day up to but not including the next midnight, so any time of
    // day is found.
    db::Recordset rs = m_db.openRecordset(
        "SELECT DATA FROM NOTECLI WHERE DATA >= #03/12/2026# AND DATA < #03/13/2026# "
        "ORDER BY DATA");
    QStringList times;
    for (; !rs.eof(); rs.moveNext())
        times << rs.value(0).toDateTime().toString("dd/MM HH:mm");
    // 10:30 comes from the 10th and 15:00 from the 11th. 9:00 was there already, and 16:00 is the
    // firm's activity, which the query does not filter out.
    EXPECT_EQ(times, QStringList({"12/03 09:00", "12/03 10:30", "12/03 15:00", "12/03 16:00"}));
}

// The two columns of AGENZIA and the text that must be read from them.
struct AgencyCase {
    const char* id;
    const char* piva;  // nullptr: Null
    const char* cfisc;
    const char* atteso;
};

// The tax code is used only when the VAT number is missing, and an empty number counts as missing
// just as Null does. With neither there, the result is an empty text and no error.
const AgencyCase kAgency[] = {
    {"vat_number", "01234567890", "RSSMRA80A01F205X", "01234567890"},
    {"empty_vat_number_tax_code", "", "RSSMRA80A01F205X", "RSSMRA80A01F205X"},
    {"null_vat_number_tax_code", nullptr, "RSSMRA80A01F205X", "RSSMRA80A01F205X"},
    {"both_missing", nullptr, nullptr, ""},
};

class AgencyVatTest : public DashboardArchive, public ::testing::WithParamInterface<AgencyCase> {};

TEST_P(AgencyVatTest, NumberOrTaxCode)
{
    const AgencyCase& c = GetParam();
    // A null pointer becomes an invalid QVariant, which is stored as Null, while "" is stored as
    // an empty text. The table needs both.
    auto value = [](const char* v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
    // Both columns are written each time, so nothing from the sample archive can show through.
    m_db.execute("UPDATE AGENZIA SET PIVA = ?, CFISC = ?", db::ExecuteMode::FailOnError,
                 {value(c.piva), value(c.cfisc)});
    EXPECT_EQ(LeggiPIvaAgenzia(m_db), QString::fromLatin1(c.atteso));
}

INSTANTIATE_TEST_SUITE_P(Dashboard, AgencyVatTest, ::testing::ValuesIn(kAgency),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
