/*
 * Drives the firm card through its actions, keys, buttons and text boxes, and reads the archive
 * back to see what was really stored. The fixture inserts three firms, pins the clock and scripts
 * the message boxes; the card is built on first use, so rows and hooks prepared earlier are there
 * when it loads. Modal windows block the call that opens them, so the steps to run inside them are
 * scheduled beforehand. Windows reached through global hooks are replaced by lambdas or recorders
 * that note what they were called with.
 */
#include "masterdata/firms/insforn.h"
#include "masterdata/clients/Postit.h"
#include "reports/FpreviewReport.h"

#include "common/StatisticsHooks.h"
#include "common/CollectionHooks.h"
#include "common/CommissionHooks.h"
#include "common/ProgramState.h"

#include "support/ScadPagRecorder.h"
#include "support/VisDocRecorder.h"
#include "support/ArchiveFixture.h"
#include "support/PianifDettRecorder.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace ordivo::masterdata {
namespace {

// The clock is pinned to this moment, so a saved LASTUPDATE can be compared for equality instead
// of within a tolerance.
const QDateTime kAdesso(QDate(2026, 3, 12), QTime(10, 30), Qt::UTC);

class InsfornTest : public test::ArchiveTest {
protected:
    // Names follow the order of the codes but towns do not: by town the firms run Beta, Gamma,
    // Alfa. A change of sort order therefore shows in which firm comes up.
    void SetUp() override {
        test::ArchiveTest::SetUp();
        ditta("00000001", "Alfa", "Torino");
        ditta("00000002", "Beta", "Asti");
        ditta("00000003", "Gamma", "Bari");
    }
    // The card holds a pointer to m_db, so it is destroyed before the base class takes the archive
    // down.
    void TearDown() override {
        m_card.reset();
        test::ArchiveTest::TearDown();
    }
    void ditta(const QString& cod, const QString& ragSoc, const QString& loc) {
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, LOC) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError, {cod, ragSoc, loc});
    }
    insforn& card() {
        // Built on the first call, which key() and box() also make. Whatever the card reads while
        // loading must be in place before then; after m_card.reset() the next call builds a new
        // card that reads it again.
        if (!m_card) m_card = std::make_unique<insforn>(&m_db);
        return *m_card;
    }
    QAction* key(const char* nome) { return card().findChild<QAction*>(nome); }
    QLineEdit* box(const char* campo) { return card().findChild<QLineEdit*>(campo); }
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Runs what a modal window needs once it is shown.
    void nelDialogo(const std::function<void(QDialog&)>& azione) {
        // Must be called before the action that opens the window, because that action returns only
        // when the window closes. The zero timer fires inside the window's own event loop, when it
        // is the active modal widget. The lambda copies azione, since this function has returned
        // by then. A failed ASSERT leaves only the lambda, so a window that stays open would keep
        // the test waiting.
        QTimer::singleShot(0, &card(), [azione] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            azione(*dialogo);
        });
    }

    // Declared before m_card, so the clock and the scripted boxes are in force before a card
    // exists and outlive it.
    vb::PinnedClock m_clock{kAdesso};
    test::ScopedScriptedPrompter m_boxes;
    std::unique_ptr<insforn> m_card;
};

TEST_F(InsfornTest, AddRefusesATakenCodeThenSavesWithANewOne) {
    EXPECT_EQ(box("RAGSOC")->text(), "Alfa");
    // The same action has two roles. Here it opens a new row and its label turns to "Conferma";
    // the next trigger tries to save. A refused save keeps the row pending with what was typed, so
    // only the code has to be changed before trying again.
    key("Aggiungi")->trigger();
    EXPECT_EQ(box("COD")->text(), "00000004");
    EXPECT_EQ(box("COD_DEST")->text(), "0000000");
    EXPECT_EQ(box("FIDOBASE")->text(), "0");
    EXPECT_FALSE(box("COD")->isReadOnly());
    EXPECT_FALSE(key("Elimina")->isEnabled());
    box("COD")->setText("00000002");
    box("RAGSOC")->setText("Delta");
    m_boxes.expectMsgBox(ui::vbOK, "Attenzione !!!\rCodice fornitore già esistente.");
    key("Aggiungi")->trigger();
    EXPECT_EQ(key("Aggiungi")->text(), "Conferma");  // still editing, the row pending
    box("COD")->setText("D1");
    key("Aggiungi")->trigger();
    EXPECT_EQ(key("Aggiungi")->text(), "Aggiungi");
    EXPECT_EQ(box("RAGSOC")->text(), "Delta");
    EXPECT_EQ(stored("SELECT INATTIVO FROM FORNIT WHERE COD = 'D1'").toInt(), 0);
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM FORNIT WHERE COD = 'D1'").toDateTime(), kAdesso);
    EXPECT_EQ(stored("SELECT CODAGE FROM FORNIT WHERE COD = 'D1'").toString(), "");
}

