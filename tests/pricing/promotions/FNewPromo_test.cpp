// The promotion manager offscreen: a promotion added with its default rules, a client rule and
// a product rule edited, the print staged and rendered; closing while editing.
#include "pricing/promotions/FNewPromo.h"
#include "pricing/promotions/FStatPromo.h"

#include "PromoTestArchive.h"

#include "reports/FpreviewReport.h"

#include "common/ProgramState.h"
#include "common/ctlSelDate.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>

namespace ordivo::pricing {
namespace {

class FNewPromoTest : public test::PromoArchiveTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below already use its archive.
        PromoArchiveTest::SetUp();
        // The program's global database is pointed at the test archive before the window is built,
        // so code that reads the global works on the same data as the window.
        common::DbPrincipale = m_db;
        // The firms and products of the base fixture are replaced by one firm with two articles,
        // so the tests can expect exact counts: a rule on F1 reaches two products.
        m_db.execute("DELETE * FROM FORNIT");
        m_db.execute("DELETE * FROM PRODOTTI");
        insert(m_db, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Ditta Uno"}});
        insert(m_db, "PRODOTTI", {{"CODICE", "A"}, {"FORNITORE", "F1"}, {"DESCR", "Art A"}});
        insert(m_db, "PRODOTTI", {{"CODICE", "B"}, {"FORNITORE", "F1"}, {"DESCR", "Art B"}});
        m_win = std::make_unique<FNewPromo>(&m_db);
    }
    void TearDown() override
    {
        // The window goes first, while the database it was given a pointer to is still in place.
        // Then the global handle is let go, and the base fixture closes down last.
        m_win.reset();
        common::DbPrincipale = db::Database();
        PromoArchiveTest::TearDown();
    }
    // Finds a child by type and object name, both of which must match. A miss is reported with the
    // name looked for, since the null pointer alone would not tell which widget it was.
    template <typename T> T* w(const QString& nome)
    {
        T* found = m_win->findChild<T*>(nome);
        EXPECT_NE(found, nullptr) << nome.toStdString();
        return found;
    }
    // Triggers a toolbar action by object name. The text on the action can change while the name
    // stays: "Aggiungi" reads "Conferma" during an edit.
    void key(const char* chiave) { w<QAction>(chiave)->trigger(); }
    int count(const QString& sql)
    {
        return m_db.openRecordset(sql).value(0).toInt();
    }
    // Answers the message boxes. A test states the reply and a piece of the text before the action
    // that raises the box, since the action waits for its answer.
    ordivo::test::ScopedScriptedPrompter m_boxes;
    std::unique_ptr<FNewPromo> m_win;
};

TEST_F(FNewPromoTest, APromotionAddedFromAClientCardGetsItsRulesEditedAndPrinted)
{
    // The client code passed here is the one that the new promotion's default client rule will
    // name.
    m_win->Apri("C1", false);
    EXPECT_EQ(w<ui::BoundGrid>("DbgPromo")->model()->rowCount(), 0);
    key("Aggiungi");
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
    EXPECT_FALSE(w<QAction>("Elimina")->isVisible());
    auto* codice = w<QLineEdit>("TxtDett0");
    EXPECT_EQ(codice->text(), "");  // the very first promotion
    m_boxes.expectMsgBox(ui::vbOK, "Inserire il codice");
    key("Aggiungi");
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");  // still editing
    // The apostrophe follows the code through the save, the rule queries and the report's
    // selection formula, each of which has to quote it.
    codice->setText("PR'1");
    w<QLineEdit>("TxtDett1")->setText("Estate");
    key("Aggiungi");
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Aggiungi");
    EXPECT_EQ(w<ui::BoundGrid>("DbgPromo")->model()->rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI WHERE TIPO_REGOLA='-' AND COD1='C1'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE TIPO_REGOLA='*'"), 1);
    // The dates come from the new header itself, as the test sets none: Sell Out is stored with a
    // start, the extra Sell In as Null.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_DEFINIZIONI WHERE SO_DATA_INI IS NOT NULL AND "
                    "SI_DATA_INI_EXTRA IS NULL"), 1);

