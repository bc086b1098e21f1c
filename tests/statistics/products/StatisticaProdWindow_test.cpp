// The product statistics window driven offscreen on a small archive: each kind's opening, the
// level ticks, the value lists, the firm-limited product search, the detail levels and the
// column choices kept between openings.
#include "statistics/products/FStatisticaProd.h"

#include "statistics/frame/WindowSteps.h"

#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/UserStore.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Finds a child control by object name through figlio. Indexed controls carry the index in the
// name itself, as in "CmbGrp(0)" and "CmbGrp(1)", and callers dereference the result at once, so
// name and type must both match.
QComboBox* combo(QWidget& w, const char* nome) { return figlio<QComboBox>(w, nome); }
QCheckBox* tick(QWidget& w, const char* nome) { return figlio<QCheckBox>(w, nome); }

// A pick in a drop-down as the user makes it.
void scegli(QComboBox* c, int i)
{
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is raised by hand. The index is set first so that a slot reading currentIndex sees the new
    // row.
    c->setCurrentIndex(i);
    emit c->activated(i);
}

QStringList voci(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Fixture for the window tests. SetUp publishes the archive through the global handle and fills a
// few tables, apri opens the window and runs a test's steps inside it, and TearDown puts the
// globals back. Rows go in out of alphabetical order, so a list in name order shows real sorting.
class StatisticaProdWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Apri receives only the kind, so the archive reaches the window through this global.
        common::DbPrincipale = m_db;
        // Kept because the restricted-user test changes the global login; TearDown restores it.
        m_login = common::Login;
        // Column choices outlive a window in the user's settings. Without this, a choice saved by
        // one test would replace the defaults 1 and 2 that another expects.
        store().removeSection(kSezioneStatistiche);
        // The tables are emptied so that list contents and counts depend on the rows below alone.
        // STAGIONI gets none, which the empty season list relies on.
        for (const char* t : {"FORNIT", "CLIENTI", "PRODOTTI", "VALUTE", "STAGIONI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1.0}, {"RIF", true}, {"TIPO", "F"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta Filati"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa Tessuti"}});
        // The apostrophe in the code would break a query that put it between quotes without
        // doubling it.
        riga("FORNIT", {{"COD", "G'1"}, {"RAGSOC", "Gamma"}});
        for (const char* c : {"Zeta", "Aurora", "Borea"})
            riga("CLIENTI", {{"CODICE", QString("C") + c}, {"RAGSOC", c}});
        // F1 has two products, F2 and G'1 one each, so the products listed tell which firm limits
        // the search.
        riga("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Seta"}});
        riga("PRODOTTI", {{"CODICE", "P2"}, {"FORNITORE", "F1"}, {"DESCR", "Lana"}});
        riga("PRODOTTI", {{"CODICE", "P3"}, {"FORNITORE", "F2"}, {"DESCR", "Cotone"}});
        riga("PRODOTTI", {{"CODICE", "P4"}, {"FORNITORE", "G'1"}, {"DESCR", "Lino"}});
    }
    void TearDown() override
    {
        common::Login = m_login;
        // An empty handle replaces the global one before the base class tears down, so the global
        // does not hold the archive past the test.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    static settings::UserStore store() { return settings::UserStore::forCurrentUser(); }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    // Opens the window for the kind, runs act inside it and closes it.
    void apri(const char* tipo, const std::function<void(QWidget&)>& act)
    {
        // Without this flag a window that never opened would skip the checks in act and the test
        // would pass.
        bool visto = false;
        // Registered before Apri because the steps run while the window is open. The lambda
        // captures locals by reference and visto is read straight after Apri, so it must have run
        // by then.
        test::whenOpen("FStatisticaProd", [&](QWidget& w) {
            visto = true;
            act(w);
            // A failed ASSERT inside act returns from act alone, so the window is still closed
            // here. Closing is also what saves the column choices.
            w.close();
        });
        FStatisticaProd::Apri(QString::fromLatin1(tipo));
        EXPECT_TRUE(visto);
    }
    common::LoginState m_login;
    test::ScopedScriptedPrompter m_boxes;
};

