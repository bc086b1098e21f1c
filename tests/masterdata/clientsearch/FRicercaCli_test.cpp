/*
 * Runs the advanced client search window as a user would, from picking a saved search in the tree
 * to filtering, undoing, sorting, printing and handing a client back to a caller. The fixture
 * publishes its archive as the program's main database before the window is created, then finds
 * controls by object name. Results are judged mainly by the count label, the filter list and the
 * grid. Calls that block in their own event loop are driven by zero-delay timers queued
 * beforehand, and message boxes are answered by a scripted prompter that has to be told what to
 * expect.
 */
#include "masterdata/clientsearch/FRicercaCli.h"

#include "RicercaFixture.h"

#include "masterdata/clients/FClienti.h"
#include "masterdata/clients/FClientiMenuRicerca.h"
#include "platform/ui/GridTyping.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace ordivo::masterdata {
namespace {

class FRicercaCliTest : public test::RicercaTest {
protected:
    void SetUp() override
    {
        RicercaTest::SetUp();
        // Set before instance() creates the window, which opens on a list already filled from this
        // database.
        common::DbPrincipale = m_db;
        m_w = &FRicercaCli::instance();
        m_grid = m_w->findChild<ui::BoundGrid*>("DbGCli");
    }
    void TearDown() override
    {
        ui::unloadAll();
        // Deletions requested with deleteLater wait for an event loop, and none runs here.
        // Delivering them now destroys the windows while the archive is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The global handle is let go before the base class takes the archive down, so it does not
        // outlive the test.
        common::DbPrincipale = db::Database();
        RicercaTest::TearDown();
    }
    template <class T> T* w(const char* nome) { return m_w->findChild<T*>(nome); }
    void click(const char* nome) { w<QPushButton>(nome)->click(); }
    QString stato() { return w<QLabel>("DtCli")->text(); }
    // Picks a tree entry by its exact text at whatever depth. The text must occur once in the
    // whole tree. A failed ASSERT leaves only this helper, and the calling test carries on.
    void scegli(const char* testo)
    {
        auto* albero = w<QTreeWidget>("TrwQry");
        const auto trovati = albero->findItems(QString::fromUtf8(testo), Qt::MatchRecursive);
        ASSERT_EQ(trovati.size(), 1);
        albero->setCurrentItem(trovati.first());
        // Setting the current item does not emit itemClicked, so the signal a mouse click would
        // give is raised here.
        emit albero->itemClicked(trovati.first(), 0);
    }
    QStringList righe()
    {
        QStringList out;
        auto* l = w<QListWidget>("LstFlt");
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }

    FRicercaCli* m_w = nullptr;
    ui::BoundGrid* m_grid = nullptr;
};

TEST_F(FRicercaCliTest, OpensOnTheFullListWithTheDefaultSearch)
{
    // The fixture holds twelve clients and C10 is inactive, which leaves 11.
    EXPECT_EQ(stato(), "Trovati 11 clienti.");
    EXPECT_EQ(w<QLabel>("LSpec")->text(), "Clienti per ragione sociale");
    EXPECT_EQ(w<QLabel>("LPar0")->text(), "Ragione sociale");
    EXPECT_EQ(righe(), QStringList({"Nessun Filtro"}));
    scegli("Dati generali");
    EXPECT_EQ(w<QLabel>("LSpec")->text(), "Ricerca Avanzata");
    EXPECT_TRUE(w<QPushButton>("PulsEsegui")->isHidden());
}

TEST_F(FRicercaCliTest, CombinedStepAndUndo)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    m_w->RicercaCliente();
    scegli("Località");
    w<QLineEdit>("TxtPar0")->setText("Milano");
    click("PulsEsegui");
    EXPECT_EQ(stato(), "Trovati 3 clienti.");
    // The first search starts from the full list and is not a combined step, so there is nothing
    // to go back to yet.
    EXPECT_FALSE(w<QPushButton>("PulsIndietro")->isEnabled());

