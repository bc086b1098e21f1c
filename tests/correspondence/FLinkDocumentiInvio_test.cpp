// The send panel of the linked-documents window offscreen: in the filters' place with its
// locks and parameter choice, a run stopped after its first document, a run that ends before
// starting, and a fax run through the fax window that leaves every linked file in place.
#include "LinkDocFixture.h"

#include "correspondence/FLinkDocumenti.h"
#include "correspondence/FLinkDocumentiLogicParametri.h"

#include "platform/settings/InstallationSettings.h"
#include "sending/FFaxingXPLogic.h"

#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RecordingDesktop.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace ordivo::correspondence {
namespace {

// The tests use the returned pointer without checking it, so the name and type given must match a
// widget of the window.
template <class T>
T* figlio(QWidget& w, const char* nome) {
    return test::childNamed<T>(w, nome);
}

class InvioFinestraTest : public test::LinkDocTest {
protected:
    void SetUp() override {
        LinkDocTest::SetUp();
        preparaInvio();
        // The three flags choose client, firm and agent. Listino goes to client C1 alone, Lettera
        // to C1 and to agent A1, so a full run makes three sends in that order: Listino to C1,
        // Lettera to C1, Lettera to A1.
        aggiungiInvio({"Listino", "PDF", "listino.pdf", "C1", "", "", true, false, false});
        aggiungiInvio({"Lettera", "RTF", "lettera.rtf", "C1", "", "A1", true, false, true});
    }
    // Opens the window and runs the test's script inside it. The window is a local, gone when this
    // returns, so widgets may be touched only within act; what a test checks afterwards must be
    // copied out through captured variables.
    void apri(std::function<void(QWidget&)> act) {
        FLinkDocumenti finestra(&m_db);
        // Registered before Apri, because the script has to run while Apri has the window open.
        test::whenOpen("FLinkDocumenti", [act](QWidget& w) {
            act(w);
            w.close();
        });
        finestra.Apri({}, {}, {});
    }
    // The action is a toggle: the first trigger puts the panel in the filters' place, the next one
    // brings the filters back.
    static void spedisci(QWidget& w) { figlio<QAction>(w, "Spedizione")->trigger(); }
    // The same button starts a run and, while one is under way, stops it. The click returns when
    // the run is over, so a test can check the result on the next line.
    static void avvia(QWidget& w) { figlio<QPushButton>(w, "PulsAvviaSpedizione")->click(); }
    // Names a parameter slot through the same logic the program uses, with a prompter of its own,
    // so these two answers stay out of the script in m_prompter.
    void definisci(int slot, const char* nome) {
        test::ScriptedPrompter boxes;
        boxes.expectInputBox(QString::fromLatin1(nome), "Nome Parametro").expectMsgBox(ui::vbYes);
        ModificaParametro(m_db, boxes, slot, std::nullopt);
    }

