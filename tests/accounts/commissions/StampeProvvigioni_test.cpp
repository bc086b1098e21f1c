// The three small commission prints offscreen, each through the preview: commissions received
// against due on the due dates, purchases of one town, a RiBa list reprinted.
#include "accounts/commissions/FRaffrProvv.h"
#include "accounts/commissions/RDist.h"
#include "accounts/commissions/RiepAcq.h"

#include "accounts/commissions/FattProvFixture.h"

#include "reports/FpreviewReport.h"

#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace ordivo::accounts {
namespace {

// The fatal assertion returns from this helper alone, so a missing key is recorded as a failure
// while the calling test runs on. The key is looked up by object name, which therefore has to be
// unique among the children of w.
void premi(QWidget& w, const char* chiave) {
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(chiave));
    ASSERT_NE(a, nullptr) << chiave;
    a->trigger();
}

// Each test fills the tables, opens one window, prints through anteprima() and then searches the
// returned text for markers such as "F-APERTA". The markers are distinct per row, so a found or
// missing marker tells which rows the filter let through.
class StampeProvvigioniTest : public test::FattProvTest {
protected:
    void SetUp() override {
        test::FattProvTest::SetUp();
        // The windows are opened without a database argument, so the global handle has to point at
        // the test archive before any Apri() call.
        common::DbPrincipale = m_db;
        // The prints are checked for rows that must not appear, so the tables start empty and hold
        // what the test inserts.
        for (const char* t : {"PAGAM", "FATTURE", "DETT_FAT", "RIBA"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // QFile::copy does not overwrite and returns false when the target exists, so the program
        // folder must not already hold these reports. The assertion then ends SetUp at the first
        // report that cannot be copied.
        for (const char* r : {"StRaffrProvv.rpt", "StRaffrProvv2.rpt", "StRiepAcq.rpt", "StaRiba.rpt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                    settings::PathProgramma + r));
    }
    void TearDown() override {
        // The global handle is replaced by an empty one before the base class tears the archive
        // down, so it no longer refers to this test's database.
        common::DbPrincipale = db::Database();
        test::FattProvTest::TearDown();
    }
    // Presses the print key of w; the preview's first page comes back with the preview closed.
    QString anteprima(QWidget& w, const char* chiave = "Stampa") {
        // Filled by the queued lambda while premi() is still running. This relies on the print key
        // showing the preview in its own event loop: the loop fires the timer, the lambda closes
        // the preview, and the trigger then returns with testo set.
        QString testo;
        // Must be queued before the key is pressed, because control does not come back here until
        // the preview has closed. The lambda captures locals by reference, so it has to run before
        // this function returns.
        QTimer::singleShot(0, [&] {
            auto& p = reports::FpreviewReport::instance();
            // Page index 0 is the one rendered, so a test must insert few enough rows for them to
            // fit on the first page.
            testo = p.Rpt()->render(m_db).pageLines(0).join('\n');
            // The title is taken while the preview is still open and kept in a member, since the
            // tests compare it after the windows have closed.
            m_titolo = reports::FpreviewReport::state().TitoloReport;
            p.close();
        });
        premi(w, chiave);
        return testo;
    }
    // Title of the latest preview. Every anteprima() call overwrites it, so after two prints it
    // holds the second one.
    QString m_titolo;
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

// Prints twice from the same window, first with all due dates of the chosen firm and then with
// Check2 on. The second print must lose F-FATTURATA, whose NUMFAT_PROVV is filled, and keep
// F-APERTA, which has none.
TEST_F(StampeProvvigioniTest, DueDatesWithAnOpenDifferenceOnly) {
    const QDate oggi = vb::today();
    // 1 January is the first day of the period the print announces, so this row also proves that
    // the lower bound is included.
    riga("PAGAM", {{"NUMFAT", "F-APERTA"}, {"SCADENZA", QDate(oggi.year(), 1, 1)}, {"DITTA", "F1"},
                   {"CODCLI", "C1"}, {"VALPROV", 40.0}});
    riga("PAGAM", {{"NUMFAT", "F-FATTURATA"}, {"SCADENZA", oggi}, {"DITTA", "F1"},
                   {"CODCLI", "C1"}, {"VALPROV", 25.0}, {"NUMFAT_PROVV", "2026/1"}});
    // The same client and day as the row above but firm F2: its absence from the print can come
    // from the firm filter alone.
    riga("PAGAM", {{"NUMFAT", "F-ALTRA"}, {"SCADENZA", oggi}, {"DITTA", "F2"}, {"CODCLI", "C1"},
                   {"VALPROV", 7.0}});
    QString tutte, aperte;
    // The action is registered before Apri() because the window is driven and closed from inside
    // that call. The two strings live outside the lambda so that they can be examined afterwards.
    ordivo::test::whenOpen("FRaffrProvv", [&](QWidget& w) {
        w.findChild<QRadioButton*>("Option2")->click();
        // Choosing by commission invoice is not available in the due-date mode; the next test
        // finds Check4 enabled in the invoice mode.
        EXPECT_FALSE(w.findChild<QCheckBox*>("Check4")->isEnabled());
        w.findChild<QCheckBox*>("Check1")->click();  // the first firm by name: Alfa
        tutte = anteprima(w);
        w.findChild<QCheckBox*>("Check2")->click();
        aperte = anteprima(w);
        w.close();
    });
    FRaffrProvv::instance().Apri();
    EXPECT_EQ(m_titolo, "Raffronto provvigioni avute / da avere");
    EXPECT_TRUE(tutte.contains("F-FATTURATA")) << tutte.toStdString();
    EXPECT_TRUE(tutte.contains("F-APERTA")) << tutte.toStdString();
    EXPECT_FALSE(tutte.contains("F-ALTRA")) << tutte.toStdString();
    EXPECT_TRUE(tutte.contains(QStringLiteral("Periodo dal 01/01/%1").arg(oggi.year())));
    EXPECT_TRUE(aperte.contains("F-APERTA")) << aperte.toStdString();
    EXPECT_FALSE(aperte.contains("F-FATTURATA")) << aperte.toStdString();
}

// The two invoices are arranged crosswise: COPERTA belongs to F2 but carries the commission
// invoice P-1, while LIBERA belongs to the selected F1 and carries none. Printing COPERTA alone
// shows that the commission invoice decides and not the firm in the combo.
TEST_F(StampeProvvigioniTest, InvoiceModeByCommissionInvoiceOfTheFirmsAgency) {
    const QDate oggi = vb::today();
    // Every firm gets agency A1, so picking Alfa leads to the FATTPROV row of that agency.
    m_db.execute(QStringLiteral("UPDATE FORNIT SET CODAGE = 'A1'"));
    riga("FATTPROV", {{"AGENZIA", "A1"}, {"DITTA", "F1"}, {"NUMERO", "P-1"},
                      {"DATAEMISS", QDate(oggi.year(), 1, 31)}});
    // Both NUMFAT_PROVV and DATAFAT_PROVV match the FATTPROV row above, number P-1 of 31 January.
    riga("FATTURE", {{"NUMFAT", "COPERTA"}, {"DATA", oggi}, {"CODDITTA", "F2"},
                     {"PROVLIRE", 10.0}, {"NUMFAT_PROVV", "P-1"},
                     {"DATAFAT_PROVV", QDate(oggi.year(), 1, 31)}});
    riga("FATTURE", {{"NUMFAT", "LIBERA"}, {"DATA", oggi}, {"CODDITTA", "F1"}, {"PROVLIRE", 5.0}});
    QString testo;
    ordivo::test::whenOpen("FRaffrProvv", [&](QWidget& w) {
        auto* ditte = w.findChild<QComboBox*>("DBComboDitta");
        w.findChild<QCheckBox*>("Check1")->click();
        w.findChild<QCheckBox*>("Check1")->click();  // off again: no firm filter
        // Qt sends activated() for a user's choice and not for an index set from code, so the
        // signal is emitted by hand to run the window's handler.
        emit ditte->activated(0);  // Alfa's agency lists its invoice
        auto* check4 = w.findChild<QCheckBox*>("Check4");
        ASSERT_TRUE(check4->isEnabled());
        check4->click();
        // The entry joins date and number: 31 January with P-1 reads "31/01/2030 P-1" in 2030.
        EXPECT_EQ(w.findChild<QComboBox*>("DBCombo1")->currentText(),
                  QStringLiteral("31/01/%1 P-1").arg(oggi.year()));
        testo = anteprima(w);
        w.close();
    });
    FRaffrProvv::instance().Apri();
    EXPECT_TRUE(testo.contains("COPERTA")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("LIBERA")) << testo.toStdString();
}

// The chosen town contains an apostrophe, so the print works only if the filter value reaches the
// query correctly quoted or bound.
TEST_F(StampeProvvigioniTest, PurchasesOfOneTown) {
    // The town list is counted below, so clients that come with the archive are removed first.
    m_db.execute(QStringLiteral("DELETE * FROM CLIENTI"));
    riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Bottega Aquilana"}, {"LOC", "L'Aquila"}});
    riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Negozio Veronese"}, {"LOC", "Verona"}});
    const QDate oggi = vb::today();
    riga("DETT_FAT", {{"CODCLI", "C1"}, {"DATA", oggi}, {"DESCR", "Riga aquilana"}, {"NUMFAT", "1"}});
    riga("DETT_FAT", {{"CODCLI", "C2"}, {"DATA", oggi}, {"DESCR", "Riga veronese"}, {"NUMFAT", "2"}});
    // Here Apri() returns with the window still open, so the test drives it directly instead of
    // registering an action beforehand, and has to close it at the end.
    RiepAcq::Apri();
    QWidget* w = ordivo::test::shownWindow("RiepAcq");
    ASSERT_NE(w, nullptr);
    auto* loc = w->findChild<QComboBox*>("FiltroLoc");
    // Two clients in two towns give three entries: L'Aquila, Verona and the empty one that is
    // current at the start.
    EXPECT_EQ(loc->count(), 3);
    EXPECT_EQ(loc->currentText(), "");
    EXPECT_FALSE(w->findChild<QAction*>("Help")->isEnabled());
    loc->setCurrentText("L'Aquila");
    const QString testo = anteprima(*w);
    EXPECT_EQ(m_titolo, "Stampa riepilogo ordini per provincia cliente");
    EXPECT_TRUE(testo.contains("Riga aquilana")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("L'Aquila")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Riga veronese")) << testo.toStdString();
    w->close();
}

// Three rows separate the two conditions: list 12 with FLAG "I" is printed, list 12 with FLAG "S"
// is left out, and list 13 is left out although its FLAG is "I".
TEST_F(StampeProvvigioniTest, RibaListReprintedByItsNumber) {
    riga("RIBA", {{"NUMDISP", 12}, {"NUMRIC", 1}, {"DESDEB", "Debitore presentato"}, {"FLAG", "I"},
                  {"IMPORTO", 260.0}});
    riga("RIBA", {{"NUMDISP", 12}, {"NUMRIC", 2}, {"DESDEB", "Debitore sospeso"}, {"FLAG", "S"}});
    riga("RIBA", {{"NUMDISP", 13}, {"NUMRIC", 1}, {"DESDEB", "Altra distinta"}, {"FLAG", "I"}});
    QString testo;
    ordivo::test::whenOpen("RDist", [&](QWidget& w) {
        auto* numero = w.findChild<QLineEdit*>("NumDist");
        numero->setText("12");
        // Annulla empties the number and leaves the window open, which sets up the refusal of an
        // empty number just below.
        premi(w, "Annulla");
        EXPECT_EQ(numero->text(), "");
        // A box has to be scripted before the key that raises it. The refused prints use premi()
        // and not anteprima(), as no preview opens for a timer to close.
        m_boxes.expectMsgBox(ui::vbOK, "Numero distinta non specificato");
        premi(w, "Stampa");
        numero->setText("1a");
        m_boxes.expectMsgBox(ui::vbOK, "Il numero della distinta deve essere un numero intero");
        premi(w, "Stampa");
        // Blanks around the number are accepted: " 12 " prints list 12, whereas "1a" was refused.
        numero->setText(" 12 ");
        testo = anteprima(w);
        EXPECT_TRUE(w.isEnabled());
        w.close();
    });
    RDist::Apri();
    EXPECT_EQ(m_titolo, "Ri-stampa distinta RiBa");
    EXPECT_TRUE(testo.contains("Debitore presentato")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Debitore sospeso")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Altra distinta")) << testo.toStdString();
    // Zero pending boxes means that both scripted refusals were really shown.
    EXPECT_EQ(m_boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::accounts
