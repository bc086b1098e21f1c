// The document lists window driven offscreen on a small archive: each kind's opening, the list
// rebuilt for the next kind, a restricted user's notice and coercions, the fully settled period,
// the level and layout interlocks.
#include "statistics/orderreports/FStampaDocumenti.h"

#include "statistics/frame/WindowSteps.h"

#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Controls that repeat by level carry the index inside the object name, so "CmbGrp(1)" is the
// grouping list of the second level. The string must match exactly, parentheses included.
QComboBox* combo(QWidget& w, const char* nome) { return figlio<QComboBox>(w, nome); }
QCheckBox* tick(QWidget& w, const char* nome) { return figlio<QCheckBox>(w, nome); }

// A pick in a drop-down as the user makes it.
void scegli(QComboBox* c, const QString& testo)
{
    const int i = c->findText(testo);
    // A missing caption ends only this helper: ASSERT returns from the function it stands in, and
    // the calling test goes on with the old selection.
    ASSERT_GE(i, 0) << testo.toStdString();
    c->setCurrentIndex(i);
    // setCurrentIndex() does not raise activated(), which Qt keeps for choices made by the user.
    // Without this emit, handlers connected to activated() would not run and the coercions tested
    // below would not be seen. It is sent even when the row was already current, as in a real
    // pick.
    emit c->activated(i);
}

