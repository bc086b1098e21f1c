// The "Gestione Documento" tab offscreen: proposals by firm and state, panels by option,
// one-shot options cleared, and controls of unset hooks disabled.
#include "documents/linetools/TabGestioneDocumento.h"

#include "documents/orders/OrderTestArchive.h"

#include "common/ContatoriDocumenti.h"
#include "common/GestioneDocumentoHooks.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/ProfileFile.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>

namespace ordivo::documents {
namespace {

// Clicks the tab's real options over a test archive and reads the outcome from its panels, its
// boxes and two signals. The tab gets its context, database and ini path through callbacks, so a
// test steers it by changing m_ctx and then clicking an option. The last numbers used are planted
// in SetUp, before a tab is made, and the clock is pinned so that proposed dates are fixed.
class TabGestioneDocumentoTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        // These are the last numbers used, and a proposal is the next one: 0041 gives 0042, A0099
        // gives A0100 with its letter kept, F0009 gives F0010.
        m_db.execute("UPDATE FORNIT SET ULTNUM='0041' WHERE COD='F1'");
        settings::ProfileFile(datiIni()).writeString(common::kUltProgOrdAgenzia, "Num", "A0099");
        settings::ProfileFile(datiIni()).writeString(common::kUltProgFatAgenzia, "Num", "F0009");
    }
    QString datiIni() const { return dataFolder() + "/Dati.INI"; }
    std::unique_ptr<TabGestioneDocumento> make()
    {
        // The callbacks capture the fixture, which therefore has to outlive the tab. The database
        // callback spells out its reference return type because a lambda would otherwise deduce a
        // value.
        auto tab = std::make_unique<TabGestioneDocumento>(
            [this] { return m_ctx; }, [this]() -> db::Database& { return m_db; }, [this] { return datiIni(); });
        // isVisible() is true only when the parents are shown too, so the panel checks need the
        // tab itself on screen.
        tab->show();
        return tab;
    }
    TabGestioneDocumento::Contesto m_ctx{{false, "Offerta", false, "A", "F1"}, false, false};
    vb::PinnedClock m_clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
};

TEST_F(TabGestioneDocumentoTest, ConversionProposalsFollowFirmsAndState)
{
    // tutti says whether number, date and first choice can be used; manuale says whether the
    // second choice comes up ticked. State P proposes no number and leaves only the second choice.
    struct Case { bool multi; const char* stato; const char* numero; bool tutti; bool manuale; };
    const Case cases[] = {
        {false, "A", "0042", true, false},
        {true, "A", "A0100", true, true},
        {false, "P", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        m_ctx.gestione.docMultiDitta = c.multi;
        m_ctx.gestione.stato = c.stato;
        // A new tab for each case, made after the context is set, so that nothing carries over
        // from the case before.
        const auto tab = make();
        tab->OptOperazioni[OpConversione]->click();
        EXPECT_TRUE(tab->OptOperazioni[OpConversione]->isChecked());
        EXPECT_TRUE(tab->PanConvOrd->isVisible());
        EXPECT_TRUE(tab->FrmConvOff->isVisible());
        EXPECT_FALSE(tab->Panfatt->isVisible());
        EXPECT_EQ(tab->TxtNumOffOrd->text(), c.numero);
        EXPECT_EQ(tab->TxtNumOffOrd->isEnabled(), c.tutti);
        EXPECT_EQ(tab->TxtDataOffOrd->isEnabled(), c.tutti);
        EXPECT_EQ(tab->OptOff[0]->isEnabled(), c.tutti);
        EXPECT_EQ(tab->OptOff[1]->isChecked(), c.manuale);
    }
}

TEST_F(TabGestioneDocumentoTest, InvoicingPanelOnlyForOrdersAndProposesOnlyForSeveralFirms)
{
    m_ctx.gestione.tipoDocumento = "Ordine";
    auto tab = make();
    tab->OptOperazioni[OpFatturazione]->click();
    EXPECT_TRUE(tab->Panfatt->isVisible());
    EXPECT_EQ(tab->FattNum->text(), "");
    EXPECT_EQ(tab->FatDate->date(), QDate(2026, 3, 10));
    EXPECT_TRUE(tab->OkFatt->isEnabled());  // an open order may be invoiced
    // The tab stays the same while the context changes under it; the next click on the option is
    // what brings the change in, taking the number from empty to F0010.
    m_ctx.gestione.docMultiDitta = true;
    tab->OptOperazioni[OpFatturazione]->click();
    EXPECT_EQ(tab->FattNum->text(), "F0010");
    m_ctx.gestione.stato = "C";
    tab->OptOperazioni[OpFatturazione]->click();
    EXPECT_FALSE(tab->FattNum->isEnabled());
    EXPECT_FALSE(tab->OkFatt->isEnabled());  // a complete order is not invoiced again

    m_ctx.gestione.tipoDocumento = "Offerta";
    // The panel is still open from the click before, so the refusal has to hide it as well as
    // clear the option.
    tab->OptOperazioni[OpFatturazione]->click();
    EXPECT_FALSE(tab->OptOperazioni[OpFatturazione]->isChecked());
    EXPECT_FALSE(tab->Panfatt->isVisible());
}

TEST_F(TabGestioneDocumentoTest, OneShotOptionsAreClearedAndNothingRunsBeforeTheHeaderIsSaved)
{
    m_ctx.gestione.tipoDocumento = "Ordine";
    const auto tab = make();
    // The spy has to be connected before the first click, since it records only what is emitted
    // afterwards.
    QSignalSpy runs(tab.get(), &TabGestioneDocumento::operazioneRichiesta);
    EXPECT_FALSE(tab->OptOperazioni[OpGeneraBolla]->isEnabled());  // hooks unset
    EXPECT_FALSE(tab->OptOperazioni[OpPromozioni]->isEnabled());
    tab->OptOperazioni[OpStampa]->click();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0][0].toInt(), int(OpStampa));
    // A radio button that stays checked does not toggle when clicked again, so it is cleared to be
    // ready for another run.
    EXPECT_FALSE(tab->OptOperazioni[OpStampa]->isChecked());

    m_ctx.gestione.inserimentoTestata = true;
    tab->OptOperazioni[OpStampa]->click();
    tab->OptOperazioni[OpConversione]->click();
    // Still the one run from before: with the header not yet saved, neither click emits anything.
    EXPECT_EQ(runs.size(), 1);
    EXPECT_FALSE(tab->OptOperazioni[OpConversione]->isChecked());
    EXPECT_FALSE(tab->PanConvOrd->isVisible());
}

