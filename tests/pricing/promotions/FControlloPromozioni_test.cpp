// The check reached from the order window offscreen: an order staged in FDettOrd, the button
// "Promozioni", the window "Promozioni Attive" with one entry unticked, the apply confirmed.
#include "pricing/promotions/FControlloPromozioni.h"

#include "documents/orders/FDettOrd.h"
#include "documents/orders/OrderTestArchive.h"

#include "common/ControlloPromozioni.h"
#include "platform/ui/SharedInstance.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace ordivo::pricing {
namespace {

// Runs act once the promotion window is up in its modal loop, polling.
void whenPromoShown(std::function<void(FControlloPromozioni&)> act, int tries = 300)
{
    // The window runs its own modal loop inside the click that opens it, so the poll must be armed
    // before that click; timers still fire in the nested loop. With 300 tries at 10 ms the failure
    // comes after about three seconds. act is copied into the timer because the caller's argument
    // is gone by then.
    QTimer::singleShot(10, [act, tries] {
        // The cast gives null when no modal window is up or when it is of another type, and both
        // simply lead to another try.
        auto* w = qobject_cast<FControlloPromozioni*>(QApplication::activeModalWidget());
        if (w && w->isVisible()) act(*w);
        else if (tries > 0) whenPromoShown(act, tries - 1);
        else ADD_FAILURE() << "the promotion window never showed";
    });
}

// Runs the real order window over a prepared archive, with the promotion check wired in through
// the global hook that the order window calls.
class FControlloPromozioniTest : public documents::test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        // The base class comes first: the statements below already use the archive it sets up.
        OrderArchiveTest::SetUp();
        preparaFinestra();
        // Clears the promotion tables so that PR1 is the one promotion the check can find, which
        // the grid's row count of 1 relies on.
        for (const char* t : {"PROMO_DEFINIZIONI", "PROMO_CLIENTI", "PROMO_PRODOTTI"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        // Client C1, firm F1 and the date of 1 April are what the rules below are matched with:
        // the date falls in PR1's Sell In, 1 March to 30 April.
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ordine"},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"}, {"DEST", 0},
                           {"DATA", QDate(2025, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                           {"LISTINO", "PRINCIPALE"}, {"STATO", "A"}, {"FATTCONV", 1},
                           {"SCPROD", true}});
        // Both rows start at state 0, free for a promotion, with 2 pieces at 10 each.
        for (int riga : {1, 2})
            insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"CODPRO", QString("P%1").arg(riga)},
                                {"DESCR", QString("Prodotto %1").arg(riga)}, {"QTA", 2},
                                {"PREZZO_VAL", 10}, {"PREZZO", 10}, {"CONFEZIONE", 1},
                                {"LIB1", 22}, {"CODCLI", "C1"}, {"DITTA", "F1"}, {"LIB3", "Ordine"},
                                {"NUMORD", "0005"}, {"DATA", QDate(2025, 4, 1)},
                                {"PROMO_FLAG_STATO", 0}});
        insert("PROMO_DEFINIZIONI", {{"CODICE", "PR1"}, {"DESCR", "Primavera"}, {"DINAMICA", "DN"},
                                     {"SI_DATA_INI", QDate(2025, 3, 1)},
                                     {"SI_DATA_FINE", QDate(2025, 4, 30)},
                                     {"FLAG_CUMULA_SCONTI", false},
                                     {"DATARIFPROMO", QDate(2025, 3, 1)}});
        insert("PROMO_CLIENTI", {{"CODICE_PROMO", "PR1"}, {"TIPO_REGOLA", "-"}, {"COD1", "C1"},
                                 {"COD2", ""}});
        // A rule for the whole firm F1, so it reaches both rows. The columns at zero add nothing
        // to the text: the list shows just the two discounts.
        insert("PROMO_PRODOTTI", {{"CODICE_PROMO", "PR1"}, {"TIPO_REGOLA", "D"}, {"COD1", "F1"},
                                  {"COD2", ""}, {"SC1", 10}, {"SC2", 5}, {"SC3", 0},
                                  {"SC_MERCE_BASE", 0}, {"SC_MERCE_OMAGGI", 0},
                                  {"SC_MERCE_PERC", 0}, {"SC_MERCE_PERC_MIN", 0},
                                  {"SC_MERCE_VAL", 0}, {"SC_MERCE_VAL_MIN", 0}, {"P_NETTO", 0},
                                  {"P_NETTO_QTAMIN", 0}});
        // The hook takes the place of the program's own wiring. It captures the fixture, so it
        // must not outlive it; TearDown clears it.
        common::ControlloPromozioni = [this](const QString& cli, qint16 dest, db::Recordset& r) {
            return ui::SharedInstance<FControlloPromozioni>::get(&m_db).Controlla(cli, dest, r);
        };
        m_window = std::make_unique<documents::FDettOrd>(&m_db);
    }
    // The order window goes first because it can still call the hook, then the shared promotion
    // window, which was given the archive, then the hook itself. The base class closes down last,
    // when nothing refers to its data any more.
    void TearDown() override
    {
        m_window.reset();
        ui::SharedInstance<FControlloPromozioni>::unload();
        common::ControlloPromozioni = nullptr;
        OrderArchiveTest::TearDown();
    }
    void whileOpen(const std::function<void()>& act)
    {
        // Queued before Apri, so it runs once the order window's loop is turning. An ASSERT that
        // fails inside act leaves only that lambda, so the check after it still runs and hides the
        // window; otherwise the test could wait in the loop for good.
        QTimer::singleShot(0, m_window.get(), [&] {
            act();
            if (m_window->isVisible()) {
                ADD_FAILURE() << "the order window is still open";
                m_window->hide();
            }
        });
        // 5 is the ID_KEY of the order stored in SetUp.
        m_window->Apri("", 5, "", 0, "", "", "Ordine", false, "", false);
    }
    template <class W> W* child(const char* name) { return m_window->findChild<W*>(name); }
    // Reads the working copy of the rows, which the window edits while it is open. The column name
    // goes into the SQL text, so it must be a real column; the row number is bound.
    QVariant staged(int riga, const QString& field)
    {
        return scalar(m_scratch, "SELECT " + field + " FROM DETT_ORD WHERE RIGA=?", {riga});
    }
    // Reads the stored order, where a change is expected only after PulsOk.
    QVariant archived(int riga, const QString& field)
    {
        return scalar(m_db, "SELECT " + field + " FROM DETT_ORD WHERE ID_KEY=5 AND RIGA=?", {riga});
    }

    std::unique_ptr<documents::FDettOrd> m_window;
};

