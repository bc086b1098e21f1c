// The deletion by period killed at each stage and at random moments: a whole ordivo.db is
// always there, with the period's orders all there or all gone and no row left headless.
#include "CompactionCrash.h"

#include "maintenance/CancOrdLogic.h"


#include <gtest/gtest.h>

#include <QDir>

namespace ordivo::maintenance {
namespace {

constexpr const char* kChildFolder = "ORDIVO_CANCORD_CRASH_FOLDER";
constexpr const char* kChildPoint = "ORDIVO_CANCORD_CRASH_POINT";

SceltaCancOrd periodo()
{
    SceltaCancOrd s;
    s.da = QDate(2025, 1, 1);
    s.a = QDate(2025, 12, 31);
    s.Ord = true;
    s.Pagam = true;
    return s;
}

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        test::runCompactionChild(kChildFolder, kChildPoint,
                                 [](db::Database& db, const QString& archive,
                                    const QString& folder, const PassiCompattazione& passi) {
                                     return EseguiCancOrd(db, archive, folder, periodo(), passi);
                                 });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

class CancOrdCrash : public test::CompactionCrashTest {
protected:
    void fill(db::Database& db) override
    {
        // Two years of orders, one row each and a headless row that was there before.
        for (int id = 1; id <= 2000; ++id) {
            const QDate data = QDate(2024, 1, 1).addDays(id % 730);
            test::insertRow(db, "VENDITE", {{"ID_KEY", id}, {"NUMORD", QString::number(id)},
                                            {"DATA", data}, {"TIPODEP", "Ordine"}});
            test::insertRow(db, "DETT_ORD", {{"ID_KEY", id}, {"RIGA", 1}, {"DATA", data}});
            test::insertRow(db, "PAGAM", {{"IDPAG", id}, {"SCADENZA", data}});
            test::insertRow(db, "RISOLTI", {{"IDRIS", id}});
            test::insertRow(db, "PAGAM_RISOLTI", {{"IDPAG", id}, {"IDRIS", id}});
        }
        test::insertRow(db, "DETT_ORD", {{"ID_KEY", 99999}, {"RIGA", 1}});
    }
    QString snapshot(const QString& folder) const override
    {
        return test::rowsSnapshot(QDir(folder).filePath("ordivo.db"),
                                  {"SELECT ID_KEY, DATA FROM VENDITE ORDER BY ID_KEY",
                                   "SELECT ID_KEY, RIGA FROM DETT_ORD ORDER BY ID_KEY, RIGA",
                                   "SELECT IDPAG FROM PAGAM ORDER BY IDPAG",
                                   "SELECT IDRIS FROM RISOLTI ORDER BY IDRIS",
                                   "SELECT IDPAG, IDRIS FROM PAGAM_RISOLTI ORDER BY IDPAG, IDRIS"});
    }
};

TEST_F(CancOrdCrash, KilledAnywhereLeavesAWholeArchiveBeforeOrAfter)
{
    run(kChildFolder, kChildPoint);
}

}  // namespace
}  // namespace ordivo::maintenance