// A proposed code past eight characters shows whole and the archive refuses it; typing keeps to
// eight characters without "*" and "?".
TEST_F(InsfornTest, AnOverlongProposedCodeIsRefusedOnSaving) {
    ditta("99999999", "Ultima", "Roma");
    key("Aggiungi")->trigger();
    EXPECT_EQ(box("COD")->text(), "100000000");
    box("RAGSOC")->setText("Nuova");
    m_boxes.expectMsgBox(ui::vbOK, "Attenzione !!!\rErrore di inserimento: ");
    key("Aggiungi")->trigger();
    EXPECT_EQ(key("Aggiungi")->text(), "Conferma");
    // Three firms from SetUp plus the one added here: the refused row was not written.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM FORNIT").toInt(), 4);
    box("COD")->clear();
    // Typed as keystrokes because setText() would bypass the key handling under test. The star and
    // the question mark are dropped, then N and seven digits fill the eight places, so 8 and 9 are
    // lost.
    QTest::keyClicks(box("COD"), "N*?123456789");
    EXPECT_EQ(box("COD")->text(), "N1234567");
    key("Aggiungi")->trigger();
    EXPECT_EQ(stored("SELECT RAGSOC FROM FORNIT WHERE COD = 'N1234567'").toString(), "Nuova");
}

TEST_F(InsfornTest, ModifyCancelKeepsTheStoredFirmAndConfirmWritesIt) {
    EXPECT_FALSE(card().findChild<QPushButton*>("btIban")->isEnabled());
    key("Modifica")->trigger();
    EXPECT_TRUE(box("COD")->isReadOnly());
    EXPECT_TRUE(card().findChild<QPushButton*>("btIban")->isEnabled());
    box("RAGSOC")->setText("Alfa Nuova");
    // While editing, this action cancels instead of starting an edit, and it asks first. No leaves
    // the edit open, which is why the next trigger asks again.
    m_boxes.expectMsgBox(ui::vbNo, "Annullare le modifiche ?");
    key("Modifica")->trigger();
    EXPECT_EQ(box("RAGSOC")->text(), "Alfa Nuova");  // No keeps what was typed
    m_boxes.expectMsgBox(ui::vbYes, "Annullare le modifiche ?");
    key("Modifica")->trigger();
    EXPECT_EQ(box("RAGSOC")->text(), "Alfa");
    EXPECT_EQ(stored("SELECT RAGSOC FROM FORNIT WHERE COD = '00000001'").toString(), "Alfa");
    key("Modifica")->trigger();
    box("RAGSOC")->setText("Alfa Nuova");
    // An unreadable commission is saved as 0 without a box, while the comma in the credit is read
    // as the decimal sign, giving 1500.5.
    box("PROVAGE")->setText("abc");
    box("FIDOBASE")->setText("1500,5");
    card().findChild<QCheckBox*>("Check2")->click();
    key("Aggiungi")->trigger();
    EXPECT_EQ(stored("SELECT RAGSOC FROM FORNIT WHERE COD = '00000001'").toString(), "Alfa Nuova");
    EXPECT_EQ(stored("SELECT PROVAGE FROM FORNIT WHERE COD = '00000001'").toDouble(), 0.0);
    EXPECT_EQ(stored("SELECT FIDOBASE FROM FORNIT WHERE COD = '00000001'").toDouble(), 1500.5);
    EXPECT_EQ(stored("SELECT SOCIOUNICO FROM FORNIT WHERE COD = '00000001'").toString(), "SU");
    EXPECT_FALSE(card().findChild<QPushButton*>("btIban")->isEnabled());
}

