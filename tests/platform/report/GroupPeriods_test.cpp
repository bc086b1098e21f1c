// Reports grouped by month and quarter over the sample archive: the periods, their totals to
// the cent, and the summaries formulas read by period.
#include "platform/report/LanguageEvaluator.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"

#include "schema/SampleArchive.h"
#include "support/PgServer.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"
#include "support/TestBackend.h"

#include "platform/db/Database.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

namespace ordivo::report {
namespace {

// Order rows of the sample archive (February to April 2026) plus rows of documents of their own
// that reach into the previous year and the next quarters, with cents that a binary sum would
// lose.
const char* kExtraRows[] = {
    "14, 1, '12', #12/30/2025#, 'C0001', 'DIT001', 'Scampoli', 100.1",
    "15, 1, '13', #05/15/2026#, 'C0002', 'DIT002', 'Campionario', 250.35",
    "15, 2, '13', #06/30/2026 18:30:00#, 'C0002', 'DIT002', 'Spedizione', 0.05",
    "16, 1, '14', #07/01/2026#, 'C0003', 'DIT003', 'Omaggio', 19.99",
};

// Gives each test its own copy of the sample archive with kExtraRows added, so what a test writes
// does not reach the others. The tests build a layout with byPeriods, load it into ReportData and
// compare the groups as one line of text.
class GroupPeriodsTest : public ::testing::Test {
protected:
    // The sample is made once, a file or a server database, and copied for each test.
    static void SetUpTestSuite()
    {
        s_folder = new test::TempFolder;
        // s_server stays null when archives are files; SetUp relies on that to choose how to copy.
        if (test::archivesOnServer())
            s_server = new test::PgDatabase;
        schema::createSampleArchive(s_server ? s_server->location() : s_folder->file("esempio.db"),
                                    QStringLiteral(ORDIVO_SAMPLE_DATA));
    }
    static void TearDownTestSuite()
    {
        // Deleting a null s_server does nothing. Both pointers are cleared so that a repeated run
        // in the same process starts as the first one did.
        delete s_server;
        s_server = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override
    {
        if (s_server) {
            m_copy = std::make_unique<test::PgDatabase>(s_server->name());
            m_db = db::Database::open(m_copy->location());
        } else {
            ASSERT_TRUE(QFile::copy(s_folder->file("esempio.db"), m_dir.file("ordivo.db")));
            m_db = db::Database::open(m_dir.file("ordivo.db"));
        }
        // Added to the copy, not to the shared sample. The text goes into VALUES as it stands, so
        // its values must follow the column list, and FailOnError makes a refused row stop the
        // test instead of surfacing later as a wrong total.
        for (const char* row : kExtraRows)
            m_db.execute(QString("INSERT INTO DETT_ORD (ID_KEY, RIGA, NUMORD, DATA, CODCLI, "
                                 "DITTA, DESCR, IMPORTO) VALUES (%1)")
                             .arg(row),
                         db::ExecuteMode::FailOnError);
    }

    // The groups text is put in as raw XML before the detail section, so it may hold several
    // groups or further sections, as the test with the GF1 footer does.
    static Layout byPeriods(const QString& groups)
    {
        return readLayout(QString(R"(<report><table name="DETT_ORD"/>%1
            <section area="D"><field source="{DETT_ORD.IMPORTO}"/><field source="{DETT_ORD.CODCLI}"/>
            </section></report>)")
                              .arg(groups)
                              .toUtf8());
    }

    // Each group of a level as "key=total".
    QString totals(const ReportData& d, const GroupNode& parent, const QString& keyFormat)
    {
        QStringList out;
        // g.first and g.last are row numbers, both included in the sum. The children are taken in
        // their stored order, so the resulting text also checks the sorting.
        for (const GroupNode& g : parent.children)
            out << vb::Format(g.key, keyFormat) + "=" +
                       vb::Format(d.summary(SummaryOp::Sum, "{DETT_ORD.IMPORTO}", g.first,
                                            g.last),
                                  "0.00");
        return out.join(" ");
    }

    static inline test::TempFolder* s_folder = nullptr;
    static inline test::PgDatabase* s_server = nullptr;
    test::TempFolder m_dir;
    std::unique_ptr<test::PgDatabase> m_copy;  // outlives the connection to it
    // Declared after m_dir and m_copy: members are destroyed in reverse order, so the connection
    // closes before the file or database under it goes away.
    db::Database m_db;
    LanguageEvaluator m_eval;
};

TEST_F(GroupPeriodsTest, MonthlyGroupsTotalToTheCent)
{
    // The condition is given by its number here and by its name in the next test; the reader takes
    // both.
    const Layout layout = byPeriods(R"(<group field="{DETT_ORD.DATA}" condition="4"/>)");
    ReportData d(layout, m_eval);
    d.load(m_db);
    // The December row was inserted after the sample rows but comes first, because groups are
    // ordered by period.
    EXPECT_EQ(totals(d, d.root(), "mm/yyyy"),
              "12/2025=100,10 02/2026=3670,00 03/2026=4179,00 04/2026=3889,38 05/2026=250,35 "
              "06/2026=0,05 07/2026=19,99");
    EXPECT_EQ(vb::Format(d.summary(SummaryOp::Sum, "{DETT_ORD.IMPORTO}", 0, d.rowCount() - 1),
                         "0.00"),
              "12108,87");
}

TEST_F(GroupPeriodsTest, QuartersHoldTheirMonthsAndFormulasReadEitherLevel)
{
    const Layout layout = byPeriods(R"(<group field="{DETT_ORD.DATA}" condition="quarterly"/>
                                       <group field="{DETT_ORD.DATA}" condition="monthly"/>)");
    ReportData d(layout, m_eval);
    d.load(m_db);
    // Keys are the first day of the quarter, so the row of 30 December 2025 appears under
    // 01/10/2025. The second quarter adds up from its months: 3889,38 + 250,35 + 0,05 = 4139,78.
    EXPECT_EQ(totals(d, d.root(), "dd/mm/yyyy"),
              "01/10/2025=100,10 01/01/2026=7849,00 01/04/2026=4139,78 01/07/2026=19,99");
    // Index 2 is the second quarter of 2026, since the last quarter of 2025 comes first.
    const GroupNode& second = d.root().children.at(2);
    EXPECT_EQ(totals(d, second, "mm"), "04=3889,38 05=250,35 06=0,05");
    // The row of 30 June: its quarter, its month, and the rows counted in each.
    const int row = second.last;
    // Evaluates a formula as seen from that row. Counts pass through the same format, which is why
    // they read as "1,00".
    const auto at = [&](const char* formula) { return vb::Format(d.value(row, formula), "0.00"); };
    // Both levels group the same field, so the third argument selects the level by its condition,
    // in either kind of quotes and in any case.
    EXPECT_EQ(at("Sum({DETT_ORD.IMPORTO}, {DETT_ORD.DATA}, 'quarterly')"), "4139,78");
    EXPECT_EQ(at("Sum({DETT_ORD.IMPORTO}, {DETT_ORD.DATA}, \"Monthly\")"), "0,05");
    EXPECT_EQ(at("Sum({DETT_ORD.IMPORTO}, {DETT_ORD.DATA})"), "4139,78");  // the first group
    EXPECT_EQ(at("Count({DETT_ORD.IMPORTO}, {DETT_ORD.DATA}, 'monthly')"), "1,00");
    EXPECT_EQ(at("DistinctCount({DETT_ORD.CODCLI}, {DETT_ORD.DATA}, 'quarterly')"), "4,00");
    EXPECT_EQ(at("DistinctCount({DETT_ORD.CODCLI})"), "7,00");
    // 'weekly' is a real condition, but no group of this layout uses it; 'mensile' is not a
    // condition name at all. Both raise an error instead of falling back to another level.
    EXPECT_THROW(d.value(row, "Sum({DETT_ORD.IMPORTO}, {DETT_ORD.DATA}, 'weekly')"), Error);
    EXPECT_THROW(d.value(row, "Sum({DETT_ORD.IMPORTO}, {DETT_ORD.DATA}, 'mensile')"), Error);
}

TEST_F(GroupPeriodsTest, DescendingYearsAndTheGroupTreeShowsPeriodStarts)
{
    // Condition 7 groups by year, and direction 1 puts the latest year first.
    const Layout layout = byPeriods(R"(<group field="{DETT_ORD.DATA}" condition="7" direction="1"/>
        <section area="GF1"><summary source="{DETT_ORD.IMPORTO}" group="1" format="0.00"/></section>)");
    ReportData d(layout, m_eval);
    d.load(m_db);
    // 12008,77 is the grand total of 12108,87 less the 100,10 of 2025.
    EXPECT_EQ(totals(d, d.root(), "yyyy"), "2026=12008,77 2025=100,10");
    const RenderedReport r = renderReport(layout, d, m_db);
    ASSERT_EQ(r.groups.size(), 2u);
    // The caption is the full start date of the period, even though the group covers a year.
    EXPECT_EQ(r.groups[0].caption, "01/01/2026");
    EXPECT_TRUE(r.pageLines(0).join("|").contains("12008,77")) << r.pageLines(0).join("|").toStdString();
}

TEST_F(GroupPeriodsTest, APeriodConditionOnTextOrAnUnknownCodeFailsTheReport)
{
    for (const char* group : {R"(<group field="{DETT_ORD.DESCR}" condition="4"/>)",
                              R"(<group field="{DETT_ORD.DATA}"/>)"}) {
        // Not const, because the second case changes the condition after reading. The first case
        // keeps its monthly condition but applies it to a text field.
        Layout layout = byPeriods(group);
        if (layout.groups[0].field.contains("DATA"))
            layout.groups[0].condition = 21;  // as a caller could set it
        ReportData d(layout, m_eval);
        try {
            // The layout is read without complaint in both cases; the error is expected when the
            // rows are loaded.
            d.load(m_db);
            FAIL() << group;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::InvalidArgument) << e.what();
        }
    }
}

}  // namespace
}  // namespace ordivo::report
