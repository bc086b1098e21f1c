// The textile window's rows offscreen: products picked and edited in the grid, request types,
// the totals panel, a greige commitment scheduled, a fulfilled order locked, and OK.
#include "documents/textile/FDettOrdT.h"
#include "documents/textile/ImpGreg.h"

#include "documents/orders/OrderTestArchive.h"

#include "common/ProgramState.h"
#include "platform/ui/BoundGrid.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace ordivo::documents {
namespace {

// Drives the real window on document 5 of the archive. The product picker is replaced by a queue
// of prepared answers, and results are read from the archive after OK, so the tests cover the way
// from the grid through the scratch rows and back.
class FDettOrdTRigheTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        preparaFinestra();
        // Emptied so that the two products inserted below are the only ones, and so that the
        // counts of history rows and schedules start from zero.
        for (const char* t : {"PRODOTTI", "STORCLI", "IMPGREG"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        insert("PRODOTTI", {{"CODICE", "TES1"}, {"FORNITORE", "F1"}, {"DESCR", "Lino"},
                            {"COD_AGENTE", "ART1"}, {"PREZZO", 10}, {"IVA", 22}});
        insert("PRODOTTI", {{"CODICE", "TES2"}, {"FORNITORE", "F1"}, {"DESCR", "Cotone"},
                            {"COD_AGENTE", "ART2"}, {"PREZZO", 4}, {"IVA", 22}});
        // Each call records the context it was given and uses up one prepared answer. When the
        // queue is empty it returns an empty result, as if nothing had been picked.
        m_window.richiestaArticoli = [this](const picker::PickerContext& c) {
            m_pickerCalls << c;
            return m_picks.isEmpty() ? picker::Risultato{} : m_picks.takeFirst();
        };
    }
    // Filled by position; only the code and the quantity vary between the tests.
    static picker::ProdottoScelto pick(const QString& code, const QString& qty)
    {
        return {code, "F1", "PRINCIPALE", "", "Euro", "", "1", qty, "", "", "", ""};
    }
    // Key 5 is the one whileOpen() opens. Factor 1 keeps amounts equal in both currencies, and
    // state "C" gives the fulfilled order of the last test.
    void storedOrder(const QString& tipo, const char* stato = "A")
    {
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", tipo},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                           {"DATA", QDate(2026, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                           {"LISTINO", "PRINCIPALE"}, {"STATO", stato}, {"FATTCONV", 1}});
    }
    // Apri() runs until the window closes, so the actions are queued first on a zero timer and run
    // once its event loop is turning. Capturing act by reference holds because Apri() does not
    // return before the timer has fired.
    void whileOpen(const std::function<void()>& act)
    {
        QTimer::singleShot(0, &m_window, [&] {
            act();
            // A failed ASSERT inside act leaves only the lambda, so the click on OK that should
            // close the window never happens. Hiding it here turns an endless wait into a reported
            // failure.
            if (m_window.isVisible()) {
                ADD_FAILURE() << "the window is still open";
                m_window.hide();
            }
        });
        m_window.Apri("", 5, "", 0, "", "", "", false, "", false);
    }
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    ui::BoundGrid* grid() { return child<ui::BoundGrid>("DBGrid1"); }
    QAbstractItemModel* model() { return grid()->model(); }
    // Reads the archive and not the scratch copy, so before OK it shows only what the window
    // writes there directly.
    QVariant archived(const QString& sql) { return scalar(m_db, sql); }
    // QPushButton::click() does nothing on a disabled button, so clicking one that is locked
    // leaves the window as it was.
    void click(const char* name) { child<QPushButton>(name)->click(); }

    FDettOrdT m_window{&m_db};
    QList<picker::Risultato> m_picks;
    QList<picker::PickerContext> m_pickerCalls;
};

TEST_F(FDettOrdTRigheTest, PickedRowsAreEditedTypedAndTotalledThenWrittenBack)
{
    storedOrder("Ordine");
    // The current request type is a global that outlives a window, and another test may have left
    // a value in it.
    common::TipoRichiestaCorrente.clear();
    // The two empty entries produce no row: four entries become two rows.
    m_picks << picker::Risultato{{}, pick("TES1", "3"), {}, pick("TES2", "2")};
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        child<QTabWidget>("SSTab")->setCurrentIndex(0);
        child<QCheckBox>("ChkListProd")->setChecked(true);
        click("PulsNewProd");
        ASSERT_EQ(model()->rowCount(), 2);
        EXPECT_EQ(model()->index(0, 1).data().toString(), "TES1");
        EXPECT_EQ(model()->index(1, 2).data().toString(), "ART2");
        EXPECT_EQ(grid()->currentIndex().column(), 6) << "rows 1 and 2 added, the next is 3";
        ASSERT_EQ(m_pickerCalls.size(), 1);
        // The first call asks the picker to load its data; a later call in the same window no
        // longer does.
        EXPECT_EQ(m_pickerCalls[0].chiamante, "O");
        EXPECT_FALSE(m_pickerCalls[0].nonCaricare);

        // Column 8 is the quantity. The second row goes from 2 to 5, so the net total is 3 x 10 +
        // 5 x 4 = 50; with the picked quantities it would have been 38.
        ASSERT_TRUE(model()->setData(model()->index(1, 8), "5", Qt::EditRole));
        EXPECT_EQ(child<QLineEdit>("TxtTotNetto")->text(), "50,00");

        // The request type of the first row, from the floating list.
        grid()->setCurrentIndex(model()->index(0, 5));
        auto* rich = child<QComboBox>("ComboRich");
        ASSERT_TRUE(rich->isVisibleTo(&m_window));
        EXPECT_EQ(rich->count(), 3);
        EXPECT_EQ(rich->currentText(), "Ordine") << "an empty type shows the first";
        rich->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt reserves for a choice by
        // the user, so the signal is sent by hand.
        emit rich->activated(1);
        EXPECT_EQ(common::TipoRichiestaCorrente, "Disp. Ordine");
        // The button that links a greige commitment appears with the type "Disp. Ordine".
        EXPECT_TRUE(child<QPushButton>("PulsImpGreggio")->isVisibleTo(&m_window));

        // No commitment of the client: the row is marked unlinked.
        boxes.expectMsgBox(ui::vbOK, "Nessun impegno di greggio");
        click("PulsImpGreggio");
        click("PulsOk");
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 2);
    EXPECT_EQ(archived("SELECT QTA FROM DETT_ORD WHERE CODPRO='TES2'").toDouble(), 5);
    EXPECT_EQ(archived("SELECT RICHIESTA FROM DETT_ORD WHERE CODPRO='TES1'").toString(),
              "Disp. Ordine");
    // -1 is stored as the mark of a disposition without a commitment.
    EXPECT_EQ(archived("SELECT ID_KEY_GREGGIO FROM DETT_ORD WHERE CODPRO='TES1'").toInt(), -1);
    EXPECT_DOUBLE_EQ(archived("SELECT IMPORTO_VAL FROM VENDITE WHERE ID_KEY=5").toDouble(), 50);
    // The write-back also enters both products in the client's history.
    EXPECT_EQ(archived("SELECT COUNT(*) FROM STORCLI WHERE CODCLI='C1'").toInt(), 2);
}