// The classes button hands the card's own row to the classes window, never while editing.
TEST_F(InsfornTest, ClassesButtonOpensTheFirmShown) {
    QString aperta;
    common::ApriClassiPr = [&](db::Recordset& ditta) {
        aperta = ditta.value(QStringLiteral("COD")).toString();
    };
    // The hook is global and captures a local variable by reference, so it must be cleared when
    // the test ends, even if an assertion leaves early.
    const auto rilascia = qScopeGuard([] { common::ApriClassiPr = nullptr; });
    auto* classi = card().findChild<QPushButton*>("PulsClassiPr");
    EXPECT_TRUE(classi->isEnabled());
    classi->click();
    EXPECT_EQ(aperta, "00000001");
    key("Modifica")->trigger();
    EXPECT_FALSE(classi->isEnabled());
}

TEST_F(InsfornTest, SearchDialogSortsByTownAndFinds) {
    // Choosing the town button changes both the field searched and the order of the card behind
    // the window, so Ba finds Bari and not a name.
    nelDialogo([](QDialog& d) {
        d.findChild<QRadioButton*>("cLoc")->click();
        d.findChild<QLineEdit*>("Text1")->setText("Ba");
        d.findChild<QPushButton*>("Ok")->click();
    });
    key("Ricerca")->trigger();
    EXPECT_EQ(card().CampoOrd(), "LOC");
    EXPECT_EQ(card().windowTitle(), "Fornitori - ordinati per Località");
    EXPECT_EQ(box("RAGSOC")->text(), "Gamma");  // Bari
}

TEST_F(InsfornTest, ListaBringsTheCardToTheFirmChosen) {
    nelDialogo([](QDialog& d) {
        auto* griglia = d.findChild<ui::BoundGrid*>("DBGrid1");
        EXPECT_EQ(d.findChild<QLabel*>("DataL")->text(), "1/3");  // on the card's firm
        // Row 2 counts from zero, so this is the third firm, and the card's caption then shows 3.
        griglia->setCurrentIndex(griglia->model()->index(2, 1));
        d.findChild<QPushButton*>("Command1")->click();
    });
    key("Lista")->trigger();
    EXPECT_EQ(box("RAGSOC")->text(), "Gamma");
    EXPECT_EQ(card().findChild<QLabel*>("DtFornCaption")->text(), "Fornitore N. 3");
}

TEST_F(InsfornTest, DeleteNeedsTheWordThenGoesWithItsDataToTheFirmBefore) {
    m_db.execute("INSERT INTO VENDITE (ID_KEY, DITTA) VALUES (1, '00000002')");
    QTest::keyClick(&card(), Qt::Key_PageDown);
    EXPECT_EQ(box("RAGSOC")->text(), "Beta");
    auto* parola = card().findChild<QLineEdit*>("TxElimina");
    key("Elimina")->trigger();
    // One letter short of the required word, so the confirm button must leave all three firms in
    // place. Deleting has to be asked for again before the full word is typed.
    parola->setText("nafkf");
    card().findChild<QPushButton*>("btOkElimina")->click();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM FORNIT").toInt(), 3);
    key("Elimina")->trigger();
    QTest::keyClicks(parola, "nafkfc");
    EXPECT_EQ(parola->text(), "NAFKFC");  // shown in capitals as typed
    card().findChild<QPushButton*>("btOkElimina")->click();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM FORNIT WHERE COD = '00000002'").toInt(), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM VENDITE").toInt(), 0);
    EXPECT_EQ(box("RAGSOC")->text(), "Alfa");
}

TEST_F(InsfornTest, NotesWindowWritesTheChangedNote) {
    auto* albero = card().findChild<QTreeWidget*>("Trv");
    nelDialogo([](QDialog& d) {
        d.findChild<QPlainTextEdit*>("Text1")->setPlainText("richiamare");
        d.findChild<QPushButton*>("Command1")->click();
    });
    // The signal is emitted directly instead of clicking on screen coordinates. The note step is
    // already scheduled, since the window opens within this call.
    emit albero->itemClicked(albero->topLevelItem(0)->child(0), 0);
    EXPECT_EQ(stored("SELECT NOTE FROM FORNIT WHERE COD = '00000001'").toString(), "richiamare");
}

