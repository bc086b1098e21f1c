/*
 * Drives the commission-invoice register through its named widgets and actions, then checks what
 * is shown and what reaches FATTPROV. Five invoices are stored before each test, and the clock
 * stands at 15 June 2024, which fixes the year listed and the date proposed. The window runs its
 * own event loop while open, so apri passes the test's steps to a timer that fires inside that
 * loop. Answers to message boxes are queued just before the action that raises them. Dialogs
 * opened by a button are handled the same way, with a timer set before the click.
 */
#include "accounts/commissions/FF_Provv.h"

#include "accounts/commissions/FF_ProvvLogic.h"
#include "accounts/duedates/FBanche.h"
#include "documents/einvoice/FrFattElProvv.h"

#include "FattProvFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "reports/FpreviewReport.h"

#include "common/ProgramState.h"

#include "platform/ui/BoundGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::accounts {
namespace {

// The window object is built before SetUp stores the invoices, so a test may still change rows by
// SQL until it calls apri.
class FF_ProvvTest : public test::FattProvTest {
protected:
    void SetUp() override {
        FattProvTest::SetUp();
        // Issue dates and numbers run in opposite directions, 002 in February and 001 in March, so
        // an order by date cannot be mistaken for one by number.
        fattura({{"NUMERO", "002"}, {"DATAEMISS", QDate(2024, 2, 1)}});
        fattura({{"NUMERO", "001"}, {"DATAEMISS", QDate(2024, 3, 1)}, {"ENASARCO", 150.0},
                 {"ALIVA", 22.0}});
        fattura({{"NUMERO", "PF"}, {"DATAEMISS", QDate(2024, 3, 5)}, {"FLAG_PROFORMA", true}});
        // Same agency but the previous year: absent from the opening list, yet counted by the FIRR
        // panel.
        fattura({{"NUMERO", "099"}, {"DATAEMISS", QDate(2023, 12, 1)}});
        fattura({{"NUMERO", "003"}, {"DATAEMISS", QDate(2024, 4, 1)}, {"AGENZIA", "A'2"}});
    }
    // Opens the register on the agency, runs act while it is shown, then leaves with "Exit".
    void apri(const QString& agenzia, const std::function<void()>& act) {
        bool mostrata = false;
        // Apri does not return until the window closes, so the steps must be queued first. The
        // captured locals stay alive because the timer fires while Apri is still running.
        QTimer::singleShot(0, &m_window, [&] {
            mostrata = m_window.isVisible();
            act();
            // Leaves by the window's own action first. If the window is still open after that,
            // done(0) ends it, since the loop would otherwise go on and the test would hang.
            if (m_window.isVisible()) tasto("Exit");
            if (m_window.isVisible()) m_window.done(0);
        });
        m_window.Apri(agenzia);
        // Fails if the steps never ran or ran before the window was visible, cases in which the
        // checks inside act would prove little.
        EXPECT_TRUE(mostrata);
    }
    // Finds a child by object name and type. A missing name is recorded as a failure but null is
    // still returned, so callers that use the result at once depend on the name being right.
    template <class T = QWidget>
    T* w(const char* nome) {
        T* t = m_window.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(t, nullptr) << nome;
        return t;
    }
    // The same key changes role during an edit: "Aggiungi" then confirms and "Modifica" cancels,
    // so what a call does depends on the steps before it.
    void tasto(const char* chiave) { w<QAction>(chiave)->trigger(); }
    QLineEdit* box(const char* nome) { return w<QLineEdit>(nome); }
    // Types into a box and leaves it, as the user does.
    void digita(const char* nome, const QString& testo) {
        QWidget* b = w(nome);
        if (auto* casella = qobject_cast<QLineEdit*>(b)) casella->setText(testo);
        // The focus event is sent directly, so the widget needs no real focus, and the window's
        // reaction has finished when digita returns. The text is used for line edits; any other
        // widget just gets the event.
        QFocusEvent via(QEvent::FocusOut);
        QApplication::sendEvent(b, &via);
    }
    QStringList righe() {
        QStringList n;
        db::DataSource* d = w<ui::BoundGrid>("DbGFatt")->dataSource();
        // Walks a clone so that reading the list does not move the grid's current row, on which
        // the boxes depend.
        db::Recordset copia = d->recordset().clone();
        if (copia.recordCount() == 0) return n;
        for (copia.moveFirst(); !copia.eof(); copia.moveNext())
            n << copia.value("NUMERO").toString();
        return n;
    }
    // Positions are zero-based in the order shown, and the first match is taken. The number must
    // be in the current list, because indexOf gives -1 otherwise.
    void vaiA(const QString& numero) {
        db::DataSource* d = w<ui::BoundGrid>("DbGFatt")->dataSource();
        d->setPosition(righe().indexOf(numero));
    }