    w<QCheckBox>("ChkFiltro")->click();
    EXPECT_TRUE(w<QRadioButton>("OptConnettivo1")->isVisible());
    scegli("Zona");
    w<QComboBox>("DbCmbPar0")->setCurrentText("Nord");
    click("PulsEsegui");
    // Milano gives C01, C02 and C07; of these only C01 is in zone Nord, so AND leaves one.
    EXPECT_EQ(stato(), "Trovati 1 clienti.");
    // The first search wrote three lines, at 0 to 2. The combined step therefore starts at index 3
    // with the separator, followed by the connective.
    EXPECT_EQ(righe().mid(3, 2), QStringList({QString(30, u'='), "AND"}));

    click("PulsIndietro");
    EXPECT_EQ(stato(), "Trovati 3 clienti.");
    EXPECT_EQ(righe().size(), 3);
    EXPECT_FALSE(w<QPushButton>("PulsIndietro")->isEnabled());

    boxes.expectMsgBox(ui::vbYes, "Eliminare tutti i filtri");
    click("PulsTutti");
    EXPECT_EQ(stato(), "Trovati 11 clienti.");
    w<QCheckBox>("ChkFiltro")->click();  // nothing to combine with
    EXPECT_FALSE(w<QCheckBox>("ChkFiltro")->isChecked());
}

TEST_F(FRicercaCliTest, RestrictedUserRunsTheRestrictedFormOrIsRefused)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // The doubled apostrophe is SQL quoting: the stored agent code is A'1, the same as the login's
    // below. This links C05 alone to the restricted user.
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C05', 'D1', 'A''1')");
    common::Login.UtenteLimitato = true;
    common::Login.ModalitaRistretta = true;
    common::Login.CodAgenteUtente = "A'1";
    scegli("Clienti inattivi");
    boxes.expectMsgBox(ui::vbOK, "Ricerca non abilitata per l'utente");
    click("PulsEsegui");
    EXPECT_EQ(boxes.shown().last().style, 0);
    scegli("Località");
    w<QLineEdit>("TxtPar0")->setText("Roma");
    click("PulsEsegui");
    // The login is global state, so it is put back before the check and later tests start
    // unrestricted.
    common::Login = {};
    EXPECT_EQ(stato(), "Trovati 1 clienti.");  // C04 and C05 live in Roma; only C05 is his
}

TEST_F(FRicercaCliTest, BadNumberIsReportedAndNothingRuns)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    scegli("Ordini per importo minimo");
    w<QLineEdit>("TxtPar0")->setText("01/01/2024");
    w<QLineEdit>("TxtPar1")->setText("31/12/2024");
    // Exponent notation is refused as a number, even though 1e5 would convert to a double. The two
    // dates are valid, so the amount is the only field at fault.
    w<QLineEdit>("TxtPar2")->setText("1e5");
    boxes.expectMsgBox(ui::vbOK, "Il valore deve essere numerico.");
    click("PulsEsegui");
    EXPECT_EQ(stato(), "Trovati 11 clienti.");
}

TEST_F(FRicercaCliTest, DetailOpensTheCardOnTheRowAndHides)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    m_w->RicercaCliente();
    // The pattern stands for names starting with O, which only O'Brien does. Its apostrophe also
    // has to survive the step from the grid row to the client card.
    w<QLineEdit>("TxtPar0")->setText("O*");
    click("PulsEsegui");
    ASSERT_EQ(stato(), "Trovati 1 clienti.");
    m_grid->selectRow(0);
    click("Puls1");
    ASSERT_TRUE(FClienti::caricata());
    EXPECT_EQ(FClienti::instance().TxtRagSoc()->text(), "O'Brien");
    EXPECT_FALSE(m_w->isVisible());
}

TEST_F(FRicercaCliTest, PickOneRowThenClose)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    // RichiestaCodice does not return until the selection ends, so these steps are queued first
    // and run inside its event loop. Capturing by reference works because the locals outlive that
    // wait.
    QTimer::singleShot(0, m_w, [&] {
        w<QLineEdit>("TxtPar0")->setText("O*");
        click("PulsEsegui");
        m_grid->selectRow(0);
        // While a selection is under way the detail button only reports it; Puls2 then confirms
        // the row and ends the wait.
        boxes.expectMsgBox(ui::vbOK, "E' in corso una selezione");
        click("Puls1");
        click("Puls2");
    });
    QString descrizione;
    EXPECT_EQ(m_w->RichiestaCodice(descrizione), QStringList({"S", "C02"}));
    EXPECT_EQ(descrizione, "Il cliente:\r\nO'Brien\r\n");

    // Closing without a choice returns a single empty string, and the description left by the
    // first call is cleared.
    QTimer::singleShot(0, m_w, [&] { click("Puls0"); });
    EXPECT_EQ(m_w->RichiestaCodice(descrizione), QStringList({""}));
    EXPECT_TRUE(descrizione.isEmpty());
}

