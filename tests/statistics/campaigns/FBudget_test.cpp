// The campaign window offscreen: criteria rules, names shown, the grid's tooltip and drag, the
// campaign card, deletions and closing, answers scripted.
#include "statistics/campaigns/FBudget.h"

#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

using test::childNamed;

// Opens the real window on a small archive with one campaign, E26, which has no objectives until a
// test adds them. The base's prompts and windows are answered by script, so nothing waits for a
// user.
class FBudgetWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Apri takes no database: the window works on the program's global one, so that must point
        // to the test archive before it is opened.
        common::DbPrincipale = m_db;
        for (const char* t : {"ORDIVO", "CAMPAGNE", "PRODOTTI", "CLIENTI", "ZONE", "FORNIT",
                              "LINEE", "AGENTI", "CATEG"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Lana"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}});
        riga("ZONE", {{"DESCR", "Nord'Est"}});
        // MODO "O" makes this a campaign measured on orders, which the printing test depends on.
        riga("CAMPAGNE", {{"IDCAMPAGNA", "E26"}, {"DESCR", "Estate"}, {"MODO", "O"},
                          {"DATAINI", QDate(2026, 6, 1)}, {"DATAFINE", QDate(2026, 8, 31)}});
    }
    void TearDown() override
    {
        // The global handle is let go before the base class takes the archive down, so it does not
        // outlive the fixture's own.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    // Adds an objective straight to the table, past the window's own checks. The campaign code is
    // set last, so it is E26 whatever campi holds.
    void obiettivo(const QVariantMap& campi)
    {
        QVariantMap c = campi;
        c.insert("IDCAMPAGNA", "E26");
        riga("ORDIVO", c);
    }
    // Opens the window, runs act inside it and closes it.
    void apri(const std::function<void(QWidget&)>& act)
    {
        // The action is registered before the window opens, because Apri returns after the window
        // is closed. Checks on the archive therefore come after apri, when closing has written
        // what was pending.
        test::whenOpen("FBudget", [act](QWidget& w) {
            act(w);
            w.close();
        });
        FBudget::Apri(QString());
    }
    int conta(const char* sql)
    {
        return m_db.openRecordset(QString::fromLatin1(sql), db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }
    static void premi(QWidget& w, const char* nome) { childNamed<QPushButton>(w, nome)->click(); }
    // The controls of a group are named with their index in brackets. For these checkboxes it is
    // the criterion's index, the same as its bit in TIPO.
    static QCheckBox* chk(QWidget& w, int i)
    {
        return w.findChild<QCheckBox*>(QStringLiteral("ChkOrdivo(%1)").arg(i));
    }
};

TEST_F(FBudgetWindow, CriteriaShownAndTheirRules)
{
    test::ScopedScriptedPrompter boxes;
    // Kind 145 is product, client and amount. The firm F1 is stored with the product although its
    // own bit is not set, so its box must appear unticked.
    obiettivo({{"TIPO", 17 + 128}, {"CODPROD", "P1"}, {"DITTA", "F1"}, {"CLIENTE", "C1"}});
    obiettivo({{"TIPO", 64 + 512}, {"ZONA", "Nord'Est"}});
    apri([this](QWidget& w) {
        EXPECT_EQ(childNamed<QGroupBox>(w, "FrmOb")->title(), "Obiettivi della campagna < Estate >");
        EXPECT_EQ(childNamed<QPushButton>(w, "PulsDettOvd")->text(),
                  "Visualizza Dettaglio Obiettivo");
        for (int i = 0; i < kCriteri; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(chk(w, i)->isChecked(), i == 0 || i == 4);
            // The boxes sit in a frame that is disabled until editing starts, which would make
            // isEnabled false for all of them. Asking relative to the parent gives the state the
            // criteria rules set.
            EXPECT_EQ(chk(w, i)->isEnabledTo(chk(w, i)->parentWidget()),
                      i == 0 || i == 3 || i == 4);
        }
        EXPECT_EQ(childNamed<QComboBox>(w, "DbCmbDescr(0)")->currentText(), "Lana");
        EXPECT_EQ(childNamed<QComboBox>(w, "DbCmbDescr(4)")->currentText(), "Aurora");
        EXPECT_TRUE(childNamed<QRadioButton>(w, "OptTipoCalc(0)")->isChecked());

        // Starts editing the current objective. The campaigns are locked meanwhile, so the edit
        // cannot lose the objective it belongs to.
        premi(w, "PulsAddEl(2)");
        EXPECT_TRUE(childNamed<QWidget>(w, "FrmOvd")->isEnabled());
        EXPECT_FALSE(childNamed<QWidget>(w, "FrmCampagne")->isEnabled());
        EXPECT_EQ(childNamed<QLineEdit>(w, "TxtValOvd")->palette().color(QPalette::Base),
                  QColor(0xFF, 0xFF, 0xC0));
        chk(w, 0)->click();  // product off: line and firm back, still cleared
        EXPECT_TRUE(chk(w, 1)->isEnabled());
        EXPECT_FALSE(chk(w, 1)->isChecked());
        EXPECT_EQ(childNamed<QLineEdit>(w, "TxtOvdCod(0)")->text(), "");
        EXPECT_EQ(childNamed<QComboBox>(w, "DbCmbDescr(0)")->currentText(), "");
        // The firm is ticked on its own first, so that ticking the product again has something to
        // clear.
        chk(w, 2)->click();
        EXPECT_TRUE(childNamed<QLineEdit>(w, "TxtOvdCod(2)")->isEnabled());
        chk(w, 0)->click();  // product on again clears the firm just ticked
        EXPECT_FALSE(chk(w, 2)->isChecked());
        EXPECT_FALSE(chk(w, 2)->isEnabled());

        // The second objective: a zone with an apostrophe, weight.
        w.findChild<QPushButton*>("PulsAddEl(3)")->click();
        // Moves to the next objective. The highlighted label must follow, and the first must go
        // back to grey.
        childNamed<QPushButton>(w, "PulsUD(1)")->click();
        EXPECT_EQ(childNamed<QLabel>(w, "LOvd(1)")->palette().color(QPalette::Window),
                  QColor(0xFF, 0xFF, 0x00));
        EXPECT_EQ(childNamed<QLabel>(w, "LOvd(0)")->palette().color(QPalette::Window),
                  QColor(0xE0, 0xE0, 0xE0));
        EXPECT_TRUE(chk(w, 6)->isChecked());
        EXPECT_EQ(childNamed<QComboBox>(w, "DbCmbDescr(6)")->currentText(), "Nord'Est");
        EXPECT_TRUE(childNamed<QRadioButton>(w, "OptTipoCalc(2)")->isChecked());
    });
    // The product ticked again had lost its code: the confirm dropped it and kept the client.
    db::Recordset r = m_db.openRecordset("SELECT * FROM ORDIVO ORDER BY IDOVD");
    // Unticking the product had emptied its code, and ticking it again did not bring it back. A
    // product without a code is dropped, so 145 becomes 16 + 128 = 144, and its firm is emptied
    // too.
    EXPECT_EQ(r.value("TIPO").toInt(), 16 + 128);
    EXPECT_EQ(r.value("CODPROD").toString(), "");
    EXPECT_EQ(r.value("DITTA").toString(), "");
    EXPECT_EQ(r.value("CLIENTE").toString(), "C1");
}

TEST_F(FBudgetWindow, TooltipNamesTheCurrentObjectiveAndDragSetsTheRange)
{
    test::ScopedScriptedPrompter boxes;
    obiettivo({{"TIPO", 128}});
    // The one objective with a client, placed second, so that a tooltip taken from the first row
    // would come out empty.
    obiettivo({{"TIPO", 16 + 128}, {"CLIENTE", "C1"}, {"VALOVD", 1000.0}});
    obiettivo({{"TIPO", 128}});
    apri([](QWidget& w) {
        auto* grid = childNamed<ui::BoundGrid>(w, "DBGrdOvd");
        grid->dataSource()->setPosition(1);
        // Sends a mouse move to the grid's viewport, two pixels inside the column and in the top
        // row, then reads the tooltip left by the handler. The current position is 1, so the row
        // under the mouse and the current objective differ.
        const auto sopra = [&](int colonna) {
            const int x = grid->columnViewportPosition(colonna) + 2;
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 2), grid->viewport()->mapToGlobal(QPointF(x, 2)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(grid->viewport(), &move);
            return grid->toolTip();
        };
        // Column 3 stands for criterion 4, the client. Column 8 has no criterion, and column 0 is
        // the product, which this objective does not have.
        EXPECT_EQ(sopra(3), "Aurora");  // "Cod.Cli." of the current objective, whatever the row
        EXPECT_EQ(sopra(8), "");        // "Valore"
        EXPECT_EQ(sopra(0), "");

        auto* da = childNamed<QLineEdit>(w, "TxtEl(0)");
        auto* a = childNamed<QLineEdit>(w, "TxtEl(1)");
        // The end goes up to 3 first. With a lower end, the range rule could move one of the boxes
        // when the start becomes 2.
        a->setText("3");
        // The caller owns the drag data. It must outlive both events, which just point to it.
        std::unique_ptr<QMimeData> dati(static_cast<FBudget&>(w).DatiTrascinamento());
        QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, dati.get(), Qt::RightButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(da, &entra);
        EXPECT_TRUE(entra.isAccepted());
        QDropEvent cade(QPointF(2, 2), Qt::CopyAction, dati.get(), Qt::RightButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(da, &cade);
        // The drop writes the number of the current objective, counted from 1: position 1 becomes
        // "2".
        EXPECT_EQ(da->text(), "2");
        // Plain text from elsewhere is refused, even though "9" could be read as a number.
        QMimeData altro;
        altro.setText("9");
        QDragEnterEvent estraneo(QPoint(2, 2), Qt::CopyAction, &altro, Qt::LeftButton,
                                 Qt::NoModifier);
        QCoreApplication::sendEvent(a, &estraneo);
        EXPECT_FALSE(estraneo.isAccepted());
    });
}

TEST_F(FBudgetWindow, CampaignCardSavesOnceAndCancels)
{
    test::ScopedScriptedPrompter boxes;
    // The answers are scripted before the window opens, in the order the boxes will appear.
    // pending() at 0 afterwards proves that the message did come up.
    boxes.expectMsgBox(ui::vbOK, "Il codice per la campagna immesso e' gia' esistente.");
    apri([this](QWidget& w) {
        // One button does two jobs: it opens an empty card and, while the card is open, saves it.
        // The objectives are locked during that time.
        premi(w, "PulsCamp(0)");
        EXPECT_EQ(childNamed<QPushButton>(w, "PulsCamp(0)")->text(), "&Ok");
        EXPECT_FALSE(childNamed<QWidget>(w, "FrmOb")->isEnabled());
        // Differs from the stored E26 in case alone, which is enough to be a repeated code. The
        // card stays open, so the user can correct it.
        childNamed<QLineEdit>(w, "TxtCod")->setText("e26");
        premi(w, "PulsCamp(0)");  // repeated code: still editing
        EXPECT_TRUE(childNamed<QWidget>(w, "FrmInsCamp")->isVisible());
        childNamed<QLineEdit>(w, "TxtCod")->setText("I26");
        childNamed<QLineEdit>(w, "TxtDescr")->setText("Inverno");
        premi(w, "PulsCamp(0)");
        EXPECT_FALSE(childNamed<QWidget>(w, "FrmInsCamp")->isVisible());
        // The title shows the new description, so the campaign just saved has become the current
        // one.
        EXPECT_EQ(childNamed<QGroupBox>(w, "FrmOb")->title(),
                  "Obiettivi della campagna < Inverno >");
        premi(w, "PulsCamp(0)");
        childNamed<QLineEdit>(w, "TxtCod")->setText("X");
        // While the card is open the second button cancels, and afterwards it reads "&Modifica"
        // again. X must not reach the archive, which is why two campaigns are counted below.
        premi(w, "PulsCamp(1)");  // "&Annulla"
        EXPECT_EQ(childNamed<QPushButton>(w, "PulsCamp(1)")->text(), "&Modifica");
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CAMPAGNE"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ORDIVO WHERE IDCAMPAGNA='I26' AND TIPO=128"), 1);
    // The old campaign without objectives got its first one when it became current.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ORDIVO WHERE IDCAMPAGNA='E26'"), 1);
}

TEST_F(FBudgetWindow, DeletionsOfOneAndOfARange)
{
    // The values 1 to 5 mark the objectives, so the checks can tell which ones were deleted and
    // not just how many.
    for (int k = 1; k <= 5; ++k)
        obiettivo({{"TIPO", 128}, {"VALOVD", double(k)}});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "ne deve esistere almeno uno");
    boxes.expectMsgBox(ui::vbYes, "Verranno eliminati 2 obiettivi/o.");
    boxes.expectMsgBox(ui::vbYes, "Eliminare l'obiettivo selezionato ?");
    apri([](QWidget& w) {
        auto* da = childNamed<QLineEdit>(w, "TxtEl(0)");
        auto* a = childNamed<QLineEdit>(w, "TxtEl(1)");
        // The start box is left as the window set it, and the range 1 to 5 covers the whole
        // campaign. The refusal is a plain message, so no question is scripted for it.
        a->setText("5");
        premi(w, "PulsEliminaObiettivi");  // all five: refused
        da->setText("2");
        a->setText("3");
        premi(w, "PulsEliminaObiettivi");
        // Deleting 2 to 3 makes the first objective current, and both boxes shrink to it. The
        // values left are 1, 4 and 5.
        EXPECT_EQ(da->text(), "1");
        EXPECT_EQ(a->text(), "1");
        auto* grid = childNamed<ui::BoundGrid>(w, "DBGrdOvd");
        EXPECT_EQ(grid->dataSource()->position(), 0);
        EXPECT_EQ(grid->dataSource()->recordset().recordCount(), 3);
        // The last of the three, value 5. With no next objective to move to, the one before it,
        // value 4, becomes current.
        grid->dataSource()->setPosition(2);
        premi(w, "PulsAddEl(1)");
        EXPECT_EQ(grid->dataSource()->position(), 1);
        EXPECT_EQ(childNamed<QLineEdit>(w, "TxtValOvd")->text(), "4");
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ORDIVO WHERE VALOVD IN (1, 4)"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ORDIVO"), 2);
}

TEST_F(FBudgetWindow, OnlyObjectiveKeptAndClosingWritesTheEdit)
{
    obiettivo({{"TIPO", 128}, {"CONV", 1.0}});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Impossibile eliminare l'obiettivo.\rOgni campagna");
    apri([](QWidget& w) {
        // The campaign has a single objective, so the deletion is refused before any question, and
        // the objective is still there to be edited.
        premi(w, "PulsAddEl(1)");
        premi(w, "PulsAddEl(2)");
        EXPECT_FALSE(childNamed<QWidget>(w, "FrmGlobOrdivo(0)")->isVisible());
        // Picks quantity, which packs as 256. With the zone's 64 the stored kind is 320.
        childNamed<QRadioButton>(w, "OptTipoCalc(1)")->setChecked(true);
        // Text that is no number is stored as 0 and does not hold up the closing.
        childNamed<QLineEdit>(w, "TxtValOvd")->setText("abc");
        childNamed<QLineEdit>(w, "TxtUnMis")->setText("Pz");
        chk(w, 6)->click();
        // The zone is typed by its name and not picked from the list. The window is then closed
        // with the edit still open, and that must write it.
        childNamed<QComboBox>(w, "DbCmbDescr(6)")->setEditText("Nord'Est");
    });
    EXPECT_EQ(boxes.pending(), 0);
    db::Recordset r = m_db.openRecordset("SELECT * FROM ORDIVO");
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.value("TIPO").toInt(), 64 + 256);
    EXPECT_EQ(r.value("ZONA").toString(), "Nord'Est");
    EXPECT_DOUBLE_EQ(r.value("VALOVD").toDouble(), 0);
    EXPECT_EQ(r.value("UNMISOVD").toString(), "Pz");
}

TEST_F(FBudgetWindow, SplitPerClientMakesTheLastNewObjectiveCurrent)
{
    riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Borea"}, {"ZONA", "Nord'Est"}});
    // The client from SetUp has no zone yet. It gets the same one as C2, so that the split finds
    // two clients. The doubled apostrophe is how SQL writes one inside a quoted text.
    m_db.execute("UPDATE CLIENTI SET ZONA='Nord''Est' WHERE CODICE='C1'");
    // 192 is 128 + 64, an amount for a zone. The second objective has a product already, so the
    // two leave different split buttons available.
    obiettivo({{"TIPO", 192}, {"ZONA", "Nord'Est"}, {"VALOVD", 1000.0}, {"CONV", 1.0}});
    obiettivo({{"TIPO", 1 + 128}, {"CODPROD", "P1"}, {"DITTA", "F1"}});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Lo sviluppo richiesto creera' 2 nuovi obiettivi.");
    apri([](QWidget& w) {
        auto* grid = childNamed<ui::BoundGrid>(w, "DBGrdOvd");
        auto* cliente = childNamed<QPushButton>(w, "PulsSud(0)");
        auto* prodotto = childNamed<QPushButton>(w, "PulsSud(1)");
        // The buttons follow the current objective: a split is offered for what the objective does
        // not yet name.
        grid->dataSource()->setPosition(1);
        EXPECT_TRUE(cliente->isEnabled());
        EXPECT_FALSE(prodotto->isEnabled());  // it has a product already
        grid->dataSource()->setPosition(0);
        EXPECT_TRUE(prodotto->isEnabled());
        cliente->click();
        // Two objectives plus two new ones make four, so the last is at position 3. The clients
        // are taken by code, which makes it the one for C2.
        EXPECT_EQ(grid->dataSource()->position(), 3);
        EXPECT_EQ(grid->dataSource()->recordset().value("CLIENTE").toString(), "C2");
        // The current objective now names a client, so it cannot be split by client again.
        EXPECT_FALSE(cliente->isEnabled());
        EXPECT_FALSE(childNamed<QWidget>(w, "FrmAttesa")->isVisible());
    });
    EXPECT_EQ(boxes.pending(), 0);
    // 192 - 64 + 16 = 144: the zone gives way to the client. Each new objective takes the full
    // value of 1000; it is not shared out between them.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ORDIVO WHERE TIPO=144 AND VALOVD=1000"), 2);
}

// The reach printed and read back: with the rows, each objective's rows and its total against
// its value; without them, the totals alone. The characteristics print only the sentences.
TEST_F(FBudgetWindow, ReachPrintedWithAndWithoutRows)
{
    // The window loads its report layouts from the program folder, so the three are copied there
    // first.
    for (const char* r : {"ovddescr.rpt", "ovdan.rpt", "ovdannd.rpt"})
        ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                settings::PathProgramma + r));
    riga("VENDITE", {{"ID_KEY", 1}, {"NUMORD", "77"}, {"DATA", QDate(2026, 6, 10)},
                     {"CODAGE", "A1"}, {"FATTCONV", 1.0}, {"DITTA", "F1"}});
    // The quantity is 3 x 6 = 18 and the net 1234.5 is kept by the header's factor 1. The text
    // "Ordine" is needed for the row to be counted.
    riga("DETT_ORD", {{"ID_KEY", 1}, {"NUMORD", "77"}, {"DATA", QDate(2026, 6, 10)},
                      {"CODCLI", "C1"}, {"CODPRO", "P1"}, {"DESCR", "Lana merino"},
                      {"DITTA", "F1"}, {"QTA", 3.0}, {"CONFEZIONE", 6.0}, {"QOMAG", 0.0},
                      {"PESO", 1.0}, {"IMPNETTO_VAL", 1234.5}, {"LIB3", "Ordine"}});
    obiettivo({{"TIPO", 128}, {"VALOVD", 5000.0}, {"CONV", 1.0}});
    obiettivo({{"TIPO", 256}, {"VALOVD", 40.0}, {"CONV", 1.0}});
    test::ScopedScriptedPrompter boxes;
    QStringList stampe;
    apri([&](QWidget& w) {
        // Presses a print button and keeps the text of the pages. The handler is registered before
        // the click, because the preview comes up from it. It renders the report again, joins the
        // lines of all pages and closes the preview.
        const auto stampa = [&](const char* pulsante) {
            test::whenShown("FpreviewReport", [&](QWidget&) {
                auto& p = reports::FpreviewReport::instance();
                const auto pagine = p.Rpt()->render(m_db);
                QStringList tutte;
                for (int k = 0; k < int(pagine.pages.size()); ++k)
                    tutte << pagine.pageLines(k);
                stampe << tutte.join('\n');
                p.close();
            });
            premi(w, pulsante);
        };
        // The first print is the characteristics, then come the reach with rows and the reach
        // without. The checks below use the same order as indexes.
        stampa("PulsStCamp(0)");
        childNamed<QCheckBox>(w, "ChkDett")->setChecked(true);
        stampa("PulsStCamp(1)");
        childNamed<QCheckBox>(w, "ChkDett")->setChecked(false);
        stampa("PulsStCamp(1)");
    });
    ASSERT_EQ(stampe.size(), 3);
    EXPECT_TRUE(stampe[0].contains("Raggiungimento dell'importo di 5.000,0")) << stampe[0].toStdString();
    EXPECT_TRUE(stampe[0].contains("Raggiungimento della quota di 40,0 Unita'"));
    // The characteristics have no result to show. The word is no part of "Raggiungimento", so the
    // sentences above cannot match it by accident.
    EXPECT_FALSE(stampe[0].contains("Raggiunto"));
    EXPECT_TRUE(stampe[1].contains("Lana merino")) << stampe[1].toStdString();
    // The amount reached by the first objective and, below, the quantity 18,00 reached by the
    // second, next to the 5.000,00 it is measured against.
    EXPECT_TRUE(stampe[1].contains("1.234,50"));
    EXPECT_TRUE(stampe[1].contains("18,00"));
    EXPECT_TRUE(stampe[1].contains("5.000,00"));
    // The product's description occurs in the rows alone, so its absence shows that they were left
    // out. The totals must still be printed, computed from the same counted rows.
    EXPECT_FALSE(stampe[2].contains("Lana merino")) << stampe[2].toStdString();
    EXPECT_TRUE(stampe[2].contains("1.234,50"));
    EXPECT_TRUE(stampe[2].contains("40,00"));
    // The main archive's tables of the same name stay untouched.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM OVD_ANALISI"), 0);
}

}  // namespace
}  // namespace ordivo::statistics