    // Members are built in this order and destroyed in reverse, so the pinned clock and the
    // scripted boxes are in place during the whole life of the window.
    vb::PinnedClock m_orologio{QDateTime(QDate(2024, 6, 15), QTime(10, 0))};
    ordivo::test::ScopedScriptedPrompter m_boxes;
    FF_Provv m_window{&m_db};
};

// Of the five stored rows, 099 is left out by its year, 003 by its agency and PF by being
// pro-forma. The boxes show the first row, 002.
TEST_F(FF_ProvvTest, OpensOnTheAgencysInvoicesOfTheYearByIssueDate) {
    apri("A1", [&] {
        EXPECT_TRUE(w<QCheckBox>("ChkFlt0")->isChecked());
        EXPECT_EQ(righe(), QStringList({"002", "001"}));
        EXPECT_EQ(box("TxtFld0")->text(), "002");
        EXPECT_EQ(box("TxtImp0")->text(), "1000");
        // The number's header right after opening: issue date up, number down.
        emit w<ui::BoundGrid>("DbGFatt")->horizontalHeader()->sectionClicked(kColonnaNumero);
        EXPECT_EQ(righe(), QStringList({"002", "001"}));
        w<QCheckBox>("ChkFltProForma")->click();
        EXPECT_EQ(righe(), QStringList({"002", "001", "PF"}));
    });
}

// An unknown code leaves the agency filter unticked instead of giving an empty list. The year
// still applies, as 099 of 2023 is missing.
TEST_F(FF_ProvvTest, AnUnknownAgencyOpensEveryAgencysList) {
    apri("ZZ", [&] {
        EXPECT_FALSE(w<QCheckBox>("ChkFlt0")->isChecked());
        EXPECT_EQ(righe(), QStringList({"001", "002", "003"}));  // by the number's value
    });
}

// Both boxes start ticked. Unticking "paid" leaves the unpaid 002, and unticking "unpaid" as well
// ticks "paid" again, so the list turns to 001 and is never left without a payment state.
TEST_F(FF_ProvvTest, ThePaidBoxesNeverStayBothUnticked) {
    m_db.execute("UPDATE FATTPROV SET DATAPAGAM = '10/05/2024' WHERE NUMERO = '001'");
    apri("A1", [&] {
        auto* pagate = w<QCheckBox>("ChkFltProvv0");
        auto* nonPagate = w<QCheckBox>("ChkFltProvv1");
        pagate->click();
        EXPECT_EQ(righe(), QStringList({"002"}));
        nonPagate->click();
        EXPECT_TRUE(pagate->isChecked());
        EXPECT_EQ(righe(), QStringList({"001"}));
    });
}

TEST_F(FF_ProvvTest, AddsWithAgencyAndFirmOfTheFilters) {
    apri("A1", [&] {
        w<QCheckBox>("ChkFlt1")->click();  // the firm of the invoice shown
        // Opens a new invoice. The agency and firm come from the ticked filters, the date from the
        // clock and the two rates from the fiscal parameters.
        tasto("Aggiungi");
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
        EXPECT_FALSE(w<QAction>("Elimina")->isVisible());
        EXPECT_EQ(w<QComboBox>("DbCmb3")->currentText(), "Agenzia Uno");
        EXPECT_EQ(w<QComboBox>("DbCmb0")->currentText(), "Alfa");
        EXPECT_EQ(box("TxtFld1")->text(), "15/06/2024");
        EXPECT_EQ(box("TxtPerc0")->text(), "8,5");
        EXPECT_EQ(box("TxtPerc1")->text(), "22");
        // The grid is locked during the edit, so the current row cannot change under the boxes.
        EXPECT_FALSE(w<ui::BoundGrid>("DbGFatt")->isEnabled());
        box("TxtFld0")->setText("010");
        digita("TxtImp0", "1000");
        // Enasarco at 8.5 % of 1000 is 85 and VAT at 22 % is 220, so the total is 1000 + 220 - 85
        // = 1135. No earlier invoice has a withholding rate, so nothing else is taken off.
        EXPECT_EQ(box("TxtImpTot")->text(), "1.135,00");
        tasto("Aggiungi");
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Aggiungi");
        EXPECT_EQ(box("TxtFld0")->text(), "010");
    });
    // Read after the window has closed, so it checks the stored row and not the boxes. The bars
    // keep the three fields apart in one comparison.
    EXPECT_EQ(valore("SELECT DITTA & '|' & AGENZIA & '|' & TIPO FROM FATTPROV WHERE NUMERO = '010'")
                  .toString(), "F1|A1|D");
    EXPECT_DOUBLE_EQ(valore("SELECT NETTO FROM FATTPROV WHERE NUMERO = '010'").toDouble(), 1135);
    EXPECT_DOUBLE_EQ(valore("SELECT ENASARCO FROM FATTPROV WHERE NUMERO = '010'").toDouble(), 85);
}

// The entry has two errors at once, a missing date and a number already used. The date is reported
// first, and the duplicate only once the date is filled in.
TEST_F(FF_ProvvTest, ARefusedConfirmKeepsTheEditOpen) {
    apri("A1", [&] {
        tasto("Aggiungi");
        box("TxtFld0")->setText("002");  // already issued this year
        box("TxtFld1")->clear();
        m_boxes.expectMsgBox(ui::vbOK,
                             "Inserimento non valido:\rOccorre specificare la data di emissione");
        tasto("Aggiungi");
        box("TxtFld1")->setText("15/06/2024");
        m_boxes.expectMsgBox(ui::vbOK, "Numero fattura già inserito");
        tasto("Aggiungi");
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
        tasto("Modifica");  // "Annulla"
        EXPECT_EQ(box("TxtFld0")->text(), "002");
    });
    // The five rows of SetUp and nothing more: neither the refused confirmations nor the cancelled
    // edit added one.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM FATTPROV").toInt(), 5);
}

TEST_F(FF_ProvvTest, TypedDatesNumberAndProFormaProposals) {
    apri("A1", [&] {
        tasto("Aggiungi");
        // Qt sends activated for a user's choice and not for a change made by code, so the signal
        // is emitted by hand. The number proposed is 003, one above the agency's highest of the
        // year; the 003 of the other agency does not count.
        emit w<QComboBox>("DbCmb3")->activated(w<QComboBox>("DbCmb3")->findData("A1"));
        EXPECT_EQ(box("TxtFld0")->text(), "003");
        digita("TxtFld1", "10/01/2024");
        // Six digits are read as day, month and two-digit year. The rate depends on this date's
        // year: 8,25 for 2023, then 8,5 once "+" brings the date back to 2024.
        digita("TxtFld2", "151223");  // the previous year: its Enasarco rate
        EXPECT_EQ(box("TxtFld2")->text(), "15/12/2023");
        EXPECT_EQ(box("TxtPerc0")->text(), "8,25");
        digita("TxtFld2", "+");
        EXPECT_EQ(box("TxtFld2")->text(), "15/06/2024");
        EXPECT_EQ(box("TxtPerc0")->text(), "8,5");
        // A date that cannot be read raises the message and empties the box. That is why the
        // pro-forma step below finds no date and fills in today's.
        m_boxes.expectMsgBox(ui::vbOK, "Data errata. Inserire una data valida");
        digita("TxtFld1", "32/13/2024");
        EXPECT_EQ(box("TxtFld1")->text(), "");
        m_boxes.expectMsgBox(ui::vbOK, "si consiglia una numerazione fatture tipo: 001");
        digita("TxtFld0", "PF");
        digita("CmbProForma", QString());  // leaving "Numero Fattura" with "PF" in the box
        EXPECT_EQ(box("TxtFld0")->text(), "002");  // after the latest issued, 001 of March
        EXPECT_EQ(box("TxtFld1")->text(), "15/06/2024");
        tasto("Modifica");
    });
}

// The same change is made twice, first cancelled and then confirmed. The box going back to 1000
// shows that the cancelled amount was not kept.
TEST_F(FF_ProvvTest, ModifyCancelThenModifyConfirm) {
    apri("A1", [&] {
        vaiA("001");
        tasto("Modifica");
        digita("TxtImp0", "2000");
        tasto("Modifica");  // "Annulla": nothing stored, the row shown again
        EXPECT_EQ(box("TxtImp0")->text(), "1000");
        tasto("Modifica");
        digita("TxtImp0", "2000");
        // Answering No skips the new Enasarco check but does not stop the confirmation, and the
        // 2000 is stored.
        m_boxes.expectMsgBox(ui::vbNo, "Effettuare nuovamente il controllo della ritenuta ENASARCO ?");
        tasto("Aggiungi");
        EXPECT_EQ(box("TxtImp0")->text(), "2000");
    });
    EXPECT_DOUBLE_EQ(valore("SELECT IMPON FROM FATTPROV WHERE NUMERO = '001'").toDouble(), 2000);
}

// Invoice 001 has 150 of Enasarco from SetUp, and the question names that amount. Cancel must
// leave both rows in the list, while OK removes the row from the list and from the table.
TEST_F(FF_ProvvTest, DeletionWarnsOfTheEnasarcoCounted) {
    apri("A1", [&] {
        vaiA("001");
        m_boxes.expectMsgBox(ui::vbCancel, "ritenuta ENASARCO pari a EUR 150,00");
        tasto("Elimina");
        EXPECT_EQ(righe().size(), 2);
        m_boxes.expectMsgBox(ui::vbOK, "Eliminare la fattura selezionata ?");
        tasto("Elimina");
        EXPECT_EQ(righe(), QStringList({"002"}));
    });
    EXPECT_EQ(valore("SELECT COUNT(*) FROM FATTPROV WHERE NUMERO = '001'").toInt(), 0);
}

TEST_F(FF_ProvvTest, ChangedDescriptionsBecomeTheNextInvoicesDefaults) {
    apri("A1", [&] {
        tasto("Aggiungi");
        emit w<QComboBox>("DbCmb0")->activated(0);
        box("TxtFld0")->setText("011");
        box("TxtDescr0")->setText("Rimborso spese");
        digita("TxtImp0", "100");
        m_boxes.expectMsgBox(ui::vbYes, "Si desidera rendere la modifica permanente ?");
        tasto("Aggiungi");
        // The press before this one stores the invoice and asks about the description. This one
        // opens a new invoice, whose first description must already be the one just made
        // permanent.
        tasto("Aggiungi");
        EXPECT_EQ(box("TxtDescr0")->text(), "Rimborso spese");
        tasto("Modifica");
    });
    // Read from the archive after the window has closed, so the default was really stored and not
    // just kept by the window.
    EXPECT_EQ(LeggiDescrizioniPredefinite(m_db).descr1, "Rimborso spese");
}

TEST_F(FF_ProvvTest, TheBankPickerFillsTheBoxesAndStoresNothing) {
    riga("BANCHE", {{"TIPO", "AGZ"}, {"CODICE", "A1"}, {"BANCA", "Banca Uno"},
                    {"AGENZIA", "Filiale"}, {"IBAN", "IT60X0542811101000000123456"},
                    {"PREDEFINITA", "X"}});
    apri("A1", [&] {
        vaiA("001");
        tasto("Modifica");
        // The button opens a second dialog and returns when that closes, so the timer that leaves
        // it has to be set before the click.
        QTimer::singleShot(0, &m_window, [&] {
            auto* banche = m_window.findChild<FBanche*>();
            ASSERT_NE(banche, nullptr);
            banche->findChild<QAction*>("Exit")->trigger();
        });
        w<QPushButton>("PulsBanca")->click();
        EXPECT_EQ(box("TxtFld4")->text(), "Banca Uno - Filiale");
        EXPECT_EQ(box("TxtFld10")->text(), "IT60X0542811101000000123456");
        // The edit is still open here: the boxes have the bank, but the row must stay null until a
        // confirmation. The check after apri shows that cancelling keeps it so.
        EXPECT_TRUE(valore("SELECT BANCA FROM FATTPROV WHERE NUMERO = '001'").isNull());
        tasto("Modifica");  // "Annulla"
    });
    EXPECT_TRUE(valore("SELECT BANCA FROM FATTPROV WHERE NUMERO = '001'").isNull());
}

TEST_F(FF_ProvvTest, TheEInvoiceButtonShowsItsPanelOnTheRowShown) {
    m_db.execute("UPDATE FORNIT SET COD_DEST = 'XXXXXXX' WHERE COD = 'F1'");
    apri("A1", [&] {
        vaiA("001");
        // A widget on a tab that is not current reports itself as not visible, so the tab is
        // chosen before the panel's visibility is checked.
        w<QTabWidget>("SSTab1")->setCurrentIndex(2);
        auto* pannello = m_window.findChild<einvoice::FrFattElProvv*>();
        ASSERT_NE(pannello, nullptr);
        EXPECT_FALSE(pannello->isVisible());
        w<QPushButton>("btFattEl")->click();
        EXPECT_TRUE(pannello->isVisible());
        EXPECT_EQ(pannello->findChild<QLineEdit*>("CodDest")->text(), "XXXXXXX");
        pannello->findChild<QPushButton*>("btAnnulla")->click();
        EXPECT_FALSE(pannello->isVisible());
        // A generation marks the row: the list reads it again and stays on it.
        m_db.execute("UPDATE FATTPROV SET STATO_FATT_EL = 'G', PROGRESSIVO = '00013' "
                     "WHERE NUMERO = '001'");
        // Stands in for a real generation: the row was changed by SQL just above, and the signal
        // alone must make the list read it again and return to 001.
        emit pannello->generata();
        // Taken after the signal, so the values come from the list as it is once read again.
        const db::Recordset& rs = w<ui::BoundGrid>("DbGFatt")->dataSource()->recordset();
        EXPECT_EQ(rs.value("NUMERO").toString(), "001");
        EXPECT_EQ(rs.value("PROGRESSIVO").toString(), "00013");
    });
}

TEST_F(FF_ProvvTest, TheFirrPanelCountsTheAgencyAndFirm) {
    apri("A1", [&] {
        auto* firr = w<QPushButton>("btFirr");
        // With just the agency filter ticked the button is disabled; it also needs the firm. The
        // 4.000,00 shown adds four invoices of 1000, with 099 of 2023 among them, so the panel is
        // not limited to the year listed.
        EXPECT_FALSE(firr->isEnabled());
        w<QCheckBox>("ChkFlt1")->click();
        ASSERT_TRUE(firr->isEnabled());
        firr->click();
        // 2023: 1,000; 2024: 3,000 (the pro-forma counts): 40 + 80 of FIRR, 3 % indemnity.
        EXPECT_EQ(box("Tf10")->text(), "4.000,00");
        EXPECT_EQ(box("Tf11")->text(), "160,00");
        EXPECT_EQ(box("Tf12")->text(), "120,00");
    });
}

}  // namespace
}  // namespace ordivo::accounts

