// Due dates typed by hand from the due-date window: "Aggiungi" with the window's filters,
// "Modifica" on its current row and on an empty list.
#include "accounts/collections/FAddScadenza.h"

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
#include <QTimer>

#include <functional>

namespace ordivo::accounts {
namespace {

using ordivo::test::shownWindow;
using ordivo::test::whenOpen;

// Drives the entry window through the due-date window that opens it, with real widgets looked up
// by object name. The entry window is modal, so a test first hands its steps to whenOpen and then
// clicks the button; the steps run while that click is still waiting, and the database is checked
// once it returns. Expected message boxes are queued in m_boxes just before the click that raises
// them. Currencies and agencies are replaced in SetUp, after the base fixture has filled the
// database.
class AddScadenzaWindowTest : public test::DueDatesWindowTest {
protected:
    void SetUp() override {
        test::DueDatesWindowTest::SetUp();
        m_db.execute("DELETE * FROM VALUTE");
        riga("VALUTE", {{"VALUTA", "EUR"}, {"CONV", 1.0}});
        riga("VALUTE", {{"VALUTA", "Lire"}, {"CONV", 0.5}, {"TIPO", "F"}});
        m_db.execute("DELETE * FROM AGENZIA");
        riga("AGENZIA", {{"COD", "AG"}, {"RAG", "Agenzia"}});
    }
};

TEST_F(AddScadenzaWindowTest, AggiungiTakesTheFiltersAndStopsAtTheMissingAgent) {
    m_w = std::make_unique<FScadPag>(&m_db);
    // The client and firm filters are set and the agent's is left empty. The entry window has to
    // take over the first two and leave the agent without a choice, index -1.
    m_w->Apri("S", "C1", "F2", "", "", "0");
    auto* aggiungi = m_w->findChild<QPushButton*>("Puls_0");
    ASSERT_TRUE(aggiungi->isEnabled());
    // Has to be registered before the click further down, which does not return until the entry
    // window closes.
    whenOpen("FAddScadenza", [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Aggiunta Manuale Scadenze");
        EXPECT_EQ(figlio<QComboBox>(w, "DBCmbDati_4")->currentText(), "Rossi [C1]");
        EXPECT_EQ(figlio<QComboBox>(w, "DBCmbDati_0")->currentText(), "Beta");
        EXPECT_EQ(figlio<QComboBox>(w, "DBCmbDati_1")->currentIndex(), -1);
        // isVisibleTo asks whether the label would show inside its window, whatever the state of
        // the window itself. The label is hidden when adding and shown when editing.
        EXPECT_FALSE(figlio<QLabel>(w, "Label1")->isVisibleTo(&w));
        figlio<QLineEdit>(w, "TxtDati_0")->setText("31/01/2031");
        m_boxes.expectMsgBox(ui::vbOK, "Occorre specificare l'agente !!!");
        figlio<QPushButton>(w, "Puls_1")->click();
        // A refused save leaves the window open with what was typed, so the missing boxes can be
        // filled and the same button pressed again.
        EXPECT_TRUE(w.isVisible());
        auto* agente = figlio<QComboBox>(w, "DBCmbDati_1");
        agente->setCurrentIndex(0);
        figlio<QComboBox>(w, "DBCmbDati_2")->setCurrentIndex(0);
        // The payment mode is free text and need not be an entry of the list, so it is typed and
        // not selected.
        figlio<QComboBox>(w, "DBCmbDati_3")->setEditText("Rimessa");
        figlio<QLineEdit>(w, "TxtDati_1")->setText("9");
        figlio<QLineEdit>(w, "TxtDati_2")->setText("01/01/2031");
        // A fixed-rate currency locks its factor.
        auto* valuta = figlio<QComboBox>(w, "DbCmbVal");
        valuta->setCurrentIndex(valuta->findText("Lire"));
        // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is emitted by hand to run the window's reaction to a new currency.
        emit valuta->activated(valuta->currentIndex());
        EXPECT_FALSE(figlio<QLineEdit>(w, "TxtFattConv")->isEnabled());
        EXPECT_EQ(figlio<QLabel>(w, "LValUsata")->text(), "1 Lire =");
        figlio<QLineEdit>(w, "TxtDati_3")->setText("100");
        // No box is queued for this second click: the set is now complete and must be saved
        // without a message.
        figlio<QPushButton>(w, "Puls_1")->click();
    });
    aggiungi->click();
    const int id = valore("SELECT MAX(IDPAG) FROM PAGAM").toInt();
    EXPECT_EQ(campo(id, "DITTA").toString(), "F2");
    EXPECT_EQ(campo(id, "AGENTE").toString(), "A1");
    EXPECT_EQ(campo(id, "VALUTA").toString(), "Lire");
    // 100 Lire at the fixed factor of 0.5.
    EXPECT_DOUBLE_EQ(campo(id, "IMPORTO").toDouble(), 50);
    EXPECT_EQ(m_w->griglia()->model()->rowCount(), 1);  // the list is read again
}

TEST_F(AddScadenzaWindowTest, ModificaOnTheCurrentRowAndOnAnEmptyList) {
    // With no current row there is nothing to edit: Modifica gives false and opens no window.
    db::Recordset vuoto = m_db.openRecordset("SELECT * FROM PAGAM", db::RecordsetType::Dynaset);
    EXPECT_FALSE(FAddScadenza::Modifica(m_db, vuoto));
    EXPECT_EQ(shownWindow("FAddScadenza"), nullptr);

    // A currency no longer in the table shows "?" and stops the save until one is picked.
    const int id = scadenza({{"VALUTA", "Marco"}, {"AGENTE", "A1"}, {"AGENZIA", "AG"},
                             {"TIPO", "Bonifico"}, {"SCADENZA", QDate::currentDate().addDays(3)}});
    m_w = std::make_unique<FScadPag>(&m_db);
    m_w->Apri("S", "C1", "", "", "", "0");
    ui::BoundGrid* g = m_w->griglia();
    ASSERT_EQ(g->model()->rowCount(), 1);
    // "Modifica" edits the grid's current row, so one has to be current before its button is
    // clicked.
    g->setCurrentIndex(g->model()->index(0, 0));
    whenOpen("FAddScadenza", [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Modifica scadenza esistente");
        EXPECT_TRUE(figlio<QLabel>(w, "Label1")->isVisibleTo(&w));
        EXPECT_EQ(figlio<QComboBox>(w, "DbCmbVal")->currentText(), "Marco");
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtFattConv")->text(), "?");
        // The currency box does hold text, "Marco", so the currency check passes and the "?" is
        // caught one step later, at the factor. The text queued here is just a part of the message
        // shown.
        m_boxes.expectMsgBox(ui::vbOK, "Fattore di conversione non valido");
        figlio<QPushButton>(w, "Puls_1")->click();
        auto* valuta = figlio<QComboBox>(w, "DbCmbVal");
        valuta->setCurrentIndex(valuta->findText("EUR"));
        // Picking a currency that exists brings in its factor in place of the "?", which lets the
        // next save through.
        emit valuta->activated(valuta->currentIndex());
        figlio<QLineEdit>(w, "TxtDati_3")->setText("250");
        figlio<QPushButton>(w, "Puls_1")->click();
    });
    m_w->findChild<QPushButton*>("Puls_4")->click();
    EXPECT_DOUBLE_EQ(campo(id, "IMPORTO_VAL").toDouble(), 250);
    // Nothing has been paid on this due date, so its open part follows the new amount.
    EXPECT_DOUBLE_EQ(campo(id, "PARTEAPERTA_VAL").toDouble(), 250);
    EXPECT_EQ(campo(id, "VALUTA").toString(), "EUR");
    EXPECT_EQ(campo(id, "TIPO").toString(), "Bonifico");
}

}  // namespace
}  // namespace ordivo::accounts
