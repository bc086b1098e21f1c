// The card's client list on a generated archive reads a later page after the key of the last
// code read, seeking the order's index: no sort, no rows walked to an offset.
#include "masterdata/clients/FClientiLogicElenco.h"

#include "generator/ArchiveGenerator.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace ordivo::masterdata {
namespace {

class ElencoClientiPlansTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new test::TempFolder;
        s_path = s_folder->file("ordivo.db");
        bench::generateArchive(s_path, {0.01, QDate(2026, 3, 16), {}});
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    static inline test::TempFolder* s_folder = nullptr;
    static inline QString s_path;
};

struct PlanCase {
    const char* id;
    const char* campoOrd;
    const char* campoExtra;  // a searched field the codes carry
    const char* index;       // the index CLIENTI is read through
};

const PlanCase kPlans[] = {
    {"by_name", "RAGSOC", "", "CLIENTI__CLIRAG"},
    {"by_code", "CODICE", "", "CLIENTI__CLICOD"},
    {"by_name_searching_the_town", "RAGSOC", "LOC", "CLIENTI__CLIRAG"},
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.id; }

class ElencoClientiPlanTest : public ElencoClientiPlansTest,
                              public ::testing::WithParamInterface<PlanCase> {};

TEST_P(ElencoClientiPlanTest, LaterPageSeeksTheOrdersIndex) {
    const PlanCase& c = GetParam();
    db::Database db = db::Database::open(s_path);
    const QueryClienti q = QueryElencoClienti(c.campoOrd, c.campoExtra, {});
    for (const db::PagePlan which : {db::PagePlan::First, db::PagePlan::AfterKey}) {
        const QStringList plan = db::pagedQueryPlan(db, q.sql, q.parametri, which);
        const QString read = plan.filter(QRegularExpression("\\bCLIENTI\\b")).join(" / ");
        const std::string text = plan.join('\n').toStdString();
        EXPECT_TRUE(read.contains(QString("USING INDEX ") + c.index)) << text;
        EXPECT_FALSE(plan.join(' ').contains("TEMP B-TREE")) << text;
        // After a key: a seek, not a walk from the first code.
        if (which == db::PagePlan::AfterKey) { EXPECT_TRUE(read.startsWith("SEARCH")) << text; }
    }
    // The list walks those pages: past a page's end, from its first code to its last.
    ElencoClienti elenco(db, {});
    QString campo = c.campoOrd;
    elenco.Caricadati(campo);
    int passi = 0;
    while (elenco.successivo()) ++passi;
    EXPECT_EQ(passi + 1, elenco.conteggio());
    EXPECT_GT(passi, 256);  // the first codes, then pages from a key
}

INSTANTIATE_TEST_SUITE_P(Lists, ElencoClientiPlanTest, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::masterdata
