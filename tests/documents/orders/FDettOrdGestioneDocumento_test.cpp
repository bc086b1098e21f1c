// The order window's "Gestione Documento" tab offscreen: printing the order and opening a linked
// document, boxes answered by a scripted prompter.
#include "documents/orders/FDettOrd.h"

#include "documents/linetools/FSOrdFat.h"
#include "reports/FpreviewReport.h"
#include "reports/FpreviewReportLogic.h"

#include "OrderTestArchive.h"

#include "common/ControlloPromozioni.h"
#include "common/GestioneDocumentoHooks.h"
#include "common/ProgramState.h"
#include "documents/linetools/GestioneDocumentoLogic.h"
#include "platform/settings/ProgramFolders.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace ordivo::documents {
namespace {

// Runs act once w shows, polling, so that it works whichever modal loop w opens in.
void whenShown(QWidget& w, std::function<void()> act)
{
    // The timer fires once, so each miss arms a new one 10 ms later. act is copied into every
    // timer because the caller has returned by then, while w is held by reference and must outlive
    // the polling. There is no time limit: if w never shows, the polling goes on for as long as an
    // event loop runs.
    QTimer::singleShot(10, [&w, act] {
        if (w.isVisible()) act();
        else whenShown(w, act);
    });
}

// Each test opens one document through whileOpen, works the tab's options by widget name and
// closes with "PulsOk"; the checks on the archive follow once Apri has returned. Offer 3 is closed
// and is the origin of order 5, whose two rows point to it through ID_OFF. Tests that need another
// history or an open offer add their own documents.
class FDettOrdGestioneDocumentoTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        preparaFinestra();
        insert("VENDITE", {{"ID_KEY", 3}, {"NUMORD", "0003"}, {"TIPODEP", "Offerta"},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                           {"DATA", QDate(2025, 3, 1)}, {"LISTINO", "PRINCIPALE"}, {"STATO", "C"},
                           {"FATTCONV", 1}});
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ordine"},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                           {"DATA", QDate(2025, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                           {"LISTINO", "PRINCIPALE"}, {"STATO", "A"}, {"FATTCONV", 1}});
        insert("DETT_ORD", {{"ID_KEY", 3}, {"RIGA", 1}, {"CODPRO", "P1"}, {"QTA", 2},
                            {"PREZZO_VAL", 10}, {"CONFEZIONE", 1}, {"LIB1", 22}});
        for (int riga : {1, 2})
            insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"CODPRO", QString("P%1").arg(riga)},
                                {"QTA", 2}, {"PREZZO_VAL", 10}, {"CONFEZIONE", 1}, {"LIB1", 22},
                                {"ID_OFF", 3}, {"CODCLI", "C1"}, {"DITTA", "F1"}, {"LIB3", "O"},
                                {"NUMORD", "0005"}, {"DATA", QDate(2025, 4, 1)}});
    }
    // impedisci is the caller's ban on opening further documents. The type passed to Apri stays
    // "Ordine" even when id names an offer, as 3 and 6 do, so the window has to take the real type
    // from the archive.
    void whileOpen(bool impedisci, const std::function<void()>& act, qint32 id = 5)
    {
        QTimer::singleShot(0, &m_window, [&] {
            act();
            if (m_window.isVisible()) m_window.hide();
        });
        m_window.Apri("", id, "", 0, "", "", "Ordine", impedisci, "", false);
    }
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    QVariant archived(const QString& sql) { return scalar(m_db, sql); }

    FDettOrd m_window{&m_db};
};

