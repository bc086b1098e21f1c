// The dashboard's queries on a generated archive read the activities and due dates of a
// period through an index, never by walking the whole table.
#include "shell/AAMainDashboardLogic.h"

#include "generator/ArchiveGenerator.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

const QDate kToday(2026, 3, 16);

class DashboardPlansTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new test::TempFolder;
        s_path = s_folder->file("ordivo.db");
        bench::generateArchive(s_path, {0.01, kToday, {}});
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    static inline test::TempFolder* s_folder = nullptr;
    static inline QString s_path;
};

struct PlanCase {
    const char* id;
    const char* tipo;
    int modo;
    bool limitato;   // a plain user sees only the rows of the agent bound to the login
    const char* table;  // the large table the period selects from
    bool ditte = false;  // firm activities instead of client ones
};

const PlanCase kPlans[] = {
    {"todo_day", kAttNo, Giornaliero, false, "NOTECLI"},
    {"done_day", kAttOk, Giornaliero, false, "NOTECLI"},
    {"todo_week_agent", kAttNo, Settimanale, true, "NOTECLI"},
    {"done_month", kAttOk, Mensile, false, "NOTECLI"},
    {"firm_todo_day", kAttNo, Giornaliero, false, "NOTECLI", true},
    {"due_day", kScadenze, Giornaliero, false, "PAGAM"},
    {"due_week_agent", kScadenze, Settimanale, true, "PAGAM"},
    {"unpaid_day", kInsoluti, Giornaliero, false, "PAGAM"},
    {"unpaid_month", kInsoluti, Mensile, false, "PAGAM"},
};

void PrintTo(const PlanCase& c, std::ostream* os)
{
    *os << c.id;
}

class DashboardPlanTest : public DashboardPlansTest,
                          public ::testing::WithParamInterface<PlanCase> {};

TEST_P(DashboardPlanTest, PeriodIsReadThroughAnIndex)
{
    const PlanCase& c = GetParam();
    RichiestaDashboard r;
    r.tipoElenco = QLatin1String(c.tipo);
    r.modo = c.modo;
    r.oggi = kToday;
    r.login.UtenteLimitato = c.limitato;
    r.ditte = c.ditte;
    r.login.CodAgenteUtente = QStringLiteral("A001");
    const QueryDashboard q = ComponiQueryDashboard(r);
    db::Database db = db::Database::open(s_path);
    const QStringList plan = db.queryPlan(q.sql, q.parametri);
    const QString table = QLatin1String(c.table);
    const QString read = plan.filter(QRegularExpression("\\b" + table + "\\b")).join(" / ");
    EXPECT_TRUE(read.contains("USING INDEX " + table + "__")) << plan.join('\n').toStdString();
    EXPECT_FALSE(read.startsWith("SCAN")) << plan.join('\n').toStdString();
    // A page, with its ties broken by rowid, still reads the rows in order.
    const QStringList page = db::pagedQueryPlan(db, q.sql, q.parametri);
    EXPECT_FALSE(page.join(' ').contains("TEMP B-TREE")) << page.join('\n').toStdString();
    // A later page, read after the key of the row before it, seeks the same index: no sort,
    // no rows walked to an offset.
    const QStringList later = db::pagedQueryPlan(db, q.sql, q.parametri, db::PagePlan::AfterKey);
    const QString laterRead =
        later.filter(QRegularExpression("\\b" + table + "\\b")).join(" / ");
    EXPECT_TRUE(laterRead.startsWith("SEARCH")) << later.join('\n').toStdString();
    EXPECT_TRUE(laterRead.contains("USING INDEX " + table + "__")) << later.join('\n').toStdString();
    EXPECT_FALSE(later.join(' ').contains("TEMP B-TREE")) << later.join('\n').toStdString();
    // The rows still come out as the list shows them.
    EXPECT_NO_THROW(CaricaElencoDashboard(db, q));
}

INSTANTIATE_TEST_SUITE_P(Lists, DashboardPlanTest, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