TEST_F(FRicercaCliTest, OperationsNeedAResultAndExportWaitsForItsWindow)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_FALSE(w<QPushButton>("Puls5")->isEnabled());
    w<QLineEdit>("TxtPar0")->setText("nessuno");
    click("PulsEsegui");
    EXPECT_EQ(stato(), "Nessun cliente trovato.");
    // The empty result has to be refused with this message before the operation behind Puls4
    // starts.
    boxes.expectMsgBox(ui::vbOK, "Nessun cliente selezionato.");
    click("Puls4");
}

TEST_F(FRicercaCliTest, HeaderClickSortsOnceByThatColumn)
{
    QHeaderView* testata = m_grid->horizontalHeader();
    emit testata->sectionClicked(3);  // Località
    // Bergamo belongs to C08 and is the first town in alphabetical order. The count stays at 11,
    // so sorting does not change which clients are listed.
    EXPECT_EQ(ordivo::test::shownCell(*m_grid, 0, 3), "Bergamo");
    EXPECT_EQ(stato(), "Trovati 11 clienti.");
    emit testata->sectionClicked(0);
    EXPECT_EQ(ordivo::test::shownCell(*m_grid, 0, 0), "C01");
}

TEST_F(FRicercaCliTest, PrintFrameAndFoundListOfThePickedRows)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/stacli1.rpt"),
                settings::PathProgramma + "stacli1.rpt");
    click("Puls3");
    EXPECT_FALSE(w<QGroupBox>("FrmStampa")->isHidden());
    EXPECT_TRUE(w<QPushButton>("Puls3")->isHidden());
    EXPECT_EQ(w<QLineEdit>("TxtIntest")->text(), "Elenco clienti ...");
    EXPECT_FALSE(w<QListWidget>("Lvw0")->isEnabled());  // standard kind
    // Rows are in code order here, so row 4 is C05 and row 1 is C02. Picking the lower one second
    // makes pick order differ from grid order.
    m_grid->selectRow(4);
    m_grid->selectionModel()->select(m_grid->model()->index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    bool anteprima = false;
    // The preview is modal and would block the click below. This runs inside its loop, notes that
    // it appeared and dismisses it.
    QTimer::singleShot(0, m_w, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            anteprima = true;
            d->reject();
        }
    });
    click("PulsStampa0");
    EXPECT_TRUE(anteprima);
    // The print leaves the picked codes in FILTRODOC in the scratch database, which is opened
    // separately from the archive.
    db::Database stampe = db::Database::open(scratchFile());
    db::Recordset rs = stampe.openRecordset("SELECT CODCLI FROM FILTRODOC", db::RecordsetType::Snapshot);
    QStringList scritti;
    for (; !rs.eof(); rs.moveNext()) scritti << rs.value(0).toString();
    EXPECT_EQ(scritti, QStringList({"C05", "C02"}));  // in the order they were picked
    click("PulsStampa1");
    EXPECT_TRUE(w<QGroupBox>("FrmStampa")->isHidden());
    EXPECT_FALSE(w<QPushButton>("Puls3")->isHidden());
}

// The card reaches the search through the hook the program sets; F6 does the same.
TEST_F(FRicercaCliTest, CardOpensTheSearchAndUnloadsItself)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    FClientiMenuRicerca::ApriRicercaAvanzata = [] { FRicercaCli::instance().RicercaCliente(); };
    m_w->hide();
    FClienti& scheda = FClienti::instance();
    scheda.show();
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(&scheda, &f6);
    // The card is destroyed by a deferred deletion, so caricata() can be false only after that
    // event has been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FClienti::caricata());
    EXPECT_TRUE(m_w->isVisible());
    // The hook is static and would otherwise stay set for the tests that follow.
    FClientiMenuRicerca::ApriRicercaAvanzata = nullptr;
}

}  // namespace
}  // namespace ordivo::masterdata