// "Stampa" stores the transport notes whatever the answer, asks the print options and, unless
// cancelled, shows the order's preview with the order's layout and title.
TEST_F(FDettOrdGestioneDocumentoTest, StampaAsksThePrintOptionsAndShowsThePreview)
{
    common::DbPrincipale = m_db;  // the report window reads the main archive
    // A guard and not a last statement, because a failed ASSERT in this test returns early and the
    // global would keep its handle on the test's archive.
    const auto rilascia = qScopeGuard([] { common::DbPrincipale = db::Database(); });
    // QFile::copy does not overwrite, so the program folder must not hold these layouts yet. The
    // file name is appended directly, so PathProgramma has to end with a separator.
    for (const char* rpt : {"staord.rpt", "StaorTc1.rpt"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/") + rpt,
                                settings::PathProgramma + rpt));
    struct Caso {
        int pulsante;  // of the print options: 0 Ok, 1 Annulla
        int anteprime;
    };
    // The cancelled case comes first. Both cases use the same two shared window instances, so the
    // second also shows that they work again after a cancel.
    for (const Caso c : {Caso{1, 0}, Caso{0, 1}}) {
        SCOPED_TRACE(c.pulsante);
        ordivo::test::ScopedScriptedPrompter boxes;
        int anteprime = 0;
        QString titolo;
        auto& opzioni = FSOrdFat::instance();
        auto& anteprima = reports::FpreviewReport::instance();
        whileOpen(false, [&] {
            // The text carries the button number, "Citofonare 1" and then "Citofonare 0", so the
            // second case cannot pass on the note stored by the first.
            child<QPlainTextEdit>("Text1")->setPlainText(QString("Citofonare %1").arg(c.pulsante));
            // Armed before the option is clicked, because the print options open from within that
            // click and hold it until they are answered.
            whenShown(opzioni, [&] {
                opzioni.findChild<QCheckBox*>("ChkOpz_0")->setChecked(true);
                opzioni.findChild<QPushButton*>(QString("Puls_%1").arg(c.pulsante))->click();
            });
            // Armed only when a preview is due. A poll left waiting by the cancelled case would
            // still be running in the next one and would write to locals that no longer exist.
            if (c.anteprime > 0)
                whenShown(anteprima, [&] {
                    ++anteprime;
                    titolo = reports::FpreviewReport::state().TitoloReport;
                    anteprima.findChild<QPushButton*>("Puls")->click();
                });
            child<QRadioButton>("OptOperazioni_4")->click();
            // The option works as a command and unchecks itself, which lets the same button be
            // clicked again.
            EXPECT_FALSE(child<QRadioButton>("OptOperazioni_4")->isChecked());
            child<QPushButton>("PulsOk")->click();
        });
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(anteprime, c.anteprime);
        if (c.anteprime) { EXPECT_EQ(titolo, "Stampa ordine cliente"); }
        // The note is kept on the client, C1, and not on the order.
        EXPECT_EQ(archived("SELECT NOTE_TRASP FROM CLIENTI WHERE CODICE='C1'").toString(),
                  QString("Citofonare %1").arg(c.pulsante));
    }
}

// "Visualizza" of the conversion panel loads the offer the order came from into the same
// window, unless the caller forbade opening further documents.
TEST_F(FDettOrdGestioneDocumentoTest, VisualizzaLoadsTheLinkedOfferUnlessForbidden)
{
    for (const bool impedisci : {false, true}) {
        SCOPED_TRACE(impedisci);
        ordivo::test::ScopedScriptedPrompter boxes;
        QString numero;
        whileOpen(impedisci, [&] {
            child<QRadioButton>("OptOperazioni_1")->click();
            auto* lista = child<QTreeWidget>("LvwOffOrd");
            // Both rows of the order carry ID_OFF 3, yet the offer is listed once. The ASSERT
            // leaves only this lambda, before the item is used, and whileOpen still closes the
            // window.
            ASSERT_EQ(lista->topLevelItemCount(), 1);
            EXPECT_EQ(lista->topLevelItem(0)->text(0), "0003");
            lista->setCurrentItem(lista->topLevelItem(0));
            if (impedisci) boxes.expectMsgBox(ui::vbOK, "E' già attiva una visualizzazione");
            child<QPushButton>("PulsVisOffOrd")->click();
            // Read while the window is open: "0003" if the offer has replaced the order, "0005" if
            // the request was refused.
            numero = child<QLineEdit>("TxtNum")->text();
            child<QPushButton>("PulsOk")->click();
        });
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(numero, impedisci ? "0005" : "0003");
    }
}