// The captions come back in row order, so comparing the result with a literal list checks order
// and duplicates as well as content.
QStringList voci(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The window works on process-wide state: the login, the textile setting and the main database.
// The fixture saves the first two and puts them back after each test, so a test may change them
// freely before calling apri().
class StampaDocumentiWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Apri() receives nothing but the kind, so the test archive has to be in place here before
        // any window opens.
        common::DbPrincipale = m_db;
        m_login = common::Login;
        m_tessile = settings::ParametriIni.SettoreTessile;
        // These tables are emptied first because the tests compare whole lists, and any row left
        // in them would break the exact comparisons.
        for (const char* t : {"FORNIT", "CLIENTI", "AGENTI", "AGENZIA", "VALUTE"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("VALUTE", {{"VALUTA", "Dollaro"}, {"CONV", 1.1}, {"RIF", false}, {"TIPO", "V"}});
        riga("VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1.0}, {"RIF", true}, {"TIPO", "F"}});
        // F2 goes in before F1, and A2's name sorts before A1's. A list filled in insertion order
        // would therefore fail the opening test, which expects the names sorted.
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta Filati"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa Tessuti"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi Mario"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Bianchi Luca"}});
        riga("AGENZIA", {{"COD", "0001"}, {"RAG", "Agenzia Nord"}});
        // Three clients share two provinces, TO, MI and TO, so a list of distinct, sorted values
        // must read MI, TO.
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Zeta"}, {"PROV", "TO"}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Aurora"}, {"PROV", "MI"}});
        riga("CLIENTI", {{"CODICE", "C3"}, {"RAGSOC", "Borea"}, {"PROV", "TO"}});
    }
    void TearDown() override
    {
        settings::ParametriIni.SettoreTessile = m_tessile;
        common::Login = m_login;
        // The global handle is replaced with an empty one before the base class tears down, so it
        // does not go on referring to this test's archive.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    // Opens the window for the kind, runs act inside it and closes it.
    void apri(const char* tipo, const std::function<void(QWidget&)>& act)
    {
        bool visto = false;
        test::whenOpen("FStampaDocumenti", [&](QWidget& w) {
            visto = true;
            act(w);
            w.close();
        });
        FStampaDocumenti::Apri(QString::fromLatin1(tipo));
        // If the window did not open, none of the checks in act would run and the test would pass
        // without testing anything. This flag turns that case into a failure.
        EXPECT_TRUE(visto);
    }
    common::LoginState m_login;
    bool m_tessile = false;
    // As a member it is already in place when a test opens its window, so a box raised during the
    // opening meets the script too.
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(StampaDocumentiWindow, EachKindOpensWithItsCaptionPeriodsAndControls)
{
    // One row per kind of document. The texts are compared exactly, down to the trailing space in
    // the orders title. fatture tells whether the invoice filters are shown, and ChkDettFatt
    // follows the opposite rule.
    struct Caso {
        const char* tipo;
        const char* titolo;
        const char* intestazione;
        QStringList periodi;
        bool fatture;
    };
    const Caso casi[] = {
        {"O", "Stampa ordini ", "Menu statistiche ordini - Stampa ordini",
         {"Data Ordine", "Data Consegna"}, false},
        {"P", "Stampa offerte", "Menu statistiche offerte - Stampa offerte", {"Data Offerta"},
         false},
        {"F", "Stampa fatture", "Menu statistiche fatture - Stampa fatture",
         {"Data Fattura", "Pag.Provv.Agenzia", "Pag.Provv.Agente", "Saldo ultima scadenza"}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        apri(c.tipo, [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), c.titolo);
            EXPECT_EQ(figlio<QLabel>(w, "Label1")->text(), c.intestazione);
            auto* sel = figlio<common::ctlSelDate>(w, "SelDate");
            // SelDate numbers its periods from 1. Collecting the names up to NumeroPeriodi() makes
            // a missing, extra or misplaced period fail in a single comparison.
            QStringList nomi;
            for (int i = 1; i <= sel->NumeroPeriodi(); ++i)
                nomi << sel->Dati(i).nome;
            EXPECT_EQ(nomi, c.periodi);
            EXPECT_TRUE(sel->Selezionata(1));
            // Offers have a single period, so this loop does no step for them.
            for (int i = 2; i <= sel->NumeroPeriodi(); ++i)
                EXPECT_FALSE(sel->Selezionata(i)) << i;
            // Only level 0 is usable, each list already on its first name.
            const char* livelli[3] = {"Ditta", "Agente", "Agenzia"};
            const char* primi[3] = {"Alfa Tessuti", "Bianchi Luca", "Agenzia Nord"};
            for (int i = 0; i < 3; ++i) {
                const QString n = QStringLiteral("(%1)").arg(i);
                // The temporary string behind qPrintable() lives until the end of the full
                // expression, which is long enough for the lookup. Storing the pointer in a
                // variable first would leave it dangling.
                EXPECT_EQ(combo(w, qPrintable("CmbGrp" + n))->currentText(), livelli[i]);
                EXPECT_EQ(combo(w, qPrintable("CmbGrp" + n))->isEnabled(), i == 0);
                EXPECT_EQ(combo(w, qPrintable("DbCmbFiltro" + n))->currentText(), primi[i]);
                // Level 0 can choose its grouping field at once, but its value list stays disabled
                // too, until ChkSel(0) is ticked.
                EXPECT_FALSE(combo(w, qPrintable("DbCmbFiltro" + n))->isEnabled());
            }
            EXPECT_EQ(voci(combo(w, "DbCmbFiltro(0)")), (QStringList{"Alfa Tessuti", "Beta Filati"}));
            EXPECT_FALSE(tick(w, "ChkGrp(1)")->isEnabled());
            EXPECT_EQ(tick(w, "ChkIntPage")->text(), "Inserisci interruzioni di pagina per ogni ditta");
            EXPECT_EQ(combo(w, "CmbElenca")->currentText(), "Cliente");
            EXPECT_EQ(combo(w, "CmbPeriodo")->currentText(), "Mese");
            // Five rows come before the grouping captions in this list, so row 5 is the first
            // caption of CmbGrp.
            EXPECT_EQ(combo(w, "CmbPeriodo")->itemText(5), "Ditta");
            EXPECT_EQ(combo(w, "CmbOrdivo")->currentText(), "Importi");
            EXPECT_FALSE(combo(w, "CmbPeriodo")->isEnabled());
            EXPECT_FALSE(combo(w, "CmbOrdivo")->isEnabled());
            EXPECT_TRUE(figlio<QRadioButton>(w, "OptTipo(0)")->isChecked());
            EXPECT_EQ(combo(w, "ComboP")->currentText(), "Entrambe");
            EXPECT_TRUE(w.findChild<QAction*>("Stampa")->isEnabled());
            // Every currency, not only the firms' ones.
            EXPECT_EQ(voci(combo(w, "DbCmbVal")), (QStringList{"Dollaro", "Euro"}));
            // The currency marked RIF is preselected, although Dollaro comes first in the list.
            EXPECT_EQ(combo(w, "DbCmbVal")->currentText(), "Euro");
            for (const char* n : {"CmbTipoFatt", "CmbPagProv(0)", "CmbPagProv(1)"})
                EXPECT_EQ(combo(w, n)->isHidden(), !c.fatture) << n;
            EXPECT_EQ(tick(w, "ChkSaldoCompleto")->isHidden(), !c.fatture);
            EXPECT_EQ(tick(w, "ChkDettFatt")->isHidden(), c.fatture);
            if (c.fatture) {
                EXPECT_EQ(combo(w, "CmbTipoFatt")->currentText(), "Tutte");
                EXPECT_EQ(combo(w, "CmbPagProv(1)")->currentText(), "Qualsiasi");
            }
        });
    }
}

