// The order window's invoicing panel offscreen: "Crea" makes the invoice from the order shown.
#include "documents/orders/FDettOrd.h"

#include "documents/conversions/OrdToFat2.h"

#include "OrderTestArchive.h"

#include "common/ProgramState.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace ordivo::documents {
namespace {

// The tests fill in the invoicing panel while the window is open and read the invoice tables after
// Apri has returned. The ApriFattura hook stands in for the invoice window and leaves the new
// invoice's key in m_aperta, which the queries then use.
class FDettOrdFatturazioneTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        common::ParametriFiscali.IVA = "22";
        // Both invoice tables start empty, so the counts in the tests cover only what "Crea"
        // writes.
        m_db.execute("DELETE * FROM FATTURE");
        m_db.execute("DELETE * FROM DETT_FAT");
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                           {"CD_DITTA", "F1"}, {"VALUTA", "Euro"}});
        m_db.execute("UPDATE CLIENTI SET VALUTA='Euro'");
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ordine"},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                           {"DATA", QDate(2025, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                           {"LISTINO", "PRINCIPALE"}, {"STATO", "A"}, {"MODPAG", "RB"},
                           {"FATTCONV", 1}});
        for (int riga : {1, 2})
            insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"CODPRO", QString("P%1").arg(riga)},
                                {"QTA", 2}, {"QOMAG", 0}, {"LIB2", 0}, {"PREZZO_VAL", 10},
                                {"CONFEZIONE", 1}, {"LIB1", 22}});
        m_db.execute("UPDATE MODPAGAM SET NSCA=1, SC1=30");  // one instalment at 30 days
        // The hook is static and captures this, so it would outlive the fixture if TearDown did
        // not clear it.
        FDettOrd::ApriFattura = [this](qint32 id, bool) { m_aperta = id; };
    }
    void TearDown() override
    {
        FDettOrd::ApriFattura = {};
        OrderArchiveTest::TearDown();
    }
    void whileOpen(const std::function<void()>& act)
    {
        // Queued first, because Apri blocks until the window closes. A window that act leaves open
        // is hidden without failing the test.
        QTimer::singleShot(0, &m_window, [&] {
            act();
            if (m_window.isVisible()) m_window.hide();
        });
        m_window.Apri("", 5, "", 0, "", "", "Ordine", false, "", false);
    }
    // Looks a widget up by object name and type; findChild gives null when either does not match,
    // and the callers use the result unchecked.
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }

    FDettOrd m_window{&m_db};
    // 0 means that no invoice was opened.
    qint32 m_aperta = 0;
};

TEST_F(FDettOrdFatturazioneTest, CreaInvoicesTheOpenRowsAndOpensTheInvoice)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        child<QRadioButton>("OptOperazioni_0")->setChecked(true);
        // isHidden reads the panel's own flag, so the check holds even if the tab page around it
        // is not in front; isVisible would need every parent shown.
        EXPECT_FALSE(child<QGroupBox>("Panfatt")->isHidden());
        EXPECT_TRUE(child<QPushButton>("OkFatt")->isEnabled());
        child<QLineEdit>("FattNum")->setText("9");
        child<QDateEdit>("FatDate")->setDate(QDate(2025, 5, 2));
        child<QPushButton>("OkFatt")->click();
        EXPECT_FALSE(child<QPushButton>("OkFatt")->isEnabled());  // the order is complete
        child<QPushButton>("PulsOk")->click();    });
    // An ASSERT, since each invoice query below needs a real key.
    ASSERT_NE(m_aperta, 0);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE WHERE ID_KEY=?", {m_aperta}).toString(),
              "9");
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=?", {m_aperta}).toInt(), 2);
    // Two rows of 2 * 10 make 40, the amount before the 22% VAT.
    EXPECT_DOUBLE_EQ(
        scalar(m_db, "SELECT IMP1_VAL FROM FATTURE WHERE ID_KEY=?", {m_aperta}).toDouble(), 40);
    // One instalment is set up in MODPAGAM, so one payment is due. The count has no filter and
    // relies on PAGAM being empty at the start.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM PAGAM").toInt(), 1);
    // The marks reach the archive's order when the order window writes it back.
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM VENDITE WHERE ID_KEY=5").toString(), "9");
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=5").toString(), "C");
}

TEST_F(FDettOrdFatturazioneTest, CancellingTheRowChoiceWritesNothing)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // -1 cannot be a row count, so it would show that the choice window never came up.
    int righeProposte = -1;
    whileOpen([&] {
        child<QRadioButton>("OptOperazioni_0")->setChecked(true);
        child<QLineEdit>("FattNum")->setText("9");
        child<QRadioButton>("Onlyc")->setChecked(true);
        // Queued before "OkFatt" is clicked, because the choice window runs its own loop inside
        // that click. The rows are counted before the choice is cancelled.
        QTimer::singleShot(0, [&] {
            OrdToFat2& scelta = OrdToFat2::instance();
            righeProposte = scelta.findChild<QAbstractItemView*>("DBGrid2")->model()->rowCount();
            scelta.findChild<QPushButton*>("btAnnulla")->click();
        });
        child<QPushButton>("OkFatt")->click();
        // The button stays enabled because the order still has everything to invoice; after a
        // complete invoice it is disabled.
        EXPECT_TRUE(child<QPushButton>("OkFatt")->isEnabled());
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(righeProposte, 2);
    EXPECT_EQ(m_aperta, 0);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM FATTURE").toInt(), 0);
    // "PulsOk" did write the order back, so the state "A" shows that cancelling left no invoicing
    // marks on the rows and header held by the window.
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=5").toString(), "A");
}

}  // namespace
}  // namespace ordivo::documents