    // The product rule becomes a firm rule with a discount.
    auto* tab = w<QTabWidget>("SSTab");
    // Tab 0 is the header, tab 1 the client rules and tab 2 the product rules; the toolbar keys
    // act on the tab that is open.
    tab->setCurrentIndex(2);
    EXPECT_EQ(w<ui::BoundGrid>("DbgRegProd")->model()->rowCount(), 1);
    key("Modifica");
    tab->setCurrentIndex(0);  // refused while editing
    EXPECT_EQ(tab->currentIndex(), 2);
    // The second entry of the list is stored as rule type "D". F1 is the only firm in the archive
    // and ends up in COD1 without being picked.
    w<QComboBox>("cmbRegProd")->setCurrentIndex(1);
    w<QCheckBox>("ChkProd0")->setChecked(true);
    // Typed with a decimal comma, the discount must be stored as the number 12.5.
    w<QLineEdit>("TxtDatoProd0")->setText("12,5");
    w<QLineEdit>("TxtDatoProd1")->setText("xx");  // no number: stored 0
    key("Aggiungi");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE TIPO_REGOLA='D' AND COD1='F1' AND "
                    "SC1=12.5 AND SC2=0"), 1);
    // The grid shows the firm's name from its own table, not the code F1 held in the rule.
    EXPECT_EQ(w<ui::BoundGrid>("DbgRegProd")->model()->index(0, 0).data().toString(),
              "Ditta ---> Ditta Uno");

    // A rule added and cancelled leaves nothing behind.
    tab->setCurrentIndex(1);
    key("Aggiungi");
    // The new rule is in the table as soon as the edit opens, before any confirmation, so
    // cancelling has to delete it again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI"), 2);
    // During an edit "Modifica" acts as the cancel key, just as "Aggiungi" acts as the confirm
    // key.
    key("Modifica");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI"), 1);

    // The print: the clients and products reached staged, the layout rendered.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/promozioni.rpt"),
                            settings::PathProgramma + "promozioni.rpt"));
    key("Stampa");
    // The first press only opens the panel of options. Visibility is asked relative to the window,
    // so the answer does not depend on the window itself being on screen.
    EXPECT_TRUE(w<QWidget>("FrmOptStampa")->isVisibleTo(m_win.get()));
    w<QCheckBox>("ChkStampa1")->setChecked(true);
    QString selezione;
    QStringList righe;
    // This has to be queued before the click. It runs from the event loop while click() is still
    // busy with the preview, reads the report and closes the preview. The checks after the click
    // rely on the two variables being filled by then.
    QTimer::singleShot(0, [&] {
        auto& anteprima = reports::FpreviewReport::instance();
        selezione = anteprima.Rpt()->layout().selectionFormula;
        const auto pagine = anteprima.Rpt()->render(m_db);
        for (int p = 0; p < int(pagine.pages.size()); ++p) righe << pagine.pageLines(p);
        anteprima.close();
    });
    w<QPushButton>("PulsStampa0")->click();
    // Within the formula's quotes the apostrophe of PR'1 is doubled.
    EXPECT_EQ(selezione, "{PROMO_DEFINIZIONI.CODICE}='PR''1'");
    EXPECT_TRUE(righe.join('\n').contains("Cliente Uno")) << righe.join('\n').toStdString();
    // Both articles of F1 are staged, since the rule edited above covers the whole firm.
    EXPECT_EQ(m_scratch.openRecordset("SELECT COUNT(*) FROM CONFIG").value(0).toInt(), 2);
    w<QPushButton>("PulsStampa1")->click();
    EXPECT_FALSE(w<QWidget>("FrmOptStampa")->isVisibleTo(m_win.get()));
}