TEST_F(FControlloPromozioniTest, ThePromotionChosenInTheOrderReachesItsRowsAndTheArchive)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Applicare la promozione in base alle selezioni effettuate ?");
    int shows = 0;
    whileOpen([&] {
        auto* puls = child<QPushButton>("PulsPromo_0");
        ASSERT_TRUE(puls);
        ASSERT_TRUE(puls->isEnabled());
        // Armed before the click below, which does not return until the promotion window has
        // closed.
        whenPromoShown([&](FControlloPromozioni& w) {
            ++shows;
            EXPECT_EQ(w.windowTitle(), "Promozioni Attive");
            EXPECT_EQ(w.findChild<QLabel*>("LDato_0")->text(), "Cliente Uno");
            EXPECT_EQ(w.findChild<QLabel*>("LDato_1")->text(), "Predefinita");
            EXPECT_TRUE(w.findChild<QCheckBox*>("ChkFlagPromo")->isChecked());
            auto* grid = w.findChild<QTableWidget*>("DbGPromo");
            EXPECT_EQ(grid->rowCount(), 1);
            EXPECT_EQ(grid->item(0, 2)->text(), "01-mar-2025 30-apr-2025");
            auto* list = w.findChild<QTreeWidget*>("LvwProd");
            ASSERT_EQ(list->topLevelItemCount(), 2);
            EXPECT_EQ(list->topLevelItem(0)->text(2), "Sconto 10,00% 5,00% ");
            EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
            // Row 2 is unticked before the apply. It does not stay at 0: it is written as 128,
            // without a promotion code, while row 1 gets state 1 and PR1.
            list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            w.findChild<QPushButton*>("Puls_1")->click();
        });
        puls->click();
        // The promotion is in the working rows as soon as the click returns, before the order is
        // saved. Its two discounts are kept as the chain "10+5", the second one taken on what the
        // first leaves: 20, then 18, then 17.1.
        EXPECT_EQ(staged(1, "SCONTOTESTO").toString(), "10+5");
        EXPECT_EQ(staged(1, "PROMO_FLAG_STATO").toInt(), 1);
        EXPECT_EQ(staged(1, "PROMO_ID").toString(), "PR1");
        EXPECT_EQ(staged(1, "NOTE").toString(), "Promozione: Primavera");
        EXPECT_EQ(staged(2, "PROMO_FLAG_STATO").toInt(), 128);
        EXPECT_EQ(staged(2, "PROMO_ID").toString(), "");
        // The recount took the new chain: 2 x 10 less 10% and 5%.
        EXPECT_NEAR(staged(1, "IMPORTO_VAL").toDouble(), 17.1, 1e-6);
        child<QPushButton>("PulsOk")->click();
    });
    // One show although there are two rows, since the apply left neither of them at state 0. The
    // count also fails the test if the lambda with the checks did not run.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(archived(1, "SCONTOTESTO").toString(), "10+5");
    EXPECT_EQ(archived(1, "PROMO_DINAMICA").toString(), "DN");
    EXPECT_EQ(archived(2, "PROMO_FLAG_STATO").toInt(), 128);
}