// Runs the same checks for orders, offers and invoices against a table of expected values, with no
// saved settings, so what is seen are the defaults.
TEST_F(StatisticaProdWindow, EachKindOpensWithItsPeriodsColumnsTitleAndColour)
{
    struct Caso {
        const char* tipo;
        QStringList periodi;
        int colonne;
        const char* ultima;
        const char* titolo;
        QColor sfondo;
        int gruppi;
    };
    const Caso casi[] = {
        {"O", {"Data Ordine", "Data Consegna", "Data Conferma"}, 7, "Diff. ord.-cons.",
         "Ordinato con dettaglio prodotti", QColor(128, 255, 128), 20},
        {"P", {"Data Offerta"}, 5, "Q.Ord", "Offerto con dettaglio prodotti",
         QColor(255, 128, 128), 20},
        {"F", {"Data Fattura", "Pag.Provv.Agenzia"}, 4, "Pr.Agente",
         "Fatturato con dettaglio prodotti", QColor(128, 128, 255), 18},
    };
    for (const Caso& c : casi) {
        apri(c.tipo, [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), c.titolo);
            EXPECT_EQ(w.palette().color(QPalette::Window), c.sfondo);
            auto* sel = figlio<common::ctlSelDate>(w, "SelDate");
            QStringList nomi;
            // Periods are numbered from 1, unlike the drop-down rows: kind "O" has periods 1 to 3.
            // None may be ticked at opening.
            for (int i = 1; i <= sel->NumeroPeriodi(); ++i) {
                nomi << sel->Dati(i).nome;
                EXPECT_FALSE(sel->Selezionata(i));
            }
            EXPECT_EQ(nomi, c.periodi) << c.tipo;
            QComboBox* col = combo(w, "cmbCampiPers(0)");
            EXPECT_EQ(col->count(), c.colonne);
            // The last caption sits at count minus one: for "O", 7 columns put "Diff. ord.-cons."
            // at index 6.
            EXPECT_EQ(col->itemText(c.colonne - 1), c.ultima);
            EXPECT_EQ(col->currentIndex(), 1);
            EXPECT_EQ(combo(w, "cmbCampiPers(1)")->currentIndex(), 2);
            EXPECT_EQ(combo(w, "CmbGrp(0)")->count(), c.gruppi);
            EXPECT_EQ(combo(w, "CmbGrp(2)")->currentText(), "Agenzia");
            EXPECT_EQ(combo(w, "cmbRiep")->currentText(), "Cliente");
            // The filter offers the categories only.
            EXPECT_EQ(combo(w, "cmbFiltro")->count(), 15);
            EXPECT_EQ(combo(w, "DbCmbVal")->currentText(), "Euro");
            EXPECT_TRUE(w.findChild<QAction*>("Stampa")->isEnabled());
            // F2 was inserted before F1, so "Alfa Tessuti" in first place shows that firms are
            // listed by name.
            EXPECT_EQ(combo(w, "DbCmbFiltro(0)")->currentText(), "Alfa Tessuti");
            EXPECT_EQ(tick(w, "ChkIntPage")->text(),
                      "Inserisci interruzioni di pagina per ogni ditta");
        });
    }
}

// Checks the chain between the levels: ChkGrp(0) unlocks the controls with index 1 and ChkGrp(1)
// those with index 2, so clearing the first must undo both.
TEST_F(StatisticaProdWindow, UntickingTheSecondLevelSwitchesTheThirdOffKeepingSubtotals)
{
    apri("O", [](QWidget& w) {
        EXPECT_FALSE(tick(w, "ChkGrp(1)")->isEnabled());
        EXPECT_FALSE(combo(w, "CmbGrp(1)")->isEnabled());
        EXPECT_FALSE(combo(w, "DbCmbFiltro(0)")->isEnabled());
        // The order matters: click() does nothing on a disabled button, and ChkGrp(1) stays
        // disabled until ChkGrp(0) is ticked.
        tick(w, "ChkGrp(0)")->click();
        tick(w, "ChkGrp(1)")->click();
        for (const char* n : {"ChkSel(1)", "ChkSel(2)", "ChkTot(2)"})
            tick(w, n)->click();
        EXPECT_TRUE(combo(w, "DbCmbFiltro(2)")->isEnabled());
        EXPECT_TRUE(combo(w, "CmbGrp(2)")->isEnabled());
        tick(w, "ChkGrp(0)")->click();
        EXPECT_FALSE(tick(w, "ChkGrp(1)")->isChecked());
        EXPECT_FALSE(tick(w, "ChkGrp(1)")->isEnabled());
        for (const char* n : {"ChkSel(1)", "ChkSel(2)"})
            EXPECT_FALSE(tick(w, n)->isChecked()) << n;
        for (const char* n : {"DbCmbFiltro(1)", "DbCmbFiltro(2)", "CmbGrp(1)", "CmbGrp(2)"})
            EXPECT_FALSE(combo(w, n)->isEnabled()) << n;
        // The subtotal differs from the selection ticks: it is disabled but keeps its tick.
        EXPECT_TRUE(tick(w, "ChkTot(2)")->isChecked());
        EXPECT_FALSE(tick(w, "ChkTot(2)")->isEnabled());
    });
}