TEST_F(StampaDocumentiWindow, OpeningAsInvoicesThenOrdersRebuildsTheGroupingList)
{
    settings::ParametriIni.SettoreTessile = true;
    // The free field gets a different name in each table, so the caption in the list shows which
    // table the window read it from.
    for (const char* t : {"FATTURE", "VENDITE"}) {
        m_db.setProperty(t, "CAMPO_LIBERO_2", {"ATTIVO", db::FieldType::Text, "S"});
        m_db.setProperty(t, "CAMPO_LIBERO_2", {"NOME", db::FieldType::Text, QString("Canale ") + t});
    }
    apri("F", [](QWidget& w) {
        QComboBox* grp = combo(w, "CmbGrp(0)");
        ASSERT_EQ(grp->count(), 20);
        EXPECT_EQ(grp->itemText(19), "Canale FATTURE");
        EXPECT_EQ(combo(w, "CmbElenca")->count(), 20);
        // The same 20 grouping captions after the five leading rows: 5 + 20 = 25.
        EXPECT_EQ(combo(w, "CmbPeriodo")->count(), 25);
        EXPECT_EQ(combo(w, "cmbFiltro")->count(), 20);
    });
    // This second opening follows an invoice one in the same process. Captions kept from it would
    // show as a wrong count or as "Canale FATTURE" among the orders.
    apri("O", [](QWidget& w) {
        const QStringList attese{"Promozione", "Dinamica promozionale", "Canale VENDITE",
                                 "Tipo Ordine", "Richiesta"};
        for (const char* n : {"CmbGrp(2)", "CmbElenca", "cmbFiltro"}) {
            QComboBox* c = combo(w, n);
            ASSERT_EQ(c->count(), 24) << n;
            EXPECT_EQ(voci(c).mid(19), attese) << n;
        }
        // The offset is 24 here and 19 above because of the five leading rows: 19 + 5 = 24.
        EXPECT_EQ(voci(combo(w, "CmbPeriodo")).mid(24), attese);
    });
}

