// The card's menus and buttons offscreen: prints, documents, user scripts, the legal seat and
// the address book, with scripted boxes.
#include "masterdata/clients/FClienti.h"

#include "CardArchiveTest.h"

#include "masterdata/clients/ClientCardLinks.h"
#include "common/CorrespondenceHooks.h"
#include "common/DocumentBrowserHooks.h"
#include "masterdata/clients/Postit.h"
#include "reports/FpreviewReport.h"


#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace ordivo::masterdata {
namespace {

// Runs the card on two clients and looks its widgets up by object name. The card reads scripts,
// hooks and rows as it is built, so a test prepares them first, or resets m_card and lets the next
// lookup build a new one.
class FClientiMenuTest : public CardArchiveTest {
protected:
    // The first client has a legal address, which the legal seat test expects to survive a save.
    // The second has an apostrophe in its code, so each filter and query built from the code has
    // to double it.
    void SetUp() override {
        CardArchiveTest::SetUp();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR_L) VALUES ('00000001', 'Alfa', 'Via Roma')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('D''2', 'Beta')");
    }
    // The note and the card go before the base class takes the archive down. The hooks are global
    // and capture locals of the test by reference, so they are cleared here; left set, they would
    // reach the next test with dangling references and enable entries it expects disabled.
    void TearDown() override {
        Postit::Chiudi();
        m_card.reset();
        common::ApriVisDoc = nullptr;
        ClientCardLinks::FScadPag = nullptr;
        ClientCardLinks::FNewPromo = nullptr;
        ClientCardLinks::FTabAttivita = nullptr;
        ClientCardLinks::FRilPrezzi = nullptr;
        ClientCardLinks::Rivisite = nullptr;
        common::ApriFTesti_Clienti = nullptr;
        CardArchiveTest::TearDown();
    }
    // Builds and shows the card at first use, not in SetUp, so that a test can still change what
    // the card reads when it opens.
    FClienti& card() {
        if (!m_card) {
            m_card = std::make_unique<FClienti>(&m_db);
            m_card->show();
        }
        return *m_card;
    }
    // Finds a widget or action of the card by object name, or null if there is none. The lookup
    // goes through card(), so it may be what builds the window.
    template <typename T>
    T* w(const char* name) { return card().findChild<T*>(name); }
    // Searches inside the named menu only, so the test also fails if an entry sits in another one.
    QAction* entry(const char* menu, const char* name) { return w<QMenu>(menu)->findChild<QAction*>(name); }
    // Writes a user script where the card looks for them: a description line, the marker line,
    // then the code. The file is flushed and closed when f goes out of scope, so it is complete by
    // the time a card is built.
    void script(const QString& nome, const QByteArray& codice) {
        const QString cartella = settings::PathProgramma + "scripting/clienti/";
        QDir().mkpath(cartella);
        QFile f(cartella + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Descrizione\r\n[INIZIO CODICE]\r\n" + codice);
    }
    // First column of the first row, read from the table and not from the card, so it shows what
    // was really saved.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Runs action while the report window is up, reads what the caller set, then closes it.
    struct Anteprima {
        QString selezione, titolo, tabelle;
    };
    // The print action does not return until the report window closes, so the reading is queued
    // beforehand and runs in that window's event loop. The values are read before "Puls" closes
    // the window. An action passed here has to open the report, since the queued step uses locals
    // of this function.
    Anteprima anteprima(const std::function<void()>& azione) {
        Anteprima letta;
        QTimer::singleShot(0, [&] {
            auto& finestra = reports::FpreviewReport::instance();
            letta.selezione = finestra.Rpt()->layout().selectionFormula;
            letta.titolo = reports::FpreviewReport::state().TitoloReport;
            letta.tabelle = reports::FpreviewReport::state().TabelleStampe;
            finestra.findChild<QPushButton*>("Puls")->click();
        });
        azione();
        return letta;
    }
    // Puts one of the source tree's report layouts in the program folder, where the print looks
    // for it.
    void copiaLayout(const char* nome) {
        QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + nome, settings::PathProgramma + nome);
    }

    // Empty until card() is called; resetting it closes the card and makes the next call build
    // another.
    std::unique_ptr<FClienti> m_card;
};