TEST_F(StatisticaProdWindow, ValueListsFollowTheGroupingField)
{
    apri("O", [&](QWidget& w) {
        // Entry 3 groups by client, so the page-break caption and the value list both change.
        // "Aurora" comes first although "Zeta" was inserted first.
        scegli(combo(w, "CmbGrp(0)"), 3);
        EXPECT_EQ(tick(w, "ChkIntPage")->text(),
                  "Inserisci interruzioni di pagina per ogni cliente");
        EXPECT_EQ(combo(w, "DbCmbFiltro(0)")->currentText(), "Aurora");
        // A season list with no seasons is empty.
        scegli(combo(w, "CmbGrp(1)"), 13);
        EXPECT_EQ(combo(w, "DbCmbFiltro(1)")->currentText(), "");
        // The current text is empty both for a blank row and for no row at all; the count tells
        // them apart.
        EXPECT_EQ(combo(w, "DbCmbFiltro(1)")->count(), 0);
    });
}

// Follows the product search through firm picks, then the code range: first filled by a product
// pick, then typed by hand.
TEST_F(StatisticaProdWindow, AFirmPickedLimitsTheProductSearchAndAPickFillsTheRange)
{
    apri("O", [&](QWidget& w) {
        QComboBox* prodotti = combo(w, "DBCombo1");
        // ChkSel(0) is still unticked, so the firm shown in the list limits nothing and all four
        // products appear by description.
        EXPECT_EQ(voci(prodotti), (QStringList{"Cotone", "Lana", "Lino", "Seta"}));
        tick(w, "ChkSel(0)")->click();  // on "Alfa Tessuti", the first firm by name
        EXPECT_EQ(voci(prodotti), (QStringList{"Lana", "Seta"}));
        QComboBox* ditte = combo(w, "DbCmbFiltro(0)");
        // Fatal on purpose: the picks below go by position and would mean other firms if the list
        // differed.
        ASSERT_EQ(voci(ditte), (QStringList{"Alfa Tessuti", "Beta Filati", "Gamma"}));
        scegli(ditte, 2);  // a firm code with an apostrophe
        EXPECT_EQ(voci(prodotti), (QStringList{"Lino"}));
        scegli(ditte, 1);
        EXPECT_EQ(voci(prodotti), (QStringList{"Cotone"}));
        // Another grouping field leaves the list as it was.
        scegli(combo(w, "CmbGrp(0)"), 3);
        // The list now holds clients, so this picks a client and not a firm. The product search
        // must keep the limit set by "Beta Filati".
        scegli(combo(w, "DbCmbFiltro(0)"), 1);
        EXPECT_EQ(voci(prodotti), (QStringList{"Cotone"}));

        tick(w, "ChkIntCod")->click();
        figlio<QPushButton>(w, "btCercaProd")->click();
        // isHidden reads the widget's own state, whereas isVisible also depends on its parents
        // being shown.
        EXPECT_FALSE(figlio<QWidget>(w, "FrCercaProd")->isHidden());
        // The single row left is "Cotone", product P3. A pick writes the code, not the
        // description, into both bounds.
        scegli(prodotti, 0);
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtIntCod(0)")->text(), "P3");
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtIntCod(1)")->text(), "P3");
        figlio<QPushButton>(w, "btOkProd")->click();
        EXPECT_TRUE(figlio<QWidget>(w, "FrCercaProd")->isHidden());

        QLineEdit* da = figlio<QLineEdit>(w, "TxtIntCod(0)");
        QLineEdit* a = figlio<QLineEdit>(w, "TxtIntCod(1)");
        // The lower bound is copied into the upper, but not the reverse: "A1" replaces P3 in both,
        // then "Z9" changes the upper alone.
        da->setText("A1");
        EXPECT_EQ(a->text(), "A1");
        a->setText("Z9");
        EXPECT_EQ(da->text(), "A1");
    });
}

