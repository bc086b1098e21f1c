// One due date settled from the due-date window: a double click opens it, two collections are
// added, typed in and the due date closed; the close box after changes settles too.
#include "accounts/collections/FSaldaInsoluto.h"

#include "accounts/duedates/FScadPag.h"

#include "accounts/duedates/DueDatesWindowFixture.h"


#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ordivo::accounts {
namespace {

using ordivo::test::shownWindow;
using ordivo::test::whenOpen;

// Extends the due-dates window fixture with the collection types the tests use: the codes typed
// into the grid and the text looked up in the type list both refer to the two rows written here.
class SaldaInsolutoTest : public test::DueDatesWindowTest {
protected:
    void SetUp() override {
        test::DueDatesWindowTest::SetUp();
        // Emptied first, so that ASS and CON are the only types on file.
        m_db.execute("DELETE * FROM TIPRISOL");
        riga("TIPRISOL", {{"COD", "ASS"}, {"DESCR", "Assegno"}});
        riga("TIPRISOL", {{"COD", "CON"}, {"DESCR", "Contanti"}});
    }
};

TEST_F(SaldaInsolutoTest, DoubleClickOnADueDateAddsTwoCollectionsAndClosesIt) {
    const int id = scadenza({{"SCADENZA", QDate::currentDate().addDays(10)},
                             {"TOTPROV_VAL", 10.0}});
    m_w = std::make_unique<FScadPag>(&m_db);
    m_w->Apri("S", "C1", "", "", "", "0");
    ui::BoundGrid* g = m_w->griglia();
    ASSERT_EQ(g->model()->rowCount(), 1);
    QString stato;
    // Registered before the double click, because the handler has to run while that signal is
    // still being served: `stato` is filled in here and compared as soon as the emit returns.
    whenOpen("FSaldaInsoluto", [&](QWidget& w) {
        auto* griglia = figlio<ui::BoundGrid>(w, "DBGRis");
        auto* aggiungi = figlio<QPushButton>(w, "Puls_0");
        const auto scrivi = [&](int riga, int col, const QString& testo) {
            EXPECT_TRUE(griglia->model()->setData(griglia->model()->index(riga, col), testo))
                << riga << "," << col;
        };
        // Each click appends a row, so the first collection is row 0 and the second, after the
        // next click, row 1.
        aggiungi->click();
        scrivi(0, kColCodRis, "ASS");
        scrivi(0, kColDataAss, "01/03/2030");
        scrivi(0, kColNumero, "77");
        scrivi(0, kColBanca, "Banca Uno");
        scrivi(0, kColImporto, "60");
        aggiungi->click();
        EXPECT_EQ(griglia->model()->rowCount(), 2);
        // A point typed in the amount becomes a comma.
        griglia->setCurrentIndex(griglia->model()->index(1, kColImporto));
        // The digit opens the cell editor and is its first character. The keys that follow give
        // "40", "40," and "40,0"; the last comma is refused because the text already holds one.
        QTest::keyClick(griglia, Qt::Key_4);
        auto* editor = griglia->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "0.0,");
        const QString digitato = editor->text();
        EXPECT_EQ(digitato, "40,0");
        // Escape abandons the edit, so the amount reaches the row only through the model write
        // that follows.
        QTest::keyClick(editor, Qt::Key_Escape);
        scrivi(1, kColImporto, digitato);
        scrivi(1, kColCodRis, "CON");
        scrivi(1, kColDataAss, "05/03/2030");
        // 60 + 40 covers the whole 100 of the due date, which leaves no difference.
        EXPECT_EQ(figlio<QLabel>(w, "TotAss")->text(), "100,00");
        EXPECT_EQ(figlio<QLabel>(w, "Diff")->text(), "0,00");
        stato = figlio<QLabel>(w, "LStato")->text();
        EXPECT_TRUE(figlio<QLabel>(w, "LStamp")->isVisibleTo(&w));
        EXPECT_EQ(figlio<QLabel>(w, "LStamp")->text(), "Da Stampare");
        EXPECT_FALSE(figlio<QPushButton>(w, "PulsAltreScad")->isVisibleTo(&w));
        figlio<QPushButton>(w, "OkSalda")->click();
    });
    g->setCurrentIndex(g->model()->index(0, 0));
    // The signal is emitted directly, without a simulated mouse, so the current row is set
    // beforehand.
    emit g->doubleClicked(g->model()->index(0, 0));
    EXPECT_EQ(stato, "Risolto");
    EXPECT_EQ(campo(id, "SALDATA").toString(), "S");
    EXPECT_DOUBLE_EQ(campo(id, "PAGATO_VAL").toDouble(), 100);
    // Paid in full, the due date carries its whole commission of 10 over from TOTPROV_VAL.
    EXPECT_DOUBLE_EQ(campo(id, "VALPROV_VAL").toDouble(), 10);
    // The second collection's date, 5 March, which is also the later of the two.
    EXPECT_EQ(campo(id, "DATPAG").toDate(), QDate(2030, 3, 5));
    EXPECT_EQ(valore("SELECT CONTANTI FROM RISOLTI WHERE NUMERO='77'").toString(), "N");
    EXPECT_EQ(valore("SELECT CONTANTI FROM RISOLTI WHERE CODICE='CON'").toString(), "S");
    // A code typed by hand leaves the description empty; choosing from the type list, as the next
    // test does, fills in both.
    EXPECT_EQ(valore("SELECT DESCRTIPO FROM RISOLTI WHERE CODICE='CON'").toString(), "");
    EXPECT_DOUBLE_EQ(valore("SELECT SUM(IMPORTO_VAL) FROM PAGAM_RISOLTI").toDouble(), 100);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE TIPO='Saldo'"), 2);
    EXPECT_EQ(shownWindow("FSaldaInsoluto"), nullptr);
}

