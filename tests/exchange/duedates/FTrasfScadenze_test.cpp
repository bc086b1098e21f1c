// The export window offscreen on a small archive, its boxes and folder choice scripted; the
// period and the notes typed with real keys.
#include "exchange/duedates/FTrasfScadenze.h"

#include "TrasfArchive.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace ordivo::exchange {
namespace {

using ordivo::test::childNamed;

// Drives the export window through its widgets and checks what it shows and what it writes. SetUp
// seeds due dates and collections and points the global archive handle at them; apri then queues a
// callback, opens the window and closes it again when the callback is done. The callbacks find
// widgets by name, so they depend on those names and on the exact captions. Totals on screen are
// the seeded amounts times the conversion factor 2, except under a currency filter. Message boxes
// and the folder choice are answered from a script that must be queued before the window opens.
class FTrasfScadenzeTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        test::seminaScadenzeIncassi(m_db);
        // The window is given only a type, so it finds the seeded archive through this global,
        // which has to be set before apri.
        common::DbPrincipale = m_db;
        m_dest = m_dir.file("dest");
        QDir().mkpath(m_dest);
    }
    void TearDown() override {
        // Drops the global's handle before the base class takes the archive down, so nothing
        // carries over into the next test.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // The callback is registered before Apri because the window is already open while Apri runs. A
    // failed ASSERT inside act leaves only act, so the close that follows still happens.
    void apri(int tipo, const std::function<void(QWidget&)>& act) {
        ordivo::test::whenOpen("FTrasfScadenze", [act](QWidget& w) {
            act(w);
            w.close();
        });
        FTrasfScadenze::Apri(tipo);
    }
    static QString didascalia(QWidget& w) { return childNamed<QLabel>(w, "DtRis")->text(); }
    static QString totale(QWidget& w) { return childNamed<QLabel>(w, "LTotInc")->text(); }
    static QString primoCliente(QWidget& w) {
        auto* g = childNamed<ui::BoundGrid>(w, "DBGRis");
        return g->model()->index(0, 0).data().toString();
    }

    // Fixes today at 16/12/2026, which the notes print as the export date and as the end of the
    // period.
    vb::PinnedClock m_orologio{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    ordivo::test::ScopedScriptedPrompter m_boxes;
    QString m_dest;
};

TEST_F(FTrasfScadenzeTest, CollectionsHideTheAgentAndUnpaidFilters) {
    apri(0, [](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Esportazione Incassi");
        EXPECT_FALSE(childNamed<QCheckBox>(w, "ChkSel3")->isVisibleTo(&w));
        EXPECT_FALSE(childNamed<QComboBox>(w, "DbCmb3")->isVisibleTo(&w));
        EXPECT_FALSE(childNamed<QCheckBox>(w, "ChkSel4")->isVisibleTo(&w));
        EXPECT_TRUE(childNamed<QCheckBox>(w, "ChkSel2")->isVisibleTo(&w));
        EXPECT_EQ(didascalia(w), "Trovati 4 incassi.");
        // The four collections add up to 175 + 20 + 20 + 50 = 265, and the factor 2 makes it 530.
        EXPECT_EQ(totale(w), "530,00");
        auto* g = childNamed<ui::BoundGrid>(w, "DBGRis");
        EXPECT_EQ(g->model()->headerData(5, Qt::Horizontal).toString(), "Contanti");
    });
}

TEST_F(FTrasfScadenzeTest, AHeadingClickSortsByItsFieldOnce) {
    // Row 1 has the earliest date; giving it the last client code makes the two sort orders start
    // with different rows. With C01 left in place, both would start with it and the click would
    // prove nothing.
    m_db.execute("UPDATE PAGAM SET CODCLI='Z07' WHERE IDPAG=1", db::ExecuteMode::FailOnError);
    apri(1, [](QWidget& w) {
        EXPECT_EQ(primoCliente(w), "C02");
        auto* g = childNamed<ui::BoundGrid>(w, "DBGRis");
        emit g->horizontalHeader()->sectionClicked(1);  // "Data Scad."
        EXPECT_EQ(primoCliente(w), "Z07");
        // A click on the current sort column does not reload.
        childNamed<QLabel>(w, "DtRis")->setText("invariata");
        // A reload would write the count caption again, so the marker text survives only if the
        // rows were not read anew.
        emit g->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(didascalia(w), "invariata");
    });
}

TEST_F(FTrasfScadenzeTest, TypedPeriodAndNotesTravelWithTheFile) {
    // The answers are queued in click order: the first is for PulsNote0, the second for PulsNote1,
    // and the last three for Puls0.
    m_boxes.expectMsgBox(ui::vbYes, "Sostituire le note esistenti ?")
        .expectMsgBox(ui::vbNo, "Cancellare le note esistenti ?")
        .expectMsgBox(ui::vbYes, "Avviare l'esportazione ?")
        .expectFolder(m_dest, "<<scadenze.ovy>>")
        .expectMsgBox(ui::vbOK, "Esportazione Completata Correttamente.");
    apri(1, [](QWidget& w) {
        w.activateWindow();
        // Focus changes drive the reload, and they need an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(didascalia(w), "Trovate 7 scadenze.");
        auto* inizio = childNamed<QLineEdit>(w, "MskEdit0");
        inizio->setFocus();
        inizio->clear();
        inizio->setCursorPosition(0);
        // Only digits are typed, starting from position 0; the stored notes later show them as
        // 05/12/2026.
        QTest::keyClicks(inizio, "05122026");
        QTest::keyClick(inizio, Qt::Key_Tab);  // into the end box: still the period
        auto* note = childNamed<QPlainTextEdit>(w, "TxtNote");
        note->setFocus();  // the focus leaves the period: the list reloads
        EXPECT_EQ(didascalia(w), "Trovate 3 scadenze.");
        // Due dates 5, 6 and 7 remain, so the start day itself is included: (40 + 30 + 20) x 2 =
        // 180.
        EXPECT_EQ(totale(w), "180,00");
        QTest::keyClicks(note, "Da sostituire");
        childNamed<QPushButton>(w, "PulsNote0")->click();
        EXPECT_TRUE(note->toPlainText().startsWith(QString::fromUtf8(
            "Esportazione effettuata : mercoledì 16/12/2026\nTotale scadenze : 3\n")))
            << note->toPlainText().toStdString();
        childNamed<QPushButton>(w, "PulsNote1")->click();  // answered No: the notes stay
        EXPECT_FALSE(note->toPlainText().isEmpty());
        childNamed<QPushButton>(w, "Puls0")->click();
    });
    db::Database file = db::Database::open(QDir(m_dest).filePath("scadenze.ovy"));
    QStringList chiavi;
    for (db::Recordset rs = file.openRecordset("SELECT IDPAG FROM PAGAM ORDER BY IDPAG");
         !rs.eof(); rs.moveNext())
        chiavi << rs.value(0).toString();
    // The file carries just the filtered rows, not the seven the window opened with.
    EXPECT_EQ(chiavi, (QStringList{"5", "6", "7"}));
    // The notes box separates lines with a bare line feed, while the file's property holds
    // carriage return and line feed.
    EXPECT_TRUE(file.property({}, {}, "Annotazioni")->value.toString().contains(
        "\r\nPeriodo Riferimento :05/12/2026 ---> 16/12/2026\r\n"));
}

TEST_F(FTrasfScadenzeTest, TheCurrencyFilterDropsTheFactorForAnotherCurrency) {
    m_db.execute("INSERT INTO VALUTE (VALUTA,TIPO,NDEC) VALUES ('USD','2',2)",
                 db::ExecuteMode::FailOnError);
    // Both rows keep their factor of 2, so a total of 300 instead of 150 would show that the
    // factor was still applied.
    m_db.execute("UPDATE PAGAM SET VALUTA='USD' WHERE IDPAG IN (1,2)",
                 db::ExecuteMode::FailOnError);
    apri(1, [](QWidget& w) {
        auto* chk = childNamed<QCheckBox>(w, "ChkSel2");
        auto* cmb = childNamed<QComboBox>(w, "DbCmb2");
        auto* lval = childNamed<QLabel>(w, "LVal");
        const QString rif = lval->text();
        chk->click();
        EXPECT_TRUE(cmb->isEnabled());
        EXPECT_EQ(lval->text(), cmb->currentText());
        const int usd = cmb->findText("USD");
        ASSERT_GE(usd, 0);
        cmb->setCurrentIndex(usd);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends
        // it by hand.
        emit cmb->activated(usd);
        EXPECT_EQ(lval->text(), "USD");
        EXPECT_EQ(didascalia(w), "Trovate 2 scadenze.");
        EXPECT_EQ(totale(w), "150,00");  // 100 + 50, no factor
        // Unticking must bring back both the first currency label and the full list, although the
        // combo still stands on USD.
        chk->click();
        EXPECT_EQ(lval->text(), rif);
        EXPECT_EQ(didascalia(w), "Trovate 7 scadenze.");
    });
}

}  // namespace
}  // namespace ordivo::exchange