    // Holds the answers in the order the boxes must appear. They are laid down before apri, and
    // pending() at 0 afterwards proves that each expected box was really shown.
    test::ScopedScriptedPrompter m_prompter;
    // Declared before m_usoPosta, which refers to it: members are built in this order and
    // destroyed in reverse, so the recorder outlives its use as the desktop.
    test::RecordingDesktop m_posta;
    mail::ScopedDesktop m_usoPosta{m_posta};
};

TEST_F(InvioFinestraTest, PanelTakesTheFiltersPlaceWithItsLocksAndSendTypes) {
    m_prompter.expectMsgBox(ui::vbYes, "in fase di modifica");
    apri([](QWidget& w) {
        auto* filtri = figlio<QWidget>(w, "frmRic");
        auto* invio = figlio<QFrame>(w, "FrmInvio");
        auto* oggetto = figlio<QLineEdit>(w, "txtMail_0");
        auto* corpo = figlio<QPlainTextEdit>(w, "txtMail_1");
        auto* lock = figlio<QToolButton>(w, "chkLockMail_1");
        EXPECT_FALSE(invio->isVisible());
        spedisci(w);
        EXPECT_TRUE(invio->isVisible());
        EXPECT_FALSE(filtri->isVisible());
        EXPECT_FALSE(figlio<QCheckBox>(w, "chkOp")->isVisible());  // no parameter defined
        EXPECT_EQ(figlio<QPushButton>(w, "PulsAvviaSpedizione")->text(), "Avvia spedizione ==>");
        // Hidden while idle; the stop test below sees it visible during a run.
        EXPECT_FALSE(figlio<QProgressBar>(w, "PBar")->isVisible());
        // The subject starts locked on the title; a locked body keeps what was typed.
        EXPECT_EQ(oggetto->text(), "Definito dal titolo documento");
        EXPECT_FALSE(oggetto->isEnabled());
        corpo->setPlainText("Testo mio");
        // Locking swaps the typed text for an explanation and disables the field; the second click
        // must bring back exactly what was typed.
        lock->click();
        EXPECT_TRUE(corpo->toPlainText().startsWith("Definito dal contenuto del documento."));
        EXPECT_FALSE(corpo->isEnabled());
        lock->click();
        EXPECT_EQ(corpo->toPlainText(), "Testo mio");
        EXPECT_TRUE(corpo->isEnabled());
        // Nothing was typed before this lock was on, so releasing it leaves an empty subject, not
        // the explanatory text.
        figlio<QToolButton>(w, "chkLockMail_0")->click();
        EXPECT_EQ(oggetto->text(), "");
        // Fax needs no subject and no body.
        auto* tipo = figlio<QComboBox>(w, "cmbTipoInvio");
        // Index 1 is fax. setCurrentIndex does not emit activated, which Qt reserves for a choice
        // made by the user, so the test emits it by hand.
        tipo->setCurrentIndex(1);
        emit tipo->activated(1);
        EXPECT_FALSE(figlio<QFrame>(w, "frmMail")->isVisible());
        EXPECT_FALSE(figlio<QCheckBox>(w, "chkMailCnt")->isVisible());
        // Released by hand, then again by detail mode: the selectors are reachable again.
        spedisci(w);
        EXPECT_TRUE(filtri->isVisible());
        EXPECT_FALSE(invio->isVisible());
        spedisci(w);
        // Detail mode releases the button: the selectors are reachable again.
        figlio<QAction>(w, "Aggiungi")->trigger();
        EXPECT_TRUE(filtri->isVisible());
        EXPECT_FALSE(figlio<QAction>(w, "Spedizione")->isChecked());
    });
    EXPECT_EQ(m_prompter.pending(), 0);
}

// Two of the slots are named, so that a row in the parameter list and a slot number differ and a
// mix-up between them would show.
TEST_F(InvioFinestraTest, TheRunTakesThePanelsTextsContactAndParameterChoices) {
    definisci(2, "Stato");
    definisci(4, "Esito");
    // This default contact has an address other than the client's own, so the first message's
    // recipient tells whether chkMailCnt took effect.
    m_db.execute(
        "INSERT INTO CONTATTI_DITTE (TIPO, COD_DITTA, NOMINATIVO, EMAIL, PREDEFINITO) "
        "VALUES ('C', 'C1', 'Ufficio', 'uff@rossi.it', True)");
    m_prompter.expectMsgBox(ui::vbYes, "Avviare l'invio dei documenti visualizzati ?")
        .expectMsgBox(ui::vbOK, "Invio documenti completato.");
    QStringList nomi;
    apri([&](QWidget& w) {
        spedisci(w);
        auto* scelta = figlio<QComboBox>(w, "cmbOpPar");
        auto* chk = figlio<QCheckBox>(w, "chkOp");
        EXPECT_TRUE(chk->isVisible());
        EXPECT_FALSE(scelta->isEnabled());
        // Copied out here because the combo no longer exists once apri returns.
        for (int i = 0; i < scelta->count(); ++i) nomi.append(scelta->itemText(i));
        chk->click();
        EXPECT_TRUE(scelta->isEnabled());
        // Row 1 is "Esito", the second named parameter, which lives in slot 4. The value must
        // therefore land in slot 4 and leave slot 2 empty.
        scelta->setCurrentIndex(1);
        figlio<QLineEdit>(w, "txtOpPar")->setText("fatto");
        figlio<QCheckBox>(w, "chkMailCnt")->click();
        // The subject starts locked and has to be released before typing; the body starts free, so
        // it needs no click.
        figlio<QToolButton>(w, "chkLockMail_0")->click();
        figlio<QLineEdit>(w, "txtMail_0")->setText("Oggetto mio");
        figlio<QPlainTextEdit>(w, "txtMail_1")->setPlainText("Testo mio");
        avvia(w);
        EXPECT_EQ(figlio<QPushButton>(w, "PulsAvviaSpedizione")->text(), "Avvia spedizione ==>");
    });
    EXPECT_EQ(nomi, (QStringList{"Stato", "Esito"}));
    // Both documents reached all their recipients, so both rows carry the value.
    EXPECT_EQ(chiavi(4), (QStringList{"fatto", "fatto"}));
    EXPECT_EQ(chiavi(2), (QStringList{"", ""}));
    // One message for Listino and two for Lettera; the last goes to the agent at its own address,
    // which the contact box does not change.
    ASSERT_EQ(m_posta.composed.size(), 3u);
    EXPECT_EQ(m_posta.composed[0].to, QStringList{"uff@rossi.it"});  // the default contact
    EXPECT_EQ(m_posta.composed[0].subject, "Oggetto mio");
    EXPECT_EQ(m_posta.composed[0].textBody, "Testo mio");
    EXPECT_EQ(m_posta.composed[0].attachments.size(), 1u);
    EXPECT_EQ(m_posta.composed[2].to, QStringList{"verdi@agenti.it"});
    EXPECT_EQ(m_prompter.pending(), 0);
}

// The stop is pressed from inside the run: the recorder calls back while the first message is
// being composed, and the callback clicks the button that started it.
TEST_F(InvioFinestraTest, AStopDuringTheFirstDocumentSendsNoMore) {
    m_prompter.expectMsgBox(ui::vbYes, "Avviare l'invio")
        .expectMsgBox(ui::vbYes, "Interrompere l'operazione ?")
        .expectMsgBox(ui::vbOK, "Invio documenti completato.");
    QString durante;
    bool barra = false, dopoStop = true;
    apri([&](QWidget& w) {
        spedisci(w);
        // Set before avvia, since it fires during that call. It reads the button and bar in
        // mid-run, the only moment when they show the running state.
        m_posta.duringFirst = [&] {
            auto* puls = figlio<QPushButton>(w, "PulsAvviaSpedizione");
            durante = puls->text();
            barra = figlio<QProgressBar>(w, "PBar")->isVisible();
            puls->click();
            // The document under way is finished first; no second run starts meanwhile.
            dopoStop = puls->isEnabled();
        };
        avvia(w);
    });
    EXPECT_EQ(durante, "Interrompi");
    EXPECT_TRUE(barra);
    EXPECT_FALSE(dopoStop);
    // Listino has a single recipient, so the stop falls between the documents and neither message
    // of Lettera is composed.
    ASSERT_EQ(m_posta.composed.size(), 1u);
    EXPECT_EQ(m_posta.composed[0].subject, "Listino");
    // The stop question leans to going on.
    EXPECT_EQ(m_prompter.shown()[1].defaultButton(), 2);
    EXPECT_EQ(m_prompter.pending(), 0);
}

TEST_F(InvioFinestraTest, ARunThatEndsBeforeStartingShowsOnlyItsOwnMessage) {
    m_prompter.expectMsgBox(ui::vbYes, "Avviare l'invio")
        .expectMsgBox(ui::vbOK, "Oggetto mail non valido.");
    apri([](QWidget& w) {
        spedisci(w);
        figlio<QToolButton>(w, "chkLockMail_0")->click();  // own subject, left blank
        avvia(w);
        EXPECT_EQ(figlio<QPushButton>(w, "PulsAvviaSpedizione")->text(), "Avvia spedizione ==>");
    });
    // Just the start question and the refusal: a run that never started must not announce its
    // completion.
    EXPECT_EQ(m_prompter.messages().size(), 2);
    EXPECT_TRUE(m_posta.composed.empty());
}

TEST_F(InvioFinestraTest, FaxRunFillsTheFaxWindowAndItsClosingLeavesTheLinkedFiles) {
    const QString spool = settings::PathArchivi + "spool";
    QDir().mkpath(spool);
    settings::ScriviParametro("Fax", "CartellaSpool", spool);
    // The order matters: the completion message comes after the fax window has been closed, not
    // when the batch is handed over.
    m_prompter.expectMsgBox(ui::vbYes, "Avviare l'invio")
        .expectMsgBox(ui::vbYes, "Chiudere la gestione invio fax ?")
        .expectMsgBox(ui::vbOK, "Invio documenti completato.");
    QStringList righe;
    apri([&](QWidget& w) {
        spedisci(w);
        auto* tipo = figlio<QComboBox>(w, "cmbTipoInvio");
        tipo->setCurrentIndex(1);
        emit tipo->activated(1);
        // Registered before avvia because the fax window appears during the run. The rows are read
        // before Puls_0 is clicked, as that click leads to the closing question.
        test::whenShown("FFaxingXP", [&](QWidget& fax) {
            auto* lista = figlio<QTreeWidget>(fax, "LVwFax");
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                righe.append(lista->topLevelItem(i)->text(0));
            figlio<QPushButton>(fax, "Puls_0")->click();
        });
        avvia(w);
    });
    // One row per document and recipient: Rossi for each document, Verdi for Lettera alone.
    EXPECT_EQ(righe, (QStringList{"Rossi Spa", "Rossi Spa", "Verdi Mario"}));
    QStringList rimasti;
    // Walks the agents' subfolders too and sorts the paths, since the iterator promises no order.
    for (QDirIterator it(cartella(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        rimasti.append(QDir(cartella()).relativeFilePath(it.next()));
    rimasti.sort();
    // nota.txt comes from the fixture and is linked by neither row; the other two are the files
    // just faxed.
    EXPECT_EQ(rimasti, (QStringList{"A1/lettera.rtf", "listino.pdf", "nota.txt"}));
    // The PDF copy of the letter went with the batch.
    EXPECT_TRUE(QDir(sending::CartellaFax()).entryList({"Documento_*"}, QDir::Files).isEmpty());
    EXPECT_EQ(m_prompter.pending(), 0);
}

}  // namespace
}  // namespace ordivo::correspondence