TEST_F(FDettOrdTRigheTest, ACancellationKeepsItsTypeOnARowWhoseProductIsMissing)
{
    storedOrder("Annullamento");
    // The second product is not in the list, so its row is added but cannot be completed.
    m_picks << picker::Risultato{{}, pick("TES1", "4")} << picker::Risultato{{}, pick("NOPE", "1")};
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        child<QTabWidget>("SSTab")->setCurrentIndex(0);
        child<QCheckBox>("ChkListProd")->setChecked(true);
        // Set while the window is open, since a value set before would be gone.
        common::TipoRichiestaCorrente = "Tagli";  // the window empties it when it opens
        click("PulsNewProd");
        EXPECT_EQ(grid()->currentIndex().column(), 5) << "the first row of the document";
        boxes.expectMsgBox(ui::vbOK, "Prodotto inesistente nel listino");
        click("PulsNewProd");
        EXPECT_EQ(grid()->currentIndex().column(), 6);
        ASSERT_EQ(m_pickerCalls.size(), 2);
        EXPECT_TRUE(m_pickerCalls[1].nonCaricare) << "the picker prepares its data once";
        click("PulsOk");
    });
    EXPECT_EQ(boxes.pending(), 0);
    // Completing row 1 gave it the current type, "Tagli". Row 2 was never completed and still has
    // the type it was created with, the kind of the document.
    EXPECT_EQ(archived("SELECT RICHIESTA FROM DETT_ORD WHERE RIGA=1").toString(), "Tagli");
    EXPECT_EQ(archived("SELECT RICHIESTA FROM DETT_ORD WHERE RIGA=2").toString(), "Annullamento");
    EXPECT_TRUE(archived("SELECT CODPRO FROM DETT_ORD WHERE RIGA=2").isNull());
    EXPECT_EQ(archived("SELECT COUNT(*) FROM STORCLI").toInt(), 1)
        << "a row left without product is no history";
}