namespace ordivo::accounts {
namespace {

// The totals follow the filters; the print button prints the invoice shown and asks for one
// when there is none.
TEST_F(FF_ProvvTest, TotalsAndTheInvoicePrint) {
    conStampe();
    common::DbPrincipale = m_db;  // the report window reads the main archive
    // The main archive is a global, so the guard releases it on any exit from the test. Otherwise
    // later tests would find it still tied to this test's archive.
    const auto rilascia = qScopeGuard([] { common::DbPrincipale = db::Database(); });
    apri("A1", [&] {
        // Invoices 002 and 001 are counted, and 150,00 is their Enasarco, 0 + 150. Ticking
        // pro-forma raises the count to 3.
        EXPECT_EQ(w<QLabel>("LblTot0")->text(), "2");
        EXPECT_EQ(w<QLabel>("LblTot4")->text(), "150,00");
        EXPECT_FALSE(w<QLabel>("LblTot7")->isVisible());
        w<QCheckBox>("ChkFltProForma")->click();
        EXPECT_EQ(w<QLabel>("LblTot0")->text(), "3");
        QString selezione, titolo;
        // The preview holds the click until it is closed, so its layout is read from a timer set
        // beforehand, which then presses the preview's own button. Each timer fires once, so the
        // second print needs another.
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            selezione = anteprima.Rpt()->layout().selectionFormula;
            titolo = reports::FpreviewReport::state().TitoloReport;
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        w<QPushButton>("PulsStampa")->click();
        // Only the start is compared, because the row id is assigned by the archive.
        EXPECT_TRUE(selezione.startsWith("{FATTPROV.ID_RIGA}=")) << selezione.toStdString();
        EXPECT_EQ(titolo, "Stampa fattura provvigioni");
        // The list print: keys staged, one group per agency.
        w<QRadioButton>("OptSelStampa1")->click();
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            selezione = anteprima.Rpt()->layout().selectionFormula;
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        w<QPushButton>("PulsStampa")->click();
        EXPECT_EQ(selezione, "not isnull({VENDITE.ID_KEY})");
    });
}

}  // namespace
}  // namespace ordivo::accounts