TEST_F(TabGestioneDocumentoTest, ViewingALinkedOfferOrOrderIsRefusedUnderThePreventCallFlag)
{
    const auto tab = make();
    QSignalSpy opened(tab.get(), &TabGestioneDocumento::apriDocumentoCollegato);
    // The last value, 77, is the document's key: the list does not have to show it, but the signal
    // carries it when the row is opened.
    tab->MostraOffOrdCollegati({{"0010", QDate(2026, 1, 2), "F1", 77}}, true);
    EXPECT_EQ(tab->LvwOffOrd->topLevelItem(0)->text(1), "02/01/2026");
    tab->PulsVisOffOrd->click();  // nothing selected
    EXPECT_EQ(opened.size(), 0);
    tab->LvwOffOrd->setCurrentItem(tab->LvwOffOrd->topLevelItem(0));
    tab->PulsVisOffOrd->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toInt(), 77);

    m_ctx.impedisciChiamata = true;
    // The answer is scripted before the click because the box appears while the click is being
    // handled.
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, kVisualizzazioneDocumentoAttiva);
    tab->PulsVisOffOrd->click();
    EXPECT_EQ(opened.size(), 1);
}

}  // namespace
}  // namespace ordivo::documents

namespace ordivo::documents {
namespace {

class PreparaStampaTest : public test::OrderArchiveTest {};

// A callback stands in for the print dialog, and the notes are read back from the client's record
// after each answer, -1 included.
TEST_F(PreparaStampaTest, TransportNotesAreStoredEvenWhenThePrintIsCancelled)
{
    insert("LISTINI", {{"ID_INTERNO", "L1"}, {"NUMDEC", 3}});
    struct Case { const char* tipo; bool taglie; std::int16_t answer; const char* doc; };
    for (const Case& c : {Case{"Ordine", true, -1, "O"}, Case{"Offerta", false, 5, "P"}}) {
        SCOPED_TRACE(c.doc);
        QString asked;
        // Starts as the opposite of the expected value, so the check below fails if the callback
        // is never run.
        bool sizes = !c.taglie;
        const OpzioniStampaDocumento o = PreparaStampa(
            m_db, "C1", QString("Scarico in cortile ") + c.doc, "L1", c.tipo, c.taglie,
            [&](const QString& doc, bool taglie, std::int16_t& dec) {
                asked = doc;
                sizes = taglie;
                // The decimals offered to the dialog come from price list L1, stored above with
                // NUMDEC 3.
                EXPECT_EQ(dec, 3);
                dec = 4;  // the dialog may change them
                return c.answer;
            });
        EXPECT_EQ(asked, c.doc);
        EXPECT_EQ(sizes, c.taglie);
        EXPECT_EQ(o.opzioni, c.answer);
        EXPECT_EQ(o.decimali, 4);
        // The text ends in O or P, so the second case cannot pass on what the first one stored.
        EXPECT_EQ(scalar(m_db, "SELECT NOTE_TRASP FROM CLIENTI WHERE CODICE='C1'").toString(),
                  QString("Scarico in cortile ") + c.doc);
    }
}

}  // namespace
}  // namespace ordivo::documents