TEST_F(FControlloPromozioniTest, ClosingOnTwoFreeRowsShowsTwiceAndWritesNothing)
{
    // Turns the firm rule into one for article P1 and adds one for P2, so each row is reached by a
    // rule of its own. The columns not named in the INSERT stay Null.
    m_db.execute("UPDATE PROMO_PRODOTTI SET TIPO_REGOLA='-', COD2='P1'");
    m_db.execute("INSERT INTO PROMO_PRODOTTI (CODICE_PROMO, TIPO_REGOLA, COD1, COD2, SC1) "
                 "VALUES ('PR1', '-', 'F1', 'P2', 3)");
    ordivo::test::ScopedScriptedPrompter boxes;
    int shows = 0;
    // A named std::function, because the lambda has to pass itself on for the second show. It is
    // captured by reference and must live until whileOpen returns.
    std::function<void(FControlloPromozioni&)> chiudi = [&](FControlloPromozioni& w) {
        ++shows;
        if (shows == 1) {
            auto* leg = w.findChild<QPushButton*>("PulsLeg");
            // The legend is visible only while its button is held down, so the two signals are
            // sent separately with the checks in between; click() would send both at once.
            emit leg->pressed();
            auto* legenda = w.findChild<QTreeWidget*>("LvwLeg");
            EXPECT_TRUE(legenda->isVisible());
            ASSERT_EQ(legenda->topLevelItemCount(), 4);
            EXPECT_EQ(legenda->topLevelItem(3)->text(0), "Manca la data di consegna");
            emit leg->released();
            EXPECT_FALSE(legenda->isVisible());
            // Armed before this window closes: the scan goes on to row 2 and opens the window
            // again, still within the same click in the order window.
            whenPromoShown(chiudi);
        }
        w.findChild<QPushButton*>("Puls_0")->click();
    };
    whileOpen([&] {
        whenPromoShown(chiudi);
        child<QPushButton>("PulsPromo_0")->click();
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(shows, 2);
    // Closing without applying leaves the rows free, even though the order itself was saved. State
    // 0 here, unlike 128, means the promotion can be offered again.
    EXPECT_EQ(archived(1, "PROMO_FLAG_STATO").toInt(), 0);
    EXPECT_TRUE(archived(1, "PROMO_ID").isNull());
    EXPECT_TRUE(archived(1, "NOTE").isNull());
}

TEST_F(FControlloPromozioniTest, NothingToOfferIsToldByTheOrderWindow)
{
    // Without client rules PR1 is no candidate for C1, so the check answers false and the message
    // comes from the order window. No poll is armed, since the promotion window is not expected.
    m_db.execute("DELETE * FROM PROMO_CLIENTI");
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "ne è già stata applicata una.");
    whileOpen([&] {
        child<QPushButton>("PulsPromo_0")->click();
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::pricing