TEST_F(SaldaInsolutoTest, TheCloseBoxAfterChangesSettlesAndCancelKeepsTheWindow) {
    const int id = scadenza({});
    bool ancoraAperta = false;
    whenOpen("FSaldaInsoluto", [&](QWidget& w) {
        auto* griglia = figlio<ui::BoundGrid>(w, "DBGRis");
        figlio<QPushButton>(w, "Puls_0")->click();
        griglia->model()->setData(griglia->model()->index(0, kColCodRis), "ASS");
        griglia->model()->setData(griglia->model()->index(0, kColDataAss), "01/03/2030");
        griglia->model()->setData(griglia->model()->index(0, kColImporto), "30");
        // The type list sets code and description together.
        auto* tipi = figlio<QComboBox>(w, "DBCombo2");
        tipi->setCurrentIndex(tipi->findText("Contanti"));
        // Qt emits `activated` only for a user's choice, not for setCurrentIndex, so it is raised
        // by hand.
        emit tipi->activated(tipi->currentIndex());
        m_boxes.expectMsgBox(ui::vbCancel, "La scadenza risulta pagata parzialmente");
        w.close();
        // Read between the two closes: Cancel has to leave the window open, while the No that
        // follows lets it close and keeps the 30 as a part payment.
        ancoraAperta = w.isVisible();
        m_boxes.expectMsgBox(ui::vbNo, "La scadenza risulta pagata parzialmente");
        w.close();
    });
    FSaldaInsoluto::Apri(m_db, QString::number(id));
    EXPECT_TRUE(ancoraAperta);
    EXPECT_EQ(campo(id, "SALDATA").toString(), "P");
    // 100 due less the 30 collected.
    EXPECT_DOUBLE_EQ(campo(id, "PARTEAPERTA_VAL").toDouble(), 70);
    EXPECT_EQ(valore("SELECT DESCRTIPO FROM RISOLTI").toString(), "Contanti");
    EXPECT_EQ(valore("SELECT CODICE FROM RISOLTI").toString(), "CON");
}

TEST_F(SaldaInsolutoTest, DecliningTheOpeningQuestionShowsNothing) {
    // A paid amount of 20 with no collection behind it is what raises the question on opening.
    const int id = scadenza({{"PAGATO_VAL", 20.0}, {"PAGATO", 20.0}});
    // No window handler is registered here, since after No the call has to return without writing
    // a collection.
    m_boxes.expectMsgBox(ui::vbNo, "incasso fittizio");
    FSaldaInsoluto::Apri(m_db, QString::number(id));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 0);
}

}  // namespace
}  // namespace ordivo::accounts