// The offer's text buttons load the standard texts into the boxes and save the boxes back.
TEST_F(FDettOrdGestioneDocumentoTest, OfferTextButtonsLoadAndSaveTheStandardTexts)
{
    // Written without text mode, so the bytes reach the file exactly as given, line ends included.
    const auto scrivi = [](const QString& nome, const QByteArray& testo) {
        QFile f(settings::PathProgramma + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    scrivi("TESTIOFF.01", "Spett.le ditta\r\n");
    scrivi("testioff.02", "Cordiali saluti\r\n");
    ordivo::test::ScopedScriptedPrompter boxes;
    QString inizio, fine;
    whileOpen(false, [&] {
        child<QPushButton>("PulsOff_0")->click();  // both boxes empty: no question
        inizio = child<QPlainTextEdit>("TxtOff_0")->toPlainText();
        fine = child<QPlainTextEdit>("TxtOff_1")->toPlainText();
        child<QPlainTextEdit>("TxtOff_1")->setPlainText(QString::fromUtf8("Distinti saluti è"));
        // Two boxes in the order they appear: the question first, then the confirmation that
        // follows a Yes.
        boxes.expectMsgBox(ui::vbYes, "Salvare i testi predefiniti ?");
        boxes.expectMsgBox(ui::vbOK, "Salvataggio Effettuato");
        child<QPushButton>("PulsOff_1")->click();
        child<QPushButton>("PulsOk")->click();
    }, 3);
    EXPECT_EQ(boxes.pending(), 0);
    // Only the start is compared, so the line end read from the file does not matter.
    EXPECT_TRUE(inizio.startsWith("Spett.le ditta")) << inizio.toStdString();
    EXPECT_TRUE(fine.startsWith("Cordiali saluti")) << fine.toStdString();
    QFile chiusura(settings::PathProgramma + "testioff.02");
    ASSERT_TRUE(chiusura.open(QIODevice::ReadOnly));
    // The "è" is stored as the single byte E8, where UTF-8 would give C3 A8, and the saved text
    // gets a closing line end. Comparing the whole file also shows that the old text was replaced
    // and not added to.
    EXPECT_EQ(chiusura.readAll(), QByteArray("Distinti saluti \xE8\r\n"));
}

// F2 on a row shows the client's last conditions for its product; while the frame shows it
// follows the current row; "Chiudi" hides it and it then stays hidden until a right click.
TEST_F(FDettOrdGestioneDocumentoTest, LastConditionsFrameFollowsTheGrid)
{
    // An earlier order of the same client, dated before order 5, with P1 at 9.50. P2 is left out
    // on purpose of the second half of the test, which needs a product with no history.
    insert("VENDITE", {{"ID_KEY", 4}, {"NUMORD", "0004"}, {"TIPODEP", "Ordine"}, {"CODCLI", "C1"},
                       {"DITTA", "F1"}, {"DATA", QDate(2025, 3, 15)}, {"DEST", 0}});
    insert("DETT_ORD", {{"ID_KEY", 4}, {"RIGA", 1}, {"CODPRO", "P1"}, {"CODCLI", "C1"},
                        {"DITTA", "F1"}, {"LIB3", "O"}, {"NUMORD", "0004"},
                        {"DATA", QDate(2025, 3, 15)}, {"PREZZO", 9.5}, {"QTA", 3}});
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(false, [&] {
        auto* frame = child<QGroupBox>("UltOrd");
        auto* grid = child<QAbstractItemView>("DBGrid1");
        EXPECT_FALSE(frame->isVisible());
        grid->setCurrentIndex(grid->model()->index(0, 2));
        // The key goes to the grid with row 0 current, so the product looked up is P1.
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->title(), "Ultime condizioni praticate per il prodotto: P1");
        // The amount has a decimal comma and a trailing space, and both are part of the expected
        // text.
        EXPECT_EQ(child<QLabel>("UltPre")->text(), "9,50 ");
        EXPECT_EQ(child<QLabel>("UltNonTrov")->text(), "");
        // No key this time: moving to another row is enough to refresh the frame while it is
        // shown.
        grid->setCurrentIndex(grid->model()->index(1, 2));
        EXPECT_EQ(frame->title(), "Ultime condizioni praticate per il prodotto: P2");
        // P2 is on order 5 itself, so this also shows that the open order does not count as a
        // previous one.
        EXPECT_EQ(child<QLabel>("UltNonTrov")->text(), "Non trovato in ordini precedenti");
        // The price of P1 has to be cleared, or it would be read as the last price of P2.
        EXPECT_EQ(child<QLabel>("UltPre")->text(), "");
        child<QPushButton>("btEndUltOrd")->click();
        EXPECT_FALSE(frame->isVisible());
        // The current row changes again, but after "Chiudi" that alone does not bring the frame
        // back.
        grid->setCurrentIndex(grid->model()->index(0, 2));
        EXPECT_FALSE(frame->isVisible());
        // A right click on a product column opens it again.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                          grid->visualRect(grid->model()->index(0, 2)).center());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->title(), "Ultime condizioni praticate per il prodotto: P1");
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
}

// "Genera Bolla" hands the staged rows and header to its hook; "Promozioni" says when its hook
// applied nothing. Both options are cleared once run.
TEST_F(FDettOrdGestioneDocumentoTest, DeliveryNoteAndPromotionsRunTheirHooks)
{
    // bolle is how many times the delivery note hook must run, and messaggio tells whether the
    // "nothing applied" box must appear.
    struct Caso {
        const char* opzione;
        bool promozioneApplicata;
        int bolle;
        bool messaggio;
    };
    for (const Caso c : {Caso{"OptOperazioni_2", false, 1, false},
                         Caso{"OptOperazioni_3", false, 0, true},
                         Caso{"OptOperazioni_3", true, 0, false}}) {
        // Two cases share the same option, so the trace adds " applied" to tell them apart.
        SCOPED_TRACE(std::string(c.opzione) + (c.promozioneApplicata ? " applied" : ""));
        int bolle = 0, righe = 0;
        // The hook captures this round's counters by reference. The guard below is declared after
        // them and so runs first, clearing both hooks before the counters go.
        common::GeneraBolla = [&](db::Database&, db::Recordset& r, db::Recordset& testata, bool,
                                  const QString&,
                                  int, int) {
            ++bolle;
            righe = r.recordCount();
            EXPECT_EQ(testata.value("NUMORD").toString(), "0005");
        };
        common::ControlloPromozioni = [&](const QString&, qint16, db::Recordset&) {
            return c.promozioneApplicata;
        };
        const auto rilascia = qScopeGuard([] {
            common::GeneraBolla = {};
            common::ControlloPromozioni = {};
        });
        ordivo::test::ScopedScriptedPrompter boxes;
        whileOpen(false, [&] {
            // The box is scripted only for the promotion that was not applied; in the other two
            // cases nothing may be asked.
            if (c.messaggio) boxes.expectMsgBox(ui::vbOK, kNessunaPromozione);
            auto* opzione = child<QRadioButton>(c.opzione);
            ASSERT_TRUE(opzione->isEnabled());
            opzione->click();
            EXPECT_FALSE(opzione->isChecked());
            child<QPushButton>("PulsOk")->click();
        });
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(bolle, c.bolle);
        // The row count means something only if the hook ran: both rows of order 5 must have
        // reached it.
        if (c.bolle) { EXPECT_EQ(righe, 2); }
    }
}

// "Ok" of the conversion frame with "Tutti i prodotti" turns the offer into an order and the
// window shows it as the order it now is.
TEST_F(FDettOrdGestioneDocumentoTest, ConvertingTheWholeOfferReopensItAsAnOrder)
{
    // The last number used is 0041, so the conversion has to propose 0042, with its leading zeros
    // kept.
    m_db.execute("UPDATE FORNIT SET ULTNUM='0041'");
    // Unlike offer 3, this one is open (STATO "A"), so it can still be converted.
    insert("VENDITE", {{"ID_KEY", 6}, {"NUMORD", "0006"}, {"TIPODEP", "Offerta"},
                       {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                       {"DATA", QDate(2025, 3, 1)}, {"LISTINO", "PRINCIPALE"}, {"STATO", "A"},
                       {"FATTCONV", 1}});
    insert("DETT_ORD", {{"ID_KEY", 6}, {"RIGA", 1}, {"CODPRO", "P9"}, {"QTA", 2}, {"DITTA", "F1"},
                        {"PREZZO_VAL", 10}, {"CONFEZIONE", 1}, {"LIB1", 22}});
    ordivo::test::ScopedScriptedPrompter boxes;
    QString numero, ok;
    whileOpen(false, [&] {
        // isVisible is true only when every parent is shown too, so the tab holding the frame is
        // brought to the front before the check.
        child<QTabWidget>("SSTab")->setCurrentIndex(3);
        child<QRadioButton>("OptOperazioni_1")->click();
        EXPECT_TRUE(child<QGroupBox>("FrmConvOff")->isVisible());
        EXPECT_EQ(child<QLineEdit>("TxtNumOffOrd")->text(), "0042");
        boxes.expectMsgBox(ui::vbYes, "Convertire l'offerta in ordine ?");
        child<QPushButton>("OkConv")->click();
        // Read after the conversion and before "Ok", so these are the values of the window that
        // reloaded itself.
        numero = child<QLineEdit>("TxtNum")->text();
        ok = child<QPushButton>("PulsOk")->text();
        child<QPushButton>("PulsOk")->click();
    }, 6);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(numero, "0042");
    EXPECT_EQ(ok, "Ok Ordine");
    // The key is still 6: the offer's own record became the order, with a new type and number, and
    // no second document was needed.
    EXPECT_EQ(archived("SELECT TIPODEP & '|' & NUMORD FROM VENDITE WHERE ID_KEY=6").toString(),
              "Ordine|0042");
}

}  // namespace
}  // namespace ordivo::documents