// Walks the invoice window through levels 0, 1, 2, 1 and 0, checking which controls each shows and
// that a tick does not survive the trip.
TEST_F(StatisticaProdWindow, DetailLevelsSwitchTheirControls)
{
    apri("F", [](QWidget& w) {
        QComboBox* liv = combo(w, "CmbLivDett");
        EXPECT_EQ(liv->itemText(2), "Dettaglio Fatture");
        EXPECT_TRUE(combo(w, "cmbRiep")->isHidden());
        EXPECT_TRUE(tick(w, "ChkRiep")->isHidden());
        EXPECT_FALSE(combo(w, "Combo1")->isHidden());
        EXPECT_EQ(combo(w, "Combo1")->currentText(), QString::fromUtf8("Quantità"));
        scegli(liv, 1);
        EXPECT_FALSE(combo(w, "cmbRiep")->isHidden());
        EXPECT_EQ(combo(w, "cmbRiep")->currentText(), "Cliente");
        EXPECT_FALSE(tick(w, "ChkDettPro")->isHidden());
        EXPECT_FALSE(tick(w, "ChkRiep")->isHidden());
        EXPECT_TRUE(combo(w, "Combo1")->isHidden());
        // Ticked so that the return to level 1 can show it was cleared by passing through level 2,
        // where the control is hidden.
        tick(w, "ChkDettPro")->click();
        scegli(liv, 2);
        EXPECT_TRUE(tick(w, "ChkDettPro")->isHidden());
        EXPECT_FALSE(tick(w, "ChkRiep")->isHidden());
        scegli(liv, 1);
        EXPECT_FALSE(tick(w, "ChkDettPro")->isChecked());
        scegli(liv, 0);
        EXPECT_FALSE(combo(w, "Combo1")->isHidden());
    });
}

// Opens the window three times on the same settings: to save, to read back, and to read with a
// kind that has fewer columns.
TEST_F(StatisticaProdWindow, ColumnChoicesAreSavedAtCloseAndReadBackByAnyKind)
{
    apri("O", [](QWidget& w) {
        tick(w, "ChkCampi")->click();
        EXPECT_FALSE(figlio<QWidget>(w, "FrmCampi")->isHidden());
        scegli(combo(w, "cmbCampiPers(0)"), 6);
        scegli(combo(w, "cmbCampiPers(1)"), 3);
    });
    // The values are written when apri closes the window, and are stored as text.
    EXPECT_EQ(store().value(kSezioneStatistiche, kChiaveCampo1), "6");
    EXPECT_EQ(store().value(kSezioneStatistiche, kChiaveCampo2), "3");
    apri("O", [](QWidget& w) {
        EXPECT_EQ(combo(w, "cmbCampiPers(0)")->currentIndex(), 6);
        EXPECT_EQ(combo(w, "cmbCampiPers(1)")->currentIndex(), 3);
        // The panel was open at the last close; its state is not kept with the choices.
        EXPECT_TRUE(figlio<QWidget>(w, "FrmCampi")->isHidden());
    });
    // Invoices have four columns: the saved 6 falls back to the first column's default.
    apri("F", [](QWidget& w) {
        EXPECT_EQ(combo(w, "cmbCampiPers(0)")->currentIndex(), 1);
        // With four columns the highest index is 3, so the saved second choice is still in range
        // and stays.
        EXPECT_EQ(combo(w, "cmbCampiPers(1)")->currentIndex(), 3);
    });
    // Closing writes back what was shown, so the fallback 1 replaces the saved 6 for every kind.
    EXPECT_EQ(store().value(kSezioneStatistiche, kChiaveCampo1), "1");
}

// Covers the two ways a restricted user could end up on entry 2 of the columns: a saved setting
// and a pick.
TEST_F(StatisticaProdWindow, ARestrictedUserIsToldAndNeverKeepsTheAgencyCommission)
{
    common::Login.UtenteLimitato = true;
    store().save(kSezioneStatistiche, kChiaveCampo2, "2");
    // The message appears during opening, so the expected box is scripted before Apri is called.
    m_boxes.expectMsgBox(ui::vbOK, "solo i documenti relativi all'agente corrente");
    apri("P", [](QWidget& w) {
        QComboBox* seconda = combo(w, "cmbCampiPers(1)");
        // The saved 2 must already read "Pr.Agente" when the window opens, before any pick.
        EXPECT_EQ(seconda->currentText(), "Pr.Agente");
        QComboBox* prima = combo(w, "cmbCampiPers(0)");
        scegli(prima, 2);
        // A pick of entry 2 lands on entry 3, and that is the value saved at close.
        EXPECT_EQ(prima->currentIndex(), 3);
    });
    EXPECT_EQ(store().value(kSezioneStatistiche, kChiaveCampo1), "3");
}

}  // namespace
}  // namespace ordivo::statistics