TEST_F(FDettOrdTRigheTest, EnterAddsAProductAndTheArrowsLeaveTheRequestTypeList)
{
    storedOrder("Ordine");
    m_picks << picker::Risultato{{}, pick("TES1", "3")};
    ordivo::test::ScopedScriptedPrompter boxes;
    // Sends only the key press, straight to the given object, and returns after it has been
    // handled, so the grid can be checked on the next line.
    auto tasto = [](QObject* to, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &press);
    };
    whileOpen([&] {
        child<QTabWidget>("SSTab")->setCurrentIndex(0);
        child<QCheckBox>("ChkListProd")->setChecked(true);
        tasto(&m_window, Qt::Key_Return);
        ASSERT_EQ(model()->rowCount(), 1) << "Enter adds a product";
        EXPECT_EQ(m_pickerCalls.size(), 1);
        auto* rich = child<QComboBox>("ComboRich");
        struct Caso {
            int key;
            int colonna;
        };
        // From the list over column 5, Left goes to column 4, while Right and Return go to column
        // 6.
        for (const Caso& k : {Caso{Qt::Key_Left, 4}, Caso{Qt::Key_Right, 6},
                              Caso{Qt::Key_Return, 6}}) {
            // The key before moved the cell and hid the list, so each pass must return to column 5
            // to bring it back.
            grid()->setCurrentIndex(model()->index(0, 5));
            ASSERT_TRUE(rich->isVisibleTo(&m_window));
            tasto(rich, k.key);
            EXPECT_EQ(grid()->currentIndex().column(), k.colonna) << k.key;
            EXPECT_FALSE(rich->isVisibleTo(&m_window)) << k.key;
        }
        // Return inside the list is used up there. Had it reached the window as well, the picker
        // would have been called again.
        EXPECT_EQ(m_pickerCalls.size(), 1) << "Enter beside the list adds nothing";
        EXPECT_EQ(model()->rowCount(), 1);
        click("PulsOk");
    });
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(FDettOrdTRigheTest, ACommitmentRowIsScheduledAndADeletedOneKeepsItsScheduleOnCancel)
{
    storedOrder("Impegno di greggio");
    m_picks << picker::Risultato{{}, pick("TES1", "1")};
    int aperture = 0;
    // Stands in for showing the schedule window. It runs at each opening, fills in 100 metres and
    // confirms; text that is no number counts as nothing in the total.
    m_window.mostraImpGreg = [&](ImpGreg& w) {
        ++aperture;
        w.TxMetri[0]->setText("100");
        w.TxMetri[2]->setText("lettere");
        w.AggiornaTotaliMetri();
        EXPECT_EQ(w.MTot->text(), "100");
        EXPECT_EQ(w.MScar->text(), "0");
        w.btOk->click();
    };
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        child<QCheckBox>("ChkListProd")->setChecked(true);
        click("PulsNewProd");
        // Picking a product in a commitment opens its schedule at once, without a further click.
        EXPECT_EQ(aperture, 1);
        ASSERT_EQ(model()->rowCount(), 1);
        EXPECT_EQ(model()->index(0, 5).data().toString(), "Impegno di greggio");
        // The picked quantity was 1; the total of the schedule has replaced it.
        EXPECT_EQ(model()->index(0, 8).data().toString(), "100,00");
        // The schedule goes to the archive when its own window is confirmed, before the document's
        // OK. That is why a cancelled document needs care with schedules.
        EXPECT_EQ(archived("SELECT METRO1 FROM IMPGREG WHERE ID_KEY=5").toDouble(), 100);
        emit grid()->doubleClicked(model()->index(0, 1));
        EXPECT_EQ(aperture, 2);
        click("PulsOk");
    });
    EXPECT_EQ(archived("SELECT QTA FROM DETT_ORD WHERE ID_KEY=5").toDouble(), 100);
    // A commitment row carries metres only: the list price of 10 is not kept.
    EXPECT_EQ(archived("SELECT PREZZO_VAL FROM DETT_ORD WHERE ID_KEY=5").toDouble(), 0);

    // Deleted, then the document abandoned: the schedule stays with the stored row.
    boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione prodotto");
    whileOpen([&] {
        click("Cancella");
        EXPECT_EQ(model()->rowCount(), 0);
        // Closing without OK abandons the document, so the deletion of the row stays in the
        // scratch copy.
        m_window.hide();
    });
    EXPECT_EQ(archived("SELECT COUNT(*) FROM IMPGREG WHERE ID_KEY=5").toInt(), 1);
    // Deleted and confirmed: the write-back takes it along.
    boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione prodotto");
    boxes.expectMsgBox(ui::vbYes);  // the empty document goes after asking
    whileOpen([&] {
        click("Cancella");
        click("PulsOk");
    });
    EXPECT_EQ(archived("SELECT COUNT(*) FROM IMPGREG WHERE ID_KEY=5").toInt(), 0);
}

