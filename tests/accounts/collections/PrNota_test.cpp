// The cash book offscreen, as the agency card opens it: a posting added, edited in place and
// deleted, the balances, the names panel, and the print through the preview.
#include "accounts/collections/PrNota.h"

#include "reports/FpreviewReport.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ordivo::accounts {
namespace {

// Drives the cash-book window as a user would and then queries PRIMANOTA, so that what was stored
// is checked apart from what is shown. Widgets and actions are found by object name. The archive
// and the agency come from program-wide globals, set before a window is built. Answers to message
// boxes are queued ahead of the action that raises them, and for the print so are the callbacks
// that act inside the windows it opens.
template <class T>
T* figlio(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// Sends the focus loss straight to the box, with no need for the offscreen window to hold the
// focus. sendEvent is synchronous and does not take ownership, so the event can live on the stack,
// and on return the box has been normalised and its message answered.
void lascia(QWidget* box) {
    QFocusEvent uscita(QEvent::FocusOut);
    QApplication::sendEvent(box, &uscita);
}

class PrNotaTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // The window shows this agency in its title and lists only its postings.
        common::CodAgenziaCorrente = QStringLiteral("0001");
        m_db.execute(QStringLiteral("DELETE * FROM PRIMANOTA"));
        m_db.execute(QStringLiteral("DELETE * FROM CAUSALI"));
        // QFile::copy fails if the target exists; the print test needs this report in the program
        // folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/Stprima.rpt"),
                                settings::PathProgramma + "Stprima.rpt"));
    }
    void TearDown() override {
        // Drops the global handle to this test's archive before the base fixture tears down.
        common::DbPrincipale = db::Database();
        test::ArchiveTest::TearDown();
    }
    // The code is a QVariant bound as a parameter, so blank codes go in unchanged.
    void causale(const QVariant& cod, const QString& descr) {
        m_db.execute(QStringLiteral("INSERT INTO CAUSALI (COD, DESCR) VALUES (?, ?)"),
                     db::ExecuteMode::FailOnError, {cod, descr});
    }
    // Gives the first column of the first row. A query without rows gives a null value, which
    // reads as an empty text or 0.
    QVariant valore(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Returns nothing because ASSERT_NE needs a void function. trigger() has no effect on a
    // disabled action, so this follows the window's own enabling.
    static void premi(QWidget& w, const char* chiave) {
        QAction* a = w.findChild<QAction*>(QString::fromLatin1(chiave));
        ASSERT_NE(a, nullptr) << chiave;
        a->trigger();
    }
    // Made anew with the fixture of each test, so no answer is left over for the next one.
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

TEST_F(PrNotaTest, NoReasonsTellsSoAndDoesNotOpen) {
    // SetUp has emptied CAUSALI, so the window has no reason to offer.
    m_boxes.expectMsgBox(ui::vbOK, "Non sono state definite le causali di primanota");
    PrNota::Apri();
    EXPECT_EQ(m_boxes.messages().size(), 1);
}

TEST_F(PrNotaTest, APostingAddedEditedInPlaceAndDeleted) {
    // Inserted first, but "Spese" comes before it by description; the saved posting below
    // therefore carries SPE.
    causale("VERS", "Versamento");
    causale("SPE", "Spese");
    PrNota w(m_db);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Gestione Prima nota contabile agenzia: 0001");

    premi(w, "Aggiungi");
    auto* data = figlio<QLineEdit>(w, "Edata");
    EXPECT_EQ(data->text(), vb::today().toString("dd/MM/yyyy"));
    EXPECT_EQ(figlio<QLineEdit>(w, "ECC1")->text(), "0,00");
    // Queued before the focus loss that raises it. An empty date is refused and the box goes back
    // to the proposed one.
    m_boxes.expectMsgBox(ui::vbOK, "Data non corretta");
    data->clear();
    lascia(data);
    EXPECT_EQ(data->text(), vb::today().toString("dd/MM/yyyy"));
    // A bare day is completed with the current month and year.
    data->setText("3");
    lascia(data);
    const QDate terzo(vb::today().year(), vb::today().month(), 3);
    EXPECT_EQ(data->text(), terzo.toString("dd/MM/yyyy"));
    auto* cassa = figlio<QLineEdit>(w, "ECASSA");
    cassa->setText("1.234,50");
    lascia(cassa);
    EXPECT_EQ(cassa->text(), "1234,5");
    // These two boxes never get a focus loss, so saving has to convert their text itself: "abc" is
    // stored as 0 and FC ends up in the E3 column.
    figlio<QLineEdit>(w, "UCC4")->setText("abc");
    figlio<QLineEdit>(w, "FC")->setText("99");
    // The first reason by description is the current one without a click.
    figlio<QPushButton>(w, "OkIns")->click();
    EXPECT_FALSE(figlio<QFrame>(w, "PanDati")->isVisible());
    EXPECT_EQ(valore("SELECT TIPO FROM PRIMANOTA").toString(), "SPE");
    EXPECT_EQ(valore("SELECT DESCR FROM PRIMANOTA").toString(), "Spese");
    EXPECT_EQ(valore("SELECT AGENZIA FROM PRIMANOTA").toString(), "0001");
    EXPECT_DOUBLE_EQ(valore("SELECT ECASSA FROM PRIMANOTA").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(valore("SELECT UCC4 FROM PRIMANOTA").toDouble(), 0);
    EXPECT_DOUBLE_EQ(valore("SELECT E3 FROM PRIMANOTA").toDouble(), 99);
    EXPECT_EQ(valore("SELECT DATA FROM PRIMANOTA").toDate(), terzo);

    auto* griglia = figlio<ui::BoundGrid>(w, "DBGrid1");
    ASSERT_EQ(griglia->model()->rowCount(), 1);
    griglia->setCurrentIndex(griglia->model()->index(0, 3));
    // One action serves for both steps: the first press opens the edit and renames it "Conferma",
    // the second writes and gives the name back.
    premi(w, "Modifica");
    EXPECT_EQ(w.findChild<QAction*>("Modifica")->text(), "Conferma");
    EXPECT_TRUE(griglia->model()->setData(griglia->model()->index(0, 3), "12,50", Qt::EditRole));
    // Amounts and dates differ here: an unreadable amount is accepted and becomes 0, while an
    // unreadable date is refused with a message and setData returns false.
    EXPECT_TRUE(griglia->model()->setData(griglia->model()->index(0, 4), "abc", Qt::EditRole));
    m_boxes.expectMsgBox(ui::vbOK, "Data non corretta");
    EXPECT_FALSE(griglia->model()->setData(griglia->model()->index(0, 0), "x", Qt::EditRole));
    // Eight digits without separators are read as day, month and year, so 0503 is 5 March.
    EXPECT_TRUE(griglia->model()->setData(griglia->model()->index(0, 0), "0503" + QString::number(vb::today().year()), Qt::EditRole));
    premi(w, "Modifica");
    EXPECT_EQ(w.findChild<QAction*>("Modifica")->text(), "Modifica");
    // Read from the archive after the confirmation: 12,50 in the fourth column is the cash in, and
    // the "abc" beside it is the cash out at 0.
    EXPECT_DOUBLE_EQ(valore("SELECT ECASSA FROM PRIMANOTA").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(valore("SELECT UCASSA FROM PRIMANOTA").toDouble(), 0);
    EXPECT_EQ(valore("SELECT DATA FROM PRIMANOTA").toDate(), QDate(vb::today().year(), 3, 5));

    // "Elimina" while editing drops the edit and deletes nothing.
    premi(w, "Modifica");
    premi(w, "Elimina");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PRIMANOTA").toInt(), 1);
    EXPECT_EQ(w.findChild<QAction*>("Modifica")->text(), "Modifica");

    // The Delete key asks as "Elimina" does.
    griglia->setFocus();
    griglia->setCurrentIndex(griglia->model()->index(0, 2));
    // Answering Cancel keeps the posting; OK to the same question, further down, deletes it.
    m_boxes.expectMsgBox(ui::vbCancel, "Conferma cancellazione movimento");
    QTest::keyClick(griglia, Qt::Key_Delete);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PRIMANOTA").toInt(), 1);
    m_boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione movimento");
    premi(w, "Elimina");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PRIMANOTA").toInt(), 0);
    EXPECT_EQ(griglia->model()->rowCount(), 0);
    premi(w, "Modifica");  // an empty list: nothing to edit
    EXPECT_EQ(w.findChild<QAction*>("Modifica")->text(), "Modifica");
    // No queued answer is left, so the expected messages have all been shown.
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(PrNotaTest, BlankCodeRefusedAndTheProposedDateOutlivesTheWindow) {
    // The description starts with "Aaa" to sort first, which makes the reason with the blank code
    // the current one when the panel opens.
    causale("  ", "Aaa senza codice");
    causale("VERS", "Versamento");
    {
        // The inner scope destroys this window, so the date found later cannot come from it.
        PrNota w(m_db);
        w.show();
        premi(w, "Aggiungi");
        figlio<QLineEdit>(w, "Edata")->setText("05/02/2026");
        // The refusal leaves the panel open with the typed date, so choosing another reason is
        // enough to save.
        m_boxes.expectMsgBox(ui::vbOK, "Non si possono utilizzare causali con codice nullo");
        figlio<QPushButton>(w, "OkIns")->click();
        EXPECT_TRUE(figlio<QFrame>(w, "PanDati")->isVisible());
        EXPECT_EQ(figlio<QLineEdit>(w, "Edata")->text(), "05/02/2026");
        // Index 1 is "Versamento". This save succeeds, and its date becomes the next proposal.
        figlio<QComboBox>(w, "DBCombo1")->setCurrentIndex(1);
        figlio<QPushButton>(w, "OkIns")->click();
        EXPECT_EQ(valore("SELECT TIPO FROM PRIMANOTA").toString(), "VERS");
    }
    // Changed before the second window is built. That window lists none of the first agency's
    // postings, yet it proposes the date saved there.
    common::CodAgenziaCorrente = QStringLiteral("0002");
    PrNota altra(m_db);
    altra.show();
    EXPECT_EQ(altra.findChild<ui::BoundGrid*>("DBGrid1")->model()->rowCount(), 0);
    premi(altra, "Aggiungi");
    EXPECT_EQ(figlio<QLineEdit>(altra, "Edata")->text(), "05/02/2026");
}

TEST_F(PrNotaTest, BalancesNamesAndThePrint) {
    causale("VERS", "Versamento");
    const QDate oggi = vb::today();
    // Dated the first of the month, which the period offered by the window includes on whatever
    // day the test runs.
    m_db.execute(QStringLiteral("INSERT INTO PRIMANOTA (AGENZIA, DATA, TIPO, DESCR, ECASSA, UCASSA, "
                                "ECC1, UCC1, E3) VALUES ('0001', ?, 'VERS', 'Versamento', 0, 1500, "
                                "1500, 265.5, 40)"),
                 db::ExecuteMode::FailOnError, {QDate(oggi.year(), oggi.month(), 1)});
    m_db.execute(QStringLiteral("INSERT INTO PRIMANOTA (AGENZIA, DATA, TIPO, DESCR, ECASSA) "
                                "VALUES ('0002', ?, 'VERS', 'Altra agenzia', 777)"),
                 db::ExecuteMode::FailOnError, {oggi});
    PrNota w(m_db);
    w.show();
    // Computes over the period as the window proposes it. Cash is 0 - 1500 and the first account
    // 1500 - 265,50 = 1.234,50; the 40 in E3 and the other agency's 777 do not enter.
    figlio<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(figlio<QLineEdit>(w, "SaldoCassa")->text(), "-1.500,00");
    EXPECT_EQ(figlio<QLineEdit>(w, "SaldoCC1")->text(), "1.234,50");
    EXPECT_EQ(figlio<QLineEdit>(w, "SaldoCC2")->text(), ",00");
    // Blue for the positive balance, red for the account standing at zero.
    EXPECT_TRUE(figlio<QLineEdit>(w, "SaldoCC1")->styleSheet().contains("#0000C0"));
    EXPECT_TRUE(figlio<QLineEdit>(w, "SaldoCC2")->styleSheet().contains("#FF0000"));
    EXPECT_EQ(figlio<QLabel>(w, "Valuta_0")->text(), "€");

    figlio<QPushButton>(w, "btNomiConti")->click();
    figlio<QLineEdit>(w, "CC1")->setText("Banca Sella1");
    // Confirming renames the label and the grid's column at once, with the full name; the print
    // cuts it to ten characters.
    figlio<QPushButton>(w, "BtOkNomi")->click();
    EXPECT_FALSE(figlio<QFrame>(w, "PanNomiConti")->isVisible());
    EXPECT_EQ(figlio<QLabel>(w, "LblConto1")->text(), "Banca Sella1");
    auto* griglia = figlio<ui::BoundGrid>(w, "DBGrid1");
    EXPECT_EQ(griglia->model()->headerData(5, Qt::Horizontal).toString(), "E. Banca Sella1");

    QStringList righe;
    QString titolo;
    // Queued in two levels: this callback acts in the print window, and the timer inside it acts
    // once the preview is up. Lines and title are copied out before the preview closes, because
    // the checks come after both windows are gone.
    ordivo::test::whenOpen("StPrima", [&](QWidget& s) {
        EXPECT_EQ(s.windowTitle(), "Stampa prima nota agenzia: 0001");
        QTimer::singleShot(0, [&] {
            auto& p = reports::FpreviewReport::instance();
            righe = p.Rpt()->render(m_db).pageLines(0);
            titolo = reports::FpreviewReport::state().TitoloReport;
            p.close();
        });
        premi(s, "Stampa");
        s.close();
    });
    premi(w, "Stampa");
    EXPECT_EQ(titolo, "Stampa prima nota agenzia: 0001");
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains("E. Banca Sell")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("1.500,00")) << testo.toStdString();
    // The other agency's posting is dated today, so it is the condition on the agency that keeps
    // it off the page.
    EXPECT_FALSE(testo.contains("Altra agenzia")) << testo.toStdString();
}

}  // namespace
}  // namespace ordivo::accounts