// Each print option shows or hides its part of the print; "Ok" pressed again reuses the staging.
TEST_F(FNewPromoTest, EachPrintOptionShowsOrHidesItsSection)
{
    promo("P1");
    // The firm rule gives the print a line to show in the product rules and, through A and B, in
    // the product list.
    productRule("P1", "D", "F1", "", {});
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/promozioni.rpt"),
                            settings::PathProgramma + "promozioni.rpt"));
    m_win->Apri("", false);
    key("Stampa");
    const QString titoli[] = {"Regole di selezione dei clienti", "Elenco dettagliato dei clienti",
                              "Regole di selezione dei prodotti", "Elenco dettagliato dei prodotti"};
    // A line of each part: the all-clients rule, a client reached, the firm rule, a product.
    const QString righe[] = {"Tutti", "Cliente Uno", "Ditta\tF1", "F1\tB"};
    // Each option is tried alone, so a box tied to the wrong part would show, then all together
    // and none. The position in the row is the number of the check box and of its heading and
    // sample line.
    const std::array<bool, 4> casi[] = {
        {true, false, false, false}, {false, true, false, false}, {false, false, true, false},
        {false, false, false, true}, {true, true, true, true}, {false, false, false, false}};
    for (const auto& caso : casi) {
        // All four boxes are set on each pass, because the window stays open and keeps the ticks
        // of the pass before.
        for (int i = 0; i < 4; ++i)
            w<QCheckBox>(QStringLiteral("ChkStampa%1").arg(i))->setChecked(caso[i]);
        QString testo;
        QStringList linee;
        // A single shot fires once, so each pass queues its own before pressing "Ok". The text
        // starts empty each time, and a preview that was never read fails on the missing P1.
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            const auto pagine = anteprima.Rpt()->render(m_db);
            for (int p = 0; p < int(pagine.pages.size()); ++p) linee << pagine.pageLines(p);
            testo = linee.join('\n');
            anteprima.close();
        });
        w<QPushButton>("PulsStampa0")->click();
        EXPECT_TRUE(testo.contains("P1")) << testo.toStdString();  // the definition always
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(testo.contains(titoli[i]), caso[i]) << i << "\n" << testo.toStdString();
            // "Tutti" is an ordinary word that could occur inside other text, so it must be a
            // whole line. The other samples may be part of a longer one.
            const bool trovata = i == 0 ? linee.contains(righe[i]) : testo.contains(righe[i]);
            EXPECT_EQ(trovata, caso[i]) << i << "\n" << testo.toStdString();
        }
    }
}

// The list is a grid over the list's data source: its current row is the promotion shown, a
// heading click sorts again and keeps the highest current.
TEST_F(FNewPromoTest, TheListFollowsItsRowsAndItsHeadings)
{
    promo("P1", {{"DESCR", "Uno"}});
    promo("P2", {{"DESCR", "Due"}});
    m_win->Apri("", false);
    auto* griglia = w<ui::BoundGrid>("DbgPromo");
    ASSERT_EQ(griglia->model()->rowCount(), 2);
    auto* codice = w<QLineEdit>("TxtDett0");
    // The codes are read from the grid rather than written in, so the test depends only on the two
    // rows changing places.
    const QString primo = griglia->model()->index(0, 0).data().toString();
    const QString ultimo = griglia->model()->index(1, 0).data().toString();
    EXPECT_EQ(codice->text(), ultimo);  // the list stands on its last row
    // Any cell of the row will do: column 1 is made current here, and the detail still shows the
    // code of row 0.
    griglia->setCurrentIndex(griglia->model()->index(0, 1));
    EXPECT_EQ(codice->text(), primo);
    // The signal is emitted directly in place of a mouse click. The list is already sorted by this
    // column, so the direction turns.
    emit griglia->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(griglia->model()->index(0, 0).data().toString(), ultimo);  // the other way round
    // The code is the same as before the click, but its row is now the last one: after sorting the
    // list stands on its last row again.
    EXPECT_EQ(codice->text(), primo);
}

TEST_F(FNewPromoTest, ClosingWhileEditingAsksAndYesDropsTheProvisionalRule)
{
    promo("P1");
    m_win->Apri("", false);
    auto* tab = w<QTabWidget>("SSTab");
    tab->setCurrentIndex(1);
    key("Aggiungi");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI"), 2);
    m_boxes.expectMsgBox(ui::vbNo, "in fase di modifica");
    // Answering No makes the window refuse to close, and the edit goes on with its provisional
    // rule still stored.
    EXPECT_FALSE(m_win->close());
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
    m_boxes.expectMsgBox(ui::vbYes, "in fase di modifica");
    EXPECT_TRUE(m_win->close());
    // Only the rule that came with P1 is left; closing has removed the provisional one, as
    // cancelling would.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI"), 1);
}

