// The repair's steps on a real archive: the misaligned documents it lists and deletes, the
// counters it moves past the keys in use, the unlinked collections it offers to delete.
#include "maintenance/ReindexLogic.h"

#include "UpkeepRows.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>

namespace ordivo::maintenance {
namespace {

using test::count;
using test::seed;

const QDate kGiorno(2025, 3, 10);

// 3 orders without rows, 2 invoice rows without their invoice, beside a whole order and a
// whole invoice.
class DisallineatiTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        test::seedOrder(m_db, 1, kGiorno, 2);
        for (int id : {2, 3, 4})
            test::seedOrder(m_db, id, kGiorno, 0);
        test::seedInvoice(m_db, 10, kGiorno, 1);
        test::seedInvoice(m_db, 11, kGiorno, 2);
        m_db.execute(QStringLiteral("DELETE * FROM FATTURE WHERE ID_KEY=11"));
    }
};

TEST_F(DisallineatiTest, QuestionListsWhatWasFound)
{
    const Disallineati trovati = CercaDisallineati(m_db);
    EXPECT_EQ(trovati.conteggio, (std::array<int, 4>{3, 0, 0, 2}));
    // Each line after the first follows a carriage return, as the list always read.
    EXPECT_EQ(TestoDisallineati(trovati),
              QStringLiteral("Verranno eliminati/e: \r\r[ 3 ] Ordini senza dettaglio \r"
                             "[ 2 ] Righe di dettaglio fatture\r\rProseguire ?"));
}

struct AnswerCase {
    const char* id;
    int answer;
    int orders;      // left in VENDITE
    int invoiceRows; // left in DETT_FAT
};

const AnswerCase kAnswers[] = {{"yes_deletes_what_was_listed", ui::vbYes, 1, 1},
                               {"no_deletes_nothing", ui::vbNo, 4, 3}};

class AnswerTest : public DisallineatiTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, DeletesOnlyOnYes)
{
    const AnswerCase& c = GetParam();
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(c.answer, QStringLiteral("[ 3 ] Ordini senza dettaglio"));
    EliminaDocumentiDisallineati(m_db, boxes);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM VENDITE"), c.orders);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM DETT_FAT"), c.invoiceRows);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM DETT_ORD"), 2);  // the whole order's rows
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM FATTURE"), 1);
}

INSTANTIATE_TEST_SUITE_P(, AnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(DisallineatiTest, NothingMisalignedAsksNothing)
{
    test::ScriptedPrompter yes;
    yes.expectMsgBox(ui::vbYes);
    EliminaDocumentiDisallineati(m_db, yes);
    test::ScriptedPrompter none;
    EliminaDocumentiDisallineati(m_db, none);  // a box here fails the test
    EXPECT_TRUE(CercaDisallineati(m_db).nessuno());
}

struct CounterCase {
    const char* id;
    std::vector<int> keys;  // already in VENDITE and FATTURE
    int atLeast;            // the key a new document gets at least
};

const CounterCase kCounters[] = {
    {"empty_tables", {}, 2},  // the marker row took key 1
    {"keys_up_to_40", {3, 17, 40}, 41},
    // Beyond 2^24 a single rounds the highest key down onto itself.
    {"key_beyond_single_precision", {16777217}, 16777218},
};

class CounterTest : public test::ArchiveTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, NextDocumentGetsAKeyAboveEveryKeyInUse)
{
    const CounterCase& c = GetParam();
    for (int key : c.keys) {
        test::seedOrder(m_db, key, kGiorno, 1);
        test::seedInvoice(m_db, key, kGiorno, 1);
    }
    RiallineaContatori(m_db);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM VENDITE WHERE NUMORD='X_X_X'"), 0);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM FATTURE WHERE NUMFAT='X_X_X'"), 0);
    seed(m_db, "VENDITE", {{"NUMORD", "NUOVO"}});
    seed(m_db, "FATTURE", {{"NUMFAT", "NUOVA"}});
    EXPECT_GE(count(m_db, "SELECT ID_KEY FROM VENDITE WHERE NUMORD='NUOVO'"), c.atLeast);
    EXPECT_GE(count(m_db, "SELECT ID_KEY FROM FATTURE WHERE NUMFAT='NUOVA'"), c.atLeast);
}

INSTANTIATE_TEST_SUITE_P(, CounterTest, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.id); });

class ScollegateTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        seed(m_db, "PAGAM", {{"IDPAG", 1}, {"SCADENZA", kGiorno}});
        seed(m_db, "RISOLTI", {{"IDRIS", 1}});
        seed(m_db, "PAGAM_RISOLTI", {{"IDPAG", 1}, {"IDRIS", 1}});
    }
};

TEST_F(ScollegateTest, AskedOnlyWhenPresentAndDeletedOnYes)
{
    test::ScriptedPrompter none;
    EliminaRisoluzioniScollegate(m_db, none);  // every collection is linked: no question

    seed(m_db, "RISOLTI", {{"IDRIS", 2}});
    test::ScriptedPrompter no;
    no.expectMsgBox(ui::vbNo, QStringLiteral("risoluzioni di pagamento scollegate"));
    EliminaRisoluzioniScollegate(m_db, no);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM RISOLTI"), 2);

    test::ScriptedPrompter yes;
    yes.expectMsgBox(ui::vbYes);
    EliminaRisoluzioniScollegate(m_db, yes);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM RISOLTI"), 1);
    EXPECT_EQ(count(m_db, "SELECT IDRIS FROM RISOLTI"), 1);
}

// The whole repair: misaligned documents asked about before anything is deleted, the counters,
// the compaction, and the archive open again on the compacted file.
TEST_F(DisallineatiTest, WholeRepairEndsOnTheCompactedArchive)
{
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, QStringLiteral("Proseguire ?"));
    const EsitoCompattazione esito =
        EseguiReindex(m_db, mainPath(), dataFolder(), true, boxes);
    ASSERT_TRUE(esito.eseguito) << esito.messaggio.toStdString();
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM VENDITE"), 1);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM DETT_FAT"), 1);
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QLatin1String(kOldDataName)));
}

}  // namespace
}  // namespace ordivo::maintenance