// "Stampe personalizzate" (C6) opens the custom prints for the firm shown.
TEST_F(InsfornTest, CustomPrintsNodeOpensThemForTheFirmShown) {
    // A starting value that is no firm code tells a hook that was never called from one called
    // with an empty code.
    QString aperta = "<none>";
    common::ApriStampePers = [&](const QString& codice) { aperta = codice; };
    const auto rilascia = qScopeGuard([] { common::ApriStampePers = nullptr; });
    auto* albero = card().findChild<QTreeWidget*>("Trv");
    emit albero->itemClicked(albero->topLevelItem(0)->child(5), 0);
    EXPECT_EQ(aperta, "00000001");
}

TEST_F(InsfornTest, ScriptItemsRunMainWithTheFirmCode) {
    // The script files are written before the first call to card(), so they exist when the card
    // builds its menu.
    const QString cartella = settings::PathProgramma + "scripting/fornitori";
    ASSERT_TRUE(QDir().mkpath(cartella));
    QFile f(cartella + "/Mostra.vbs");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Text above the [INIZIO CODICE] line is not run as script. The second file has nothing above
    // it, and its Main still runs and reaches the division by zero.
    f.write(
        "Mostra il codice\r\n[INIZIO CODICE]\r\nSub Main(Codice)\r\n  MsgBox \"Ditta \" & "
        "Codice\r\nEnd Sub\r\n");
    f.close();
    QFile g(cartella + "/Rotto.vbs");
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("[INIZIO CODICE]\r\nSub Main(Codice)\r\n  x = 1 / 0\r\nEnd Sub\r\n");
    g.close();
    auto* menu = card().findChild<QMenu*>("MnPuExtra");
    // The card itself is never shown here, so isVisible() would be false; isVisibleTo() tells
    // whether the button would appear along with the card.
    EXPECT_TRUE(card().findChild<QToolButton*>("BtExtra")->isVisibleTo(&card()));
    QStringList voci;
    for (QAction* a : menu->actions()) voci << a->text();
    voci.sort();
    EXPECT_EQ(voci, (QStringList{"Mostra", "Rotto"}));
    m_boxes.expectMsgBox(ui::vbOK, "Ditta 00000001");
    for (QAction* a : menu->actions())
        if (a->text() == u"Mostra") a->trigger();
    // A script that fails at run time ends in a message box and not in an exception reaching the
    // caller. Only the start of the text is queued; the other part is looked for in the last
    // message.
    m_boxes.expectMsgBox(ui::vbOK, "VB-ERR: ");
    for (QAction* a : menu->actions())
        if (a->text() == u"Rotto") a->trigger();
    EXPECT_TRUE(m_boxes.messages().last().contains("SCRIPT-ERR: "));
}

// The legal seat, the correspondence and the product windows open from the card on its firm.
TEST_F(InsfornTest, LinkedWindowsOpenOnTheShownFirm) {
    QStringList titoli;
    const auto chiudi = [&titoli](QDialog& d) {
        titoli << d.windowTitle();
        d.reject();
    };
    auto* sede = card().findChild<QPushButton*>("BtSedeLeg");
    // Each scheduled step serves one window, so it is set again before the second one opens.
    nelDialogo(chiudi);
    sede->click();
    nelDialogo(chiudi);
    key("GestTesti")->trigger();
    EXPECT_EQ(titoli.size(), 2);
    EXPECT_EQ(titoli.value(0), "Sedele legale del fornitore");
    EXPECT_EQ(titoli.value(1), "Gestione Corrispondenza con la ditta.");
    key("Modifica")->trigger();
    // With the name empty, the button answers with a box instead of the window, so no dialog step
    // is scheduled.
    box("RAGSOC")->clear();
    m_boxes.expectMsgBox(ui::vbOK, "Prima di visualizzare/modificare i dati della sede legale");
    sede->click();
    for (const char* voce : {"MnScSingole", "MnListaProd"})
        EXPECT_TRUE(card().findChild<QAction*>(voce)->isEnabled()) << voce;
}