TEST_F(FClientiMenuTest, AScriptShowsMainsArgumentAndAFailureItsLine) {
    test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(w<QPushButton>("PulsExtra")->isHidden());  // no script: no ">>"
    // The menu is filled when the card is built, so the scripts are written while there is none.
    m_card.reset();
    script("Mostra.vbs", "Sub Main(codice)\r\n  MsgBox \"Cliente \" & codice\r\nEnd Sub\r\n");
    script("Rotto.vbs", "Sub Main(codice)\r\n  Err.Raise 5\r\nEnd Sub\r\n");
    EXPECT_FALSE(w<QPushButton>("PulsExtra")->isHidden());
    const QList<QAction*> voci = w<QMenu>("MnPUExtra")->actions();
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(voci[0]->text(), "Mostra");
    // The caption drops the extension while the action keeps the full file name, from which the
    // script is found again.
    EXPECT_EQ(voci[0]->data().toString(), "Mostra.vbs");
    boxes.expectMsgBox(ui::vbOK, "Cliente 00000001");
    voci[0]->trigger();
    // A failing script is reported in a box and does not break the card. The text holds the error,
    // a SCRIPT-ERR part and, at the end, the line number.
    boxes.expectMsgBox(ui::vbOK, "VB-ERR: ");
    // The failing line is numbered 3: the rest of the marker line is 1, "Sub Main" is 2 and
    // "Err.Raise" is 3.
    voci[1]->trigger();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown()[1].prompt.contains("\r\nSCRIPT-ERR: ")) << boxes.shown()[1].prompt.toStdString();
    // The host counts the line break after the marker as the code's first line.
    EXPECT_TRUE(boxes.shown()[1].prompt.endsWith("\r\n3")) << boxes.shown()[1].prompt.toStdString();
    EXPECT_TRUE(boxes.shown()[1].title.isEmpty());
    // No client: the entries run nothing.
    m_card.reset();
    // Emptied while no card is open, so that the new one starts with no current client. Its script
    // entries are still there, but triggering them adds no box to the two already shown.
    m_db.execute("DELETE FROM CLIENTI");
    for (QAction* a : w<QMenu>("MnPUExtra")->actions()) a->trigger();
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(FClientiMenuTest, CardPrintsSelectTheCodeBoxClient) {
    test::ScopedScriptedPrompter boxes;
    // One layout for each of the three entries tried below.
    for (const char* nome : {"TotCli.rpt", "TotCliDe.rpt", "StPrivacy.rpt"}) copiaLayout(nome);
    card();
    // Moves from the first client to the second, so a print that took the first row instead of the
    // shown client would be caught.
    QTest::keyClick(&card(), Qt::Key_PageDown);  // Beta, D'2
    EXPECT_TRUE(w<QAction>("Stampa")->isEnabled());
    for (const char* voce : {"MnCliNtSto", "MnCliDes", "mnPrivacy"}) {
        const Anteprima a = anteprima([&] { entry("MnPu", voce)->trigger(); });
        // Inside the formula's quotes the apostrophe of D'2 is doubled; a single one would end the
        // text after the D.
        EXPECT_EQ(a.selezione, "{CLIENTI.CODICE} = 'D''2'") << voce;
        EXPECT_EQ(a.titolo, "Stampa scheda cliente");
        // The table names form a list in which each name is closed by a bar.
        EXPECT_EQ(a.tabelle, "CONFIG|");
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(FClientiMenuTest, AddressBookOfTheShownClientOrOfAll) {
    test::ScopedScriptedPrompter boxes;
    copiaLayout("StaRubrCli.rpt");
    card();
    QTest::keyClick(&card(), Qt::Key_PageDown);
    QList<Anteprima> stampe;
    // The address book is modal, so triggering its entry blocks until it closes. The steps are
    // queued first and run inside it, and each print in turn opens the report window from there.
    QTimer::singleShot(0, [&] {
        auto* rubrica = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(rubrica, nullptr);
        EXPECT_EQ(rubrica->windowTitle(), "Rubrica");
        EXPECT_TRUE(rubrica->findChild<QRadioButton*>("Option1")->isChecked());
        stampe << anteprima([&] { rubrica->findChild<QPushButton*>("btStampa")->click(); });
        rubrica->findChild<QRadioButton*>("Option2")->setChecked(true);
        stampe << anteprima([&] { rubrica->findChild<QPushButton*>("btStampa")->click(); });
        // The address book must be usable again after the prints, or its close button could not
        // end the test.
        EXPECT_TRUE(rubrica->isEnabled());
        rubrica->findChild<QPushButton*>("btChiudi")->click();
    });
    entry("MnPu", "mnRubr")->trigger();
    // Also proves that the queued steps ran to the end, since a failed ASSERT inside the lambda
    // leaves only the lambda.
    ASSERT_EQ(stampe.size(), 2);
    EXPECT_EQ(stampe[0].selezione, "{CLIENTI.CODICE} = 'D''2'");
    EXPECT_EQ(stampe[0].titolo, "Stampa rubrica cliente");
    EXPECT_EQ(stampe[0].tabelle, "");
    // An empty formula filters nothing, so the second choice prints all the clients.
    EXPECT_TRUE(stampe[1].selezione.isEmpty());
    EXPECT_EQ(stampe[1].titolo, "Stampa rubrica clienti");
}

// Until the program links the other subsystems' windows their entries stay disabled; once it
// does, each entry and F2 to F5 hand the client's code over.
TEST_F(FClientiMenuTest, DocumentEntriesFollowTheirHooks) {
    const char* const voci[] = {"MNOff", "MNOrd", "MNFatt", "MnPagam", "mnpromo"};
    for (const char* v : voci) EXPECT_FALSE(entry("MnDoc", v)->isEnabled()) << v;
    auto* albero = w<QTreeWidget>("Trv");
    // The sixth item under the first root opens the activities and depends on the FTabAttivita
    // hook.
    EXPECT_TRUE(albero->topLevelItem(0)->child(5)->isDisabled());
    m_card.reset();
    QStringList chiamate;
    // The last three arguments are joined without separators after the final bar. The expected
    // "P|00000001|" therefore also says that all three are empty.
    common::ApriVisDoc = [&](const QString& tipo, const QString& cli, const QString& dit, const QString& age,
                                   const QString& agz) { chiamate << tipo + "|" + cli + "|" + dit + age + agz; };
    // Keeps the type, the client and the last argument; the three in between are not checked.
    ClientCardLinks::FScadPag = [&](const QString& tipo, const QString& cli, const QString&, const QString&,
                                    const QString&, const QString& modo) { chiamate << tipo + "|" + cli + "|" + modo; };
    ClientCardLinks::FNewPromo = [&](const QString& cli) { chiamate << "promo|" + cli; };
    ClientCardLinks::FTabAttivita = [&] { chiamate << "attivita"; };
    for (const char* v : voci) entry("MnDoc", v)->trigger();
    // The four keys repeat the first four entries in the same order. The promotions entry has no
    // key here, so "promo" appears once in the expected list.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5}) QTest::keyClick(&card(), k);
    albero = w<QTreeWidget>("Trv");
    // Emits the tree's signal directly, so the test does not depend on where the item is drawn.
    emit albero->itemClicked(albero->topLevelItem(0)->child(5), 0);
    EXPECT_EQ(chiamate, QStringList({"P|00000001|", "O|00000001|", "F|00000001|", "S|00000001|0",
                                     "promo|00000001", "P|00000001|", "O|00000001|", "F|00000001|",
                                     "S|00000001|0", "attivita"}));
    // An empty archive: the entries do nothing.
    m_card.reset();
    // The hooks stay set while the archive is emptied, so the silence below comes from there being
    // no client and not from disabled entries.
    m_db.execute("DELETE FROM CLIENTI");
    chiamate.clear();
    for (const char* v : voci) entry("MnDoc", v)->trigger();
    EXPECT_TRUE(chiamate.isEmpty());
}

// The price surveys open for the client shown, with its currency and the heading of the card.
TEST_F(FClientiMenuTest, PriceSurveysFollowTheirHook) {
    // Runs before the first lookup builds the card, so the card already opens with these values.
    m_db.execute("UPDATE CLIENTI SET VALUTA='USD', INDIR='Via Po', LOC='Asti' WHERE CODICE='00000001'");
    EXPECT_FALSE(w<QAction>("RilPrezzi")->isEnabled());
    m_card.reset();
    QStringList chiamate;
    ClientCardLinks::FRilPrezzi = [&](const QString& cli, const QString& valuta, const QString& ragSoc,
                                      const QString& indir, const QString& loc) {
        // Joining the five arguments with bars makes one comparison check both their values and
        // their order.
        chiamate << QStringList{cli, valuta, ragSoc, indir, loc}.join('|');
    };
    ASSERT_TRUE(w<QAction>("RilPrezzi")->isEnabled());
    w<QAction>("RilPrezzi")->trigger();
    EXPECT_EQ(chiamate, QStringList{"00000001|USD|Alfa|Via Po|Asti"});
}

// "Invio testi" opens the mailing wizard once the program has plugged it in.
TEST_F(FClientiMenuTest, MailingWizardFollowsItsHook) {
    EXPECT_FALSE(w<QAction>("InvioTesti")->isEnabled());
    m_card.reset();
    // Counts the openings, so that a hook called twice for one trigger would fail the test too.
    int aperture = 0;
    common::ApriFTesti_Clienti = [&] { ++aperture; };
    ASSERT_TRUE(w<QAction>("InvioTesti")->isEnabled());
    w<QAction>("InvioTesti")->trigger();
    EXPECT_EQ(aperture, 1);
}

TEST_F(FClientiMenuTest, LegalSeatNeedsANameAndSavesOnClosing) {
    test::ScopedScriptedPrompter boxes;
    // With the name empty the button shows a message instead of the window. No steps are queued
    // for this click, so a modal window would block the test here.
    card().TxtRagSoc()->setText("");
    boxes.expectMsgBox(ui::vbOK, "Prima di visualizzare/modificare i dati della sede legale");
    w<QPushButton>("BtSedeLeg")->click();
    card().TxtRagSoc()->setText("Alfa");
    // Queued before the click, because the click returns only when the legal seat window has
    // closed.
    QTimer::singleShot(0, [&] {
        auto* sede = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(sede, nullptr);
        EXPECT_EQ(sede->windowTitle(), "Sedele legale del cliente");
        // The name comes from the card's box and can only be read here; it is changed on the card.
        EXPECT_EQ(sede->findChild<QLineEdit*>("ragsoc_legale")->text(), "Alfa");
        EXPECT_TRUE(sede->findChild<QLineEdit*>("ragsoc_legale")->isReadOnly());
        auto* cap = sede->findChild<QLineEdit*>("CAP_L");
        QTest::keyClicks(cap, "201001");  // the sixth character does not go in
        EXPECT_EQ(cap->text(), "20100");
        sede->findChild<QLineEdit*>("MAIL_L")->setText("sede@alfa.it");
        sede->close();  // the close box saves as "Chiudi" does
    });
    w<QPushButton>("BtSedeLeg")->click();
    EXPECT_EQ(stored("SELECT CAP_L FROM CLIENTI WHERE CODICE = '00000001'").toString(), "20100");
    EXPECT_EQ(stored("SELECT MAIL_L FROM CLIENTI WHERE CODICE = '00000001'").toString(), "sede@alfa.it");
    // An address nobody touched keeps its value when the other fields are saved.
    EXPECT_EQ(stored("SELECT INDIR_L FROM CLIENTI WHERE CODICE = '00000001'").toString(), "Via Roma");
    EXPECT_FALSE(stored("SELECT LASTUPDATE FROM CLIENTI WHERE CODICE = '00000001'").isNull());
    // Only the row of the client shown is stamped; the other client still has no update time.
    EXPECT_TRUE(stored("SELECT LASTUPDATE FROM CLIENTI WHERE CODICE = 'D''2'").isNull());
    // A new client has no saved row yet: no legal seat while it is being added.
    w<QAction>("Aggiungi")->trigger();
    EXPECT_FALSE(w<QPushButton>("BtSedeLeg")->isEnabled());
}

// The button opens the note even when the client has none, and saves it only while browsing.
TEST_F(FClientiMenuTest, PostItButtonOpensTheNoteOfTheCurrentClient) {
    test::ScopedScriptedPrompter boxes;
    QTest::keyClick(&card(), Qt::Key_PageDown);
    // Loaded is tested first, so instance() is not called while no note is loaded.
    EXPECT_FALSE(Postit::Loaded && Postit::instance().isVisible());
    w<QPushButton>("BtPostIt")->click();
    ASSERT_TRUE(Postit::Loaded);
    EXPECT_TRUE(Postit::instance().isVisible());
    EXPECT_EQ(Postit::CodCli, "D'2");
    Postit::instance().findChild<QPlainTextEdit*>("Testo")->setPlainText("Richiamare");
    // Closing the note is what saves it: the table is read straight afterwards, with no other step
    // between.
    Postit::Chiudi();
    EXPECT_EQ(stored("SELECT POSTIT FROM CLIENTI WHERE CODICE = 'D''2'").toString(), "Richiamare");
    // The answer is scripted now because the question comes only at the second "Modifica", when
    // the edit is cancelled.
    boxes.expectMsgBox(ui::vbYes, "Annullare le modifiche");
    w<QAction>("Modifica")->trigger();
    w<QPushButton>("BtPostIt")->click();
    Postit::instance().findChild<QPlainTextEdit*>("Testo")->setPlainText("Perso");
    // While the card is being edited, closing the note does not settle its text. The cancelled
    // edit drops "Perso" and the table keeps the note saved while browsing.
    Postit::Chiudi();
    w<QAction>("Modifica")->trigger();  // reads "Annulla" while editing
    EXPECT_EQ(stored("SELECT POSTIT FROM CLIENTI WHERE CODICE = 'D''2'").toString(), "Richiamare");
}

// "Visite" opens the clients due for a visit once the program has plugged it in.
TEST_F(FClientiMenuTest, VisitsDueFollowTheirHook) {
    EXPECT_FALSE(w<QAction>("Rivisite")->isEnabled());
    // The action's state is fixed when the card is built, so the hook is set between the old card
    // and the new one.
    m_card.reset();
    int aperture = 0;
    ClientCardLinks::Rivisite = [&] { ++aperture; };
    ASSERT_TRUE(w<QAction>("Rivisite")->isEnabled());
    w<QAction>("Rivisite")->trigger();
    EXPECT_EQ(aperture, 1);
}

}  // namespace
}  // namespace ordivo::masterdata