TEST_F(FDettOrdTRigheTest, TheDatePromptAndADoubleClickOutsideCommitments)
{
    storedOrder("Ordine");
    for (int r : {1, 2})
        insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", r}, {"CODPRO", "TES1"}, {"DITTA", "F1"},
                            {"QTA", 1}, {"PREZZO_VAL", 10}, {"CONFEZIONE", 1}});
    // Used in turn: "15" dates every row, "-" then clears the current row only.
    QStringList risposte{"15", "-"};
    QStringList domande;
    m_window.richiestaTesto = [&](const QString& p) {
        domande << p;
        return risposte.takeFirst();
    };
    // The double click below must not reach this hook, since the document is an order and not a
    // commitment.
    m_window.mostraImpGreg = [](ImpGreg&) { ADD_FAILURE() << "no schedule outside commitments"; };
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        grid()->setCurrentIndex(model()->index(1, 10));
        grid()->hooks().buttonClick(10);
        // The second row is chosen again before the second prompt, because "-" acts on the row the
        // grid stands on.
        grid()->setCurrentIndex(model()->index(1, 10));
        grid()->hooks().buttonClick(10);
        emit grid()->doubleClicked(model()->index(0, 1));
        click("PulsOk");
    });
    ASSERT_EQ(domande.size(), 2);
    EXPECT_TRUE(domande[0].startsWith("Inserire la Data Consegna"));
    const QDate quindici(QDate::currentDate().year(), QDate::currentDate().month(), 15);
    // Row 2 was dated and then cleared, while row 1 keeps the 15th of the current month that the
    // first answer gave to both.
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE DATCONS IS NULL").toInt(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT DATCONS FROM DETT_ORD WHERE RIGA=1").toDate(), quindici);
}

TEST_F(FDettOrdTRigheTest, AFulfilledOrderLocksRowsAndConditionsButNotTheIban)
{
    // "C" is the state of a fulfilled order; storedOrder() otherwise writes "A".
    storedOrder("Ordine", "C");
    insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", 1}, {"CODPRO", "TES1"}, {"DITTA", "F1"},
                        {"QTA", 1}, {"CONFEZIONE", 1}});
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        EXPECT_FALSE(child<QPushButton>("PulsNewProd")->isEnabled());
        EXPECT_FALSE(child<QPushButton>("Cancella")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>("txtSpese_0")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>("TxtBanca_5")->isEnabled());
        // The one field checked here that stays open on a fulfilled order. OK still closes the
        // window.
        EXPECT_TRUE(child<QLineEdit>("TxtBanca_6")->isEnabled());
        click("PulsOk");
    });
}

}  // namespace
}  // namespace ordivo::documents