TEST_F(InsfornTest, CloseWhileEditingAsksAndDiscards) {
    key("Modifica")->trigger();
    box("RAGSOC")->setText("Mai scritta");
    m_boxes.expectMsgBox(ui::vbNo, "La scheda fornitore è in fase di modifica. Uscire comunque ?");
    // No makes the card ignore the close, so close() returns false and the edit goes on; the
    // second attempt has to ask again.
    EXPECT_FALSE(card().close());
    m_boxes.expectMsgBox(ui::vbYes, "La scheda fornitore è in fase di modifica. Uscire comunque ?");
    EXPECT_TRUE(card().close());
    EXPECT_EQ(stored("SELECT RAGSOC FROM FORNIT WHERE COD = '00000001'").toString(), "Alfa");
}

// Moving to a firm shows its marks, agency and note without writing anything.
TEST_F(InsfornTest, DisplayStepShowsMarksAgencyAndNoteWithoutWriting) {
    m_db.execute("INSERT INTO AGENZIA (COD, RAG) VALUES ('A1', 'Agenzia Uno')");
    m_db.execute(
        "UPDATE FORNIT SET INATTIVO = 1, SOCIOUNICO = 'SU', CODAGE = 'A1' WHERE COD = '00000002'");
    m_db.execute(
        "UPDATE FORNIT SET CODAGE = 'GONE', POSTIT = 'da richiamare' WHERE COD = '00000003'");
    card();
    m_card.reset();  // the agency list is read when the card loads
    QTest::keyClick(&card(), Qt::Key_PageDown);
    EXPECT_TRUE(card().findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_TRUE(card().findChild<QCheckBox*>("Check2")->isChecked());
    EXPECT_EQ(card().findChild<QComboBox*>("DbCmbAge")->currentText(), "Agenzia Uno");
    // Loaded is tested first, so instance() is not called when there is no note window.
    EXPECT_FALSE(Postit::Loaded && Postit::instance().isVisible());
    // The step from a marked firm to an unmarked one shows that the checks and the agency are
    // reset, not left over from Beta.
    QTest::keyClick(&card(), Qt::Key_PageDown);
    EXPECT_FALSE(card().findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_EQ(card().findChild<QComboBox*>("DbCmbAge")->currentText(),
              "");  // an agency that is gone
    ASSERT_TRUE(Postit::Loaded);
    EXPECT_TRUE(Postit::instance().isVisible());
    QTest::keyClick(&card(), Qt::Key_PageDown);  // past the end: a beep, the card stays
    EXPECT_EQ(box("RAGSOC")->text(), "Gamma");
    // The note window is reached through a static instance and not through the card, so it is
    // closed explicitly.
    Postit::Chiudi();
    // A save stamps LASTUPDATE, so no stamped row means that moving between the firms saved
    // nothing.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM FORNIT WHERE LASTUPDATE IS NOT NULL").toInt(), 0);
}

// The card print selects by code, so a homonym is not printed with the firm; the list print
// takes its bounds and layout from the print window. Both layouts open.
TEST_F(InsfornTest, PrintsSelectTheirFirms) {
    ditta("00000004", "Alfa", "Cuneo");
    common::DbPrincipale = m_db;  // the report window reads the main archive
    const auto rilascia = qScopeGuard([] { common::DbPrincipale = db::Database(); });
    // QFile::copy() does not overwrite and returns false if the target exists, hence the assertion
    // on each copy.
    for (const char* rpt : {"StaDit1.rpt", "StaDit2.rpt"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/") + rpt,
                                settings::PathProgramma + rpt));
    QString formula, titolo;
    int aperte = 0;
    const auto leggi = [&] {
        // The trigger returns only after the preview has been handled, so the reading is scheduled
        // first and runs while the preview is open. leggi covers one preview and is called again
        // before the second print.
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            formula = anteprima.Rpt()->layout().selectionFormula;
            titolo = reports::FpreviewReport::state().TitoloReport;
            ++aperte;
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
    };
    leggi();
    card().findChild<QAction*>("MnStaSingDitt")->trigger();
    EXPECT_EQ(formula, "{FORNIT.COD} = '00000001'");
    EXPECT_EQ(titolo, "Stampa Ditta selezionata");
    card().findChild<QAction*>("MnStaDitNome")->trigger();
    QWidget* stampa = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Stadit") stampa = w;
    ASSERT_NE(stampa, nullptr);
    EXPECT_EQ(stampa->windowTitle(), "Stampa Ditte mandanti per Ragione sociale");
    // Only the lower bound is typed, so the upper one falls back to the run of z; the apostrophe
    // is doubled in the formula.
    stampa->findChild<QLineEdit*>("Da")->setText("D'A");
    stampa->findChild<QCheckBox*>("ChkDett")->setChecked(true);
    leggi();
    stampa->findChild<QAction*>("Stampa")->trigger();
    EXPECT_EQ(formula, "{FORNIT.RAGSOC} >= 'D''A' and {FORNIT.RAGSOC} <= 'zzzzzzzzz'");
    EXPECT_EQ(titolo, "Stampa Ditte selezionate per ragione sociale");
    // Two readings took place, so the second formula and title cannot be left over from the first
    // print.
    EXPECT_EQ(aperte, 2);
    stampa->close();
}

// The collections keys open their windows without the card's firm, and only once set.
TEST_F(InsfornTest, CollectionKeysOpenTheirWindows) {
    QStringList aperte;
    // Set before card() is built, because the keys are enabled only for hooks that exist.
    common::ApriSendAss2 = [&] { aperte << "SendAss2"; };
    common::ApriEleinc = [&] { aperte << "Eleinc"; };
    common::ApriRDistInc = [&] { aperte << "RDistInc"; };
    const auto rilascia = qScopeGuard([] {
        common::ApriSendAss2 = nullptr;
        common::ApriEleinc = nullptr;
        common::ApriRDistInc = nullptr;
    });
    card();
    for (const char* k : {"InvAssegni", "Incassi", "RistDistinte"}) {
        ASSERT_TRUE(key(k)->isEnabled()) << k;
        key(k)->trigger();
    }
    EXPECT_EQ(aperte, (QStringList{"SendAss2", "Eleinc", "RDistInc"}));
    key("Modifica")->trigger();
    for (const char* k : {"InvAssegni", "Incassi"}) EXPECT_FALSE(key(k)->isEnabled()) << k;
    EXPECT_FALSE(key("RistDistinte")->isVisible());
}

TEST_F(InsfornTest, PaymentsOpenTheDueDatesOfTheCardsRecord) {
    test::ScadPagRecorder registro;
    card();
    QAction* pagamenti = key("MnPag");
    ASSERT_NE(pagamenti, nullptr);
    EXPECT_TRUE(pagamenti->isEnabled());
    pagamenti->trigger();
    QTest::keyClick(&card(), Qt::Key_F5);
    // The menu action and F5 must make the same call, so the record holds two equal entries with
    // the code of the firm shown.
    EXPECT_EQ(registro.chiamate, QStringList({"S||00000001|||0", "S||00000001|||0"}));
}

// The offers, orders and invoices of the card's record open the document browser, from the
// "Documenti" key's menu and with F2 to F4.
TEST_F(InsfornTest, DocumentEntriesOpenTheBrowserOnTheCardsRecord) {
    test::VisDocRecorder registro;
    card();
    ASSERT_NE(key("Documenti"), nullptr);
    EXPECT_TRUE(key("Documenti")->isEnabled());
    for (const char* voce : {"MNOff", "MNOrd", "MNFatt"}) {
        QAction* a = key(voce);
        ASSERT_NE(a, nullptr) << voce;
        EXPECT_TRUE(a->isEnabled()) << voce;
        a->trigger();
    }
    // F2, F3 and F4 follow the order of the menu entries above: offers, orders, invoices. The
    // recorder must therefore hold the same three calls twice.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) QTest::keyClick(&card(), k);
    const QStringList voci{"P||00000001||", "O||00000001||", "F||00000001||"};
    EXPECT_EQ(registro.chiamate, voci + voci);
}

// "Attività" waits for the activity list and then opens it on the card's firm.
TEST_F(InsfornTest, ActivitiesOpenTheListOfTheCardsFirm) {
    ASSERT_FALSE(common::ApriPianifDett);
    EXPECT_FALSE(key("Attività")->isEnabled());
    // The first card was built without the hook and its key stayed disabled. A new card is needed
    // after the recorder is in place, and the next key() call builds it.
    m_card.reset();
    test::PianifDettRecorder registro;
    ASSERT_TRUE(key("Attività")->isEnabled());
    key("Attività")->trigger();
    EXPECT_EQ(registro.chiamate, QStringList{"|00000001||00000001|D"});
}

}  // namespace
}  // namespace ordivo::masterdata