TEST_F(StampaDocumentiWindow, ARestrictedUserIsToldAndLosesTheAgencyChoices)
{
    common::Login.UtenteLimitato = true;
    // The notice comes up while the window opens, so both the login flag and the expected box must
    // be set before apri().
    m_boxes.expectMsgBox(ui::vbOK, "solo i documenti relativi all'agente corrente");
    apri("F", [](QWidget& w) {
        QComboBox* provv = combo(w, "ComboP");
        EXPECT_EQ(provv->currentText(), "Solo Agente");
        // The coercion takes the agency's part out of the choice: "Entrambe" leaves "Solo Agente",
        // and "Solo Agenzia" leaves "Nessuna". The handlers run inside scegli(), so the text read
        // next is already the corrected one.
        scegli(provv, "Entrambe");
        EXPECT_EQ(provv->currentText(), "Solo Agente");
        scegli(provv, "Solo Agenzia");
        EXPECT_EQ(provv->currentText(), "Nessuna");
        // The measure list is disabled in the opening layout, so the summary layout is chosen
        // first.
        figlio<QRadioButton>(w, "OptTipo(1)")->click();
        QComboBox* misura = combo(w, "CmbOrdivo");
        scegli(misura, "Pr.Agenzia");
        EXPECT_EQ(misura->currentText(), "Pr.Agente");
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    // Exactly one box means that the coercions happen silently, with no further notice. ASSERT is
    // needed because the next line reads element 0.
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown()[0].icon(), ui::vbInformation);

    // The same picks without the restriction must stay as made, which ties the coercions to the
    // login flag.
    common::Login.UtenteLimitato = false;
    apri("F", [](QWidget& w) {
        scegli(combo(w, "ComboP"), "Solo Agenzia");
        EXPECT_EQ(combo(w, "ComboP")->currentText(), "Solo Agenzia");
        figlio<QRadioButton>(w, "OptTipo(1)")->click();
        scegli(combo(w, "CmbOrdivo"), "Pr.Agenzia");
        EXPECT_EQ(combo(w, "CmbOrdivo")->currentText(), "Pr.Agenzia");
    });
}

TEST_F(StampaDocumentiWindow, TheLastPaymentPeriodLivesOnlyWhileFullySettledIsTicked)
{
    apri("F", [](QWidget& w) {
        auto* sel = figlio<common::ctlSelDate>(w, "SelDate");
        // Period 4 is "Saldo ultima scadenza". It starts disabled and without dates, since it
        // depends on the fully settled tick.
        EXPECT_FALSE(sel->VoceAttiva(4));
        EXPECT_TRUE(sel->Dati(4).inizio.isEmpty());
        QCheckBox* saldo = tick(w, "ChkSaldoCompleto");
        saldo->click();
        EXPECT_TRUE(sel->VoceAttiva(4));
        sel->setDataIni(4, QDate(2026, 1, 1));
        sel->setDataFine(4, QDate(2026, 6, 30));
        sel->setSelezionata(4, true);
        EXPECT_TRUE(sel->SelPeriodoOk(4));
        // Unticking must clear the selection and both dates, not just disable the entry. Otherwise
        // the old range could still come back or reach the print. Period 1 keeps its own selection
        // throughout.
        saldo->click();
        EXPECT_FALSE(sel->VoceAttiva(4));
        EXPECT_FALSE(sel->Selezionata(4));
        EXPECT_TRUE(sel->Dati(4).inizio.isEmpty());
        EXPECT_TRUE(sel->Dati(4).fine.isEmpty());
        EXPECT_TRUE(sel->Selezionata(1));
    });
}

TEST_F(StampaDocumentiWindow, LevelTicksSwitchTheLevelsBelowAndTheirValues)
{
    apri("O", [](QWidget& w) {
        // The order matters: ChkGrp(1) is disabled until ChkGrp(0) is ticked, and click() does
        // nothing on a disabled button.
        tick(w, "ChkGrp(0)")->click();
        tick(w, "ChkGrp(1)")->click();
        for (const char* n : {"ChkSel(0)", "ChkSel(1)", "ChkSel(2)", "ChkTot(2)"})
            tick(w, n)->click();
        for (const char* n : {"DbCmbFiltro(0)", "DbCmbFiltro(1)", "DbCmbFiltro(2)", "CmbGrp(2)"})
            EXPECT_TRUE(combo(w, n)->isEnabled()) << n;
        // Taking away the value filter of level 0 disables its list alone, and the grouping by
        // that level stays on.
        tick(w, "ChkSel(0)")->click();
        EXPECT_FALSE(combo(w, "DbCmbFiltro(0)")->isEnabled());
        // Closing level 0 cascades: ChkGrp(1) is unticked and disabled, and levels 1 and 2 lose
        // their value ticks and their lists.
        tick(w, "ChkGrp(0)")->click();
        EXPECT_FALSE(tick(w, "ChkGrp(1)")->isChecked());
        EXPECT_FALSE(tick(w, "ChkGrp(1)")->isEnabled());
        for (const char* n : {"ChkSel(1)", "ChkSel(2)"})
            EXPECT_FALSE(tick(w, n)->isChecked()) << n;
        for (const char* n : {"DbCmbFiltro(1)", "DbCmbFiltro(2)", "CmbGrp(1)", "CmbGrp(2)"})
            EXPECT_FALSE(combo(w, n)->isEnabled()) << n;
        // Subtotal ticks behave differently from value ticks: the box is disabled but keeps its
        // tick, so a reader of the tick must not take it as proof that the level is in use.
        EXPECT_TRUE(tick(w, "ChkTot(2)")->isChecked());
        EXPECT_FALSE(tick(w, "ChkTot(2)")->isEnabled());

        // A level's values follow its field, the distinct ones once each.
        scegli(combo(w, "CmbGrp(0)"), "Provincia");
        EXPECT_EQ(voci(combo(w, "DbCmbFiltro(0)")), (QStringList{"MI", "TO"}));
        EXPECT_EQ(tick(w, "ChkIntPage")->text(),
                  "Inserisci interruzioni di pagina per ogni provincia");
        scegli(combo(w, "CmbGrp(0)"), "Stagione");
        // A field with no values must leave the list empty, with no text remaining from the
        // provinces shown before.
        EXPECT_EQ(combo(w, "DbCmbFiltro(0)")->count(), 0);
        EXPECT_EQ(combo(w, "DbCmbFiltro(0)")->currentText(), "");
    });
}

TEST_F(StampaDocumentiWindow, LayoutsSwitchTheSummaryAndCommissionControls)
{
    apri("O", [](QWidget& w) {
        // Ticked beforehand so that the switch of layout has something to clear. Had it been off,
        // the check on it below would prove nothing.
        tick(w, "ChkTot(0)")->click();
        auto* ldescr = figlio<QLabel>(w, "LDescr(0)");
        EXPECT_EQ(ldescr->text(), "Nel dettaglio visualizza ...");
        figlio<QRadioButton>(w, "OptTipo(1)")->click();
        EXPECT_EQ(ldescr->text(), "Riepiloga per ...");
        EXPECT_TRUE(combo(w, "CmbPeriodo")->isEnabled());
        EXPECT_TRUE(combo(w, "CmbOrdivo")->isEnabled());
        EXPECT_FALSE(combo(w, "ComboP")->isEnabled());
        // The commission choice is disabled but keeps its value, so it comes back unchanged with
        // the list layout.
        EXPECT_EQ(combo(w, "ComboP")->currentText(), "Entrambe");
        EXPECT_TRUE(tick(w, "ChkDettFatt")->isHidden());
        EXPECT_FALSE(tick(w, "ChkTot(0)")->isChecked());
        EXPECT_TRUE(tick(w, "ChkTot(0)")->isHidden());

        // The separator lands on the first grouping caption.
        scegli(combo(w, "CmbPeriodo"), "------------------");
        EXPECT_EQ(combo(w, "CmbPeriodo")->currentIndex(), 5);
        EXPECT_EQ(combo(w, "CmbPeriodo")->currentText(), "Ditta");
        QComboBox* valuta = combo(w, "DbCmbVal");
        // Quantities and weight are not amounts, so the currency has no meaning for them and its
        // list is disabled. The commission measure chosen afterwards enables it again.
        for (const char* m : {"Qtà (Cartoni)", "Qtà (Pezzi)", "Peso"}) {
            // The captions contain an accented letter stored as UTF-8, and fromLatin1() would turn
            // it into two wrong characters that findText() could not match.
            scegli(combo(w, "CmbOrdivo"), QString::fromUtf8(m));
            EXPECT_FALSE(valuta->isEnabled()) << m;
        }
        scegli(combo(w, "CmbOrdivo"), "Pr.Agente");
        EXPECT_TRUE(valuta->isEnabled());

        // The list with destinations keeps the previous layout's state.
        figlio<QRadioButton>(w, "OptTipo(2)")->click();
        EXPECT_EQ(ldescr->text(), "Riepiloga per ...");
        EXPECT_TRUE(combo(w, "CmbPeriodo")->isEnabled());
        EXPECT_FALSE(combo(w, "ComboP")->isEnabled());
        figlio<QRadioButton>(w, "OptTipo(0)")->click();
        EXPECT_TRUE(combo(w, "ComboP")->isEnabled());
        EXPECT_FALSE(combo(w, "CmbPeriodo")->isEnabled());
        EXPECT_FALSE(tick(w, "ChkTot(0)")->isHidden());
        EXPECT_FALSE(tick(w, "ChkDettFatt")->isHidden());
    });
}

TEST_F(StampaDocumentiWindow, ThePrintGetsTheControlsAsTheyStand)
{
    // The agent code is set without the restriction flag, so the snapshot must carry the code
    // while UtenteLimitato stays false.
    common::Login.CodAgenteUtente = "A1";
    apri("F", [](QWidget& w) {
        // Level 1 has to be opened first, or the clicks on its ChkSel and ChkTot would be ignored.
        tick(w, "ChkGrp(0)")->click();
        scegli(combo(w, "CmbGrp(1)"), "Cliente");
        tick(w, "ChkSel(1)")->click();
        scegli(combo(w, "DbCmbFiltro(1)"), "Borea");
        tick(w, "ChkTot(1)")->click();
        tick(w, "ChkIntPage")->click();
        scegli(combo(w, "CmbElenca"), "Provincia");
        scegli(combo(w, "ComboP"), "Solo Agenzia");
        scegli(combo(w, "DbCmbVal"), "Dollaro");
        scegli(combo(w, "CmbTipoFatt"), "Note Credito");
        scegli(combo(w, "CmbPagProv(0)"), "Pagate");
        scegli(combo(w, "CmbPagProv(1)"), "Da Pagare");
        // The tick comes before the dates because it is what enables period 4.
        tick(w, "ChkSaldoCompleto")->click();
        auto* sel = figlio<common::ctlSelDate>(w, "SelDate");
        sel->setDataIni(4, QDate(2026, 2, 1));
        sel->setDataFine(4, QDate(2026, 2, 28));
        sel->setSelezionata(4, true);
        // ChkDettFatt is hidden for invoices, yet click() only needs the button to be enabled, so
        // its tick still reaches the snapshot.
        for (const char* n : {"ChkNoNull", "ChkDettFatt", "ChkScCassa"})
            tick(w, n)->click();
        // The layout changes after the other choices on purpose: it unticks the subtotals and
        // disables the commission list, and the snapshot must show the first effect while keeping
        // "Solo Agenzia".
        figlio<QRadioButton>(w, "OptTipo(1)")->click();
        scegli(combo(w, "CmbPeriodo"), "Trimestre");
        // Weight disables the currency list, but the snapshot still reports "Dollaro", the value
        // left in it.
        scegli(combo(w, "CmbOrdivo"), "Peso");

        const SceltaStampaDocumenti s = qobject_cast<FStampaDocumenti*>(&w)->Scelta();
        EXPECT_EQ(s.Tipo, "F");
        EXPECT_EQ(s.ChkGrp[0], true);
        EXPECT_EQ(s.ChkGrp[1], false);
        EXPECT_EQ(s.livelli[0].CmbGrp, 0);
        EXPECT_EQ(s.livelli[0].CmbGrpTesto, "Ditta");
        EXPECT_FALSE(s.livelli[0].ChkSel);
        // The value is reported even with ChkSel off. Here it is just the preselected first name,
        // so whoever uses the snapshot has to look at ChkSel before filtering on it.
        EXPECT_EQ(s.livelli[0].DbCmbFiltro, "Alfa Tessuti");
        EXPECT_EQ(s.livelli[1].CmbGrp, 3);
        EXPECT_TRUE(s.livelli[1].ChkSel);
        EXPECT_EQ(s.livelli[1].DbCmbFiltro, "Borea");
        // The summary layout unticked the subtotals.
        EXPECT_FALSE(s.livelli[1].ChkTot);
        EXPECT_TRUE(s.ChkIntPage);
        EXPECT_EQ(s.OptTipo, 1);
        // List positions count from 0, and the caption travels beside the number. The same caption
        // has another position in CmbPeriodo, where five rows come first.
        EXPECT_EQ(s.CmbElenca, 13);
        EXPECT_EQ(s.CmbElencaTesto, "Provincia");
        EXPECT_EQ(s.CmbPeriodo, 2);
        EXPECT_EQ(s.CmbPeriodoTesto, "Trimestre");
        EXPECT_EQ(s.CmbOrdivo, 5);
        EXPECT_EQ(s.CmbOrdivoTesto, "Peso");
        // The snapshot counts periods from 0 while SelDate counts from 1, so period 4 is
        // periodi[3]. Its dates are text with the day first: 1 February 2026 becomes "01/02/2026".
        ASSERT_EQ(s.periodi.size(), 4);
        EXPECT_TRUE(s.periodi[0].selezionato);
        EXPECT_TRUE(s.periodi[3].selezionato);
        EXPECT_EQ(s.periodi[3].inizio, "01/02/2026");
        EXPECT_EQ(s.periodi[3].fine, "28/02/2026");
        EXPECT_FALSE(s.FiltroAttivo);
        EXPECT_EQ(s.ComboP, "Solo Agenzia");
        EXPECT_EQ(s.DbCmbVal, "Dollaro");
        EXPECT_EQ(s.CmbTipoFatt, 2);
        EXPECT_EQ(s.CmbTipoFattTesto, "Note Credito");
        EXPECT_EQ(s.CmbPagProv[0], 2);
        EXPECT_EQ(s.CmbPagProv[1], 1);
        EXPECT_TRUE(s.ChkSaldoCompleto);
        EXPECT_TRUE(s.ChkNoNull);
        EXPECT_TRUE(s.ChkDettFatt);
        EXPECT_TRUE(s.ChkScCassa);
        EXPECT_FALSE(s.UtenteLimitato);
        EXPECT_EQ(s.CodAgenteUtente, "A1");
    });
}

TEST_F(StampaDocumentiWindow, StampaPrintsTheOrdersAsTheControlsStand)
{
    // QFile::copy() does not overwrite and returns false if the target exists, so the program
    // folder must not already hold this report.
    ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/ordini.rpt"),
                            settings::PathProgramma + "ordini.rpt"));
    // The test leaves the date range as the window opens it, so today must fall inside that range
    // for the rows to be printed.
    const QDate oggi = vb::today();
    int id = 0;
    for (const char* cli : {"C2", "C1"}) {
        // The id is raised once here and reused by the detail rows below: C2 gets 1 and C1 gets 2.
        riga("VENDITE", {{"ID_KEY", ++id}, {"CODCLI", cli}, {"CODAGE", "A1"}, {"DATA", oggi},
                         {"FATTCONV", 1.0}, {"DITTA", "F1"}});
        // Both words start with "O", so the second letter tells them apart. "Ordine" becomes row 1
        // with 80.0 and "Offerta" row 2 with 999.0, a figure found only on offers.
        for (const char* lib3 : {"Ordine", "Offerta"})
            riga("DETT_ORD", {{"ID_KEY", id}, {"RIGA", lib3[1] == 'r' ? 1 : 2}, {"CODCLI", cli},
                              {"DITTA", "F1"}, {"CODPRO", "P1"}, {"DATA", oggi}, {"QTA", 2.0},
                              {"LIB3", lib3}, {"NETTOXSTAT", lib3[1] == 'r' ? 80.0 : 999.0}});
    }
    QString testo;
    apri("O", [&](QWidget& w) {
        // The field is chosen before the value because changing it refills the value list.
        // "Aurora" is client C2 and would not be found among the firms.
        scegli(combo(w, "CmbGrp(0)"), "Cliente");
        tick(w, "ChkSel(0)")->click();
        scegli(combo(w, "DbCmbFiltro(0)"), "Aurora");
        tick(w, "ChkTot(0)")->click();
        QString titolo;
        // The text is copied out to testo so that it can be checked after the window has closed.
        testo = anteprimaStampa(w, m_db, titolo);
        // Printing must hand the window back enabled, ready for another print.
        EXPECT_TRUE(w.isEnabled());
    });
    EXPECT_TRUE(testo.contains("Ordini raggruppati per Cliente")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Aurora")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Totale Cliente")) << testo.toStdString();
    // Only the chosen client's order rows, never the offers.
    EXPECT_FALSE(testo.contains("Zeta")) << testo.toStdString();
    // 999 belongs to the offer rows alone, so finding it would mean that the LIB3 distinction was
    // lost.
    EXPECT_FALSE(testo.contains("999")) << testo.toStdString();
}

}  // namespace
}  // namespace ordivo::statistics