TEST_F(FNewPromoTest, ThreeSelectedRulesGoAfterOneQuestionAndDeletingThePromotionTakesTheRest)
{
    promo("P1", {}, false);
    // The promotion is created without its usual client rule, so these three are all there is and
    // the grid can be expected to end up empty.
    for (const char* z : {"Nord", "Sud", "Est"}) clientRule("P1", "Z", z);
    m_win->Apri("", false);
    auto* tab = w<QTabWidget>("SSTab");
    tab->setCurrentIndex(1);
    auto* griglia = w<ui::BoundGrid>("DbgRegCli");
    ASSERT_EQ(griglia->model()->rowCount(), 3);
    griglia->selectAll();
    // Only one box is announced for the three rows, so the question must be put once for the whole
    // selection.
    m_boxes.expectMsgBox(ui::vbYes, "Eliminare le regole selezionate ?");
    key("Elimina");
    EXPECT_EQ(griglia->model()->rowCount(), 0);
    // Written straight to the archive, not through the window, so deleting the promotion has to
    // clear its product rules from the table itself.
    productRule("P1", "*", "", "", {});
    tab->setCurrentIndex(0);
    m_boxes.expectMsgBox(ui::vbYes, "Eliminare la promozione corrente ?");
    key("Elimina");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI"), 0);
    EXPECT_EQ(w<QLineEdit>("TxtDett0")->text(), "");
    tab->setCurrentIndex(2);  // nothing current: back to the header
    EXPECT_EQ(tab->currentIndex(), 0);
}

}  // namespace
}  // namespace ordivo::pricing

namespace ordivo::pricing {
namespace {

// Takes over the archive with one firm and two articles, and the helpers. The manager window is
// built by SetUp but not opened here; the test creates the analysis window itself.
class FStatPromoTest : public FNewPromoTest {};

// "Analisi" from the manager: the period ticked, the rows of the promotion analysed into
// CONFIG and printed with the firm and client filters and the report's groups.
TEST_F(FStatPromoTest, AnalysesThePeriodAndPrintsTheReachedProducts)
{
    promo("P1");
    productRule("P1", "D", "F1", "", {});
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/Promo_Analisi.rpt"),
                            settings::PathProgramma + "Promo_Analisi.rpt"));
    FStatPromo win(&m_db);
    win.Apri(false);
    auto* periodi = win.findChild<common::ctlSelDate*>("ctlSelDate");
    ASSERT_NE(periodi, nullptr);
    // The dates are given for period 1, which is then ticked; this range starts on the last day of
    // March and covers April.
    periodi->setDataIni(1, QDate(2025, 3, 31));
    periodi->setDataFine(1, QDate(2025, 4, 30));
    periodi->setSelezionata(1, true);
    win.findChild<QCheckBox*>("ChkSel0")->setChecked(true);
    QString selezione;
    QStringList righe;
    // The analysis services the events while it runs: wait for the preview itself.
    std::function<void()> leggi = [&] {
        auto& anteprima = reports::FpreviewReport::instance();
        if (!anteprima.isVisible()) return QTimer::singleShot(10, leggi);
        selezione = anteprima.Rpt()->layout().selectionFormula;
        const auto pagine = anteprima.Rpt()->render(m_db);
        for (int p = 0; p < int(pagine.pages.size()); ++p) righe << pagine.pageLines(p);
        anteprima.close();
    };
    QTimer::singleShot(10, leggi);
    win.findChild<QAction*>("Stampa")->trigger();
    // The leading TRUE changes nothing in the result; it lets the firm condition be joined with
    // AND.
    EXPECT_EQ(selezione, "TRUE AND {FORNIT.COD}='F1'");
    // One row for each of the two articles of F1, marked with the code of the promotion.
    EXPECT_EQ(m_scratch.openRecordset("SELECT COUNT(*) FROM CONFIG WHERE TESTO3='P1' AND "
                                      "TESTO2='0'").value(0).toInt(), 2);
    EXPECT_TRUE(righe.join('\n').contains("Cliente Uno")) << righe.join('\n').toStdString();
}

}  // namespace
}  // namespace ordivo::pricing
