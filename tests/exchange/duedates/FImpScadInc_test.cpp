// The import window offscreen on a small archive, its boxes and folder choice scripted: the
// states of its buttons, the list's count and total, the refusals, and an import driven to the
// end with real key presses.
#include "exchange/duedates/FImpScadInc.h"

#include "ImpArchive.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ordivo::exchange {
namespace {

using ordivo::test::childNamed;
using test::Scad;

// Ties the window to the small archive in two ways: the global DbPrincipale is set to the
// archive's database, and m_boxes answers the window's message boxes and folder choices. Each case
// scripts its boxes in the order they must appear, then calls apri with the steps to take inside
// the window.
class FImpScadIncTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // The import writes to the archive behind this global, so it has to be set before a window
        // opens. The check on PAGAM at the end of the first case reads the same database through
        // m_db.
        common::DbPrincipale = m_db;
        m_cartella = m_dir.file("ricevuti");
        // The folder exists but starts empty. A case that needs a transfer file in it has to put
        // one there first.
        QDir().mkpath(m_cartella);
    }
    void TearDown() override {
        // The global is emptied before the base fixture tears down, so it no longer refers to this
        // case's archive when the next one starts.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Three collections of 100 at factor 1, 50 at 2 and 10 at 1; the first settles the local
    // due date, the second one not found here.
    QString fileIncassi(const char* nome = "incassi.ovy") {
        const QString percorso = QDir(m_cartella).filePath(nome);
        db::Database f = test::fileVuoto(m_db, percorso);
        test::scriviScad(m_db, Scad{1});
        test::scriviScad(f, Scad{50});
        test::scriviScad(f, Scad{51, "C09"});
        test::scriviIncasso(f, 70, 100);
        test::scriviIncasso(f, 71, 50);
        test::scriviIncasso(f, 72, 10);
        // scriviIncasso is given no factor here, so the factor 2 of collection 71 is set
        // afterwards. That gives the list amounts whose plain sum (160) differs from the converted
        // one (210).
        f.execute("UPDATE RISOLTI SET FATTCONV=2 WHERE IDRIS=71", db::ExecuteMode::FailOnError);
        // Due date 50 is tied to collection 70 and due date 51 to collection 71. Collection 72 is
        // tied to nothing: it counts in the list but adds no payment, which is why the final box
        // speaks of two payments and not three.
        test::scriviLegame(f, 50, 70, 40);
        test::scriviLegame(f, 51, 71, 25, 2);
        return percorso;
    }
    void apri(int tipo, const std::function<void(QWidget&)>& act) {
        // The steps are registered before Apri, which is what opens the window. The close comes
        // after act, and it is still reached when an ASSERT inside act fails, because that ASSERT
        // returns from act alone.
        ordivo::test::whenOpen("FImpScadInc", [act](QWidget& w) {
            act(w);
            w.close();
        });
        FImpScadInc::Apri(tipo);
    }
    static QPushButton* puls(QWidget& w, int i) {
        return childNamed<QPushButton>(w, ("PulsVer" + std::to_string(i)).c_str());
    }
    // Verifica, Importa, Stampa enabled; the two grids enabled.
    static std::string stato(QWidget& w) {
        // One character per control, in the order Verifica, Importa, Stampa, DBGRis, DBGPag;
        // button index 2 is left out. "10011" therefore means that Verifica and both grids are
        // enabled while Importa and Stampa are not. isEnabled is also false for a control inside a
        // disabled parent.
        std::string s;
        for (int i : {0, 1, 3}) s += puls(w, i)->isEnabled() ? '1' : '0';
        s += childNamed<ui::BoundGrid>(w, "DBGRis")->isEnabled() ? '1' : '0';
        s += childNamed<ui::BoundGrid>(w, "DBGPag")->isEnabled() ? '1' : '0';
        return s;
    }
    static QString testo(QWidget& w, const char* nome) {
        return childNamed<QLabel>(w, nome)->text();
    }

    ordivo::test::ScopedScriptedPrompter m_boxes;
    QString m_cartella;
};

TEST_F(FImpScadIncTest, TheButtonsFollowTheStatesOfAnImport) {
    const QString percorso = fileIncassi();
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The digest taken before the import is compared with one taken after it, to show that the
    // transfer file is left byte for byte as it was. The file is closed in between because an open
    // QFile cannot be opened again.
    const QByteArray prima = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    f.close();
    // The boxes follow the course of the run: folder, verification, import, replacement, summary.
    // With No to the replacement, the payment on the due date found here is added and the one on
    // the missing due date is discarded, hence 1, 0 and 1.
    m_boxes.expectFolder(m_cartella, "incassi.ovy da importare.")
        .expectMsgBox(ui::vbYes, "Avviare la verifica dei dati da importare ?")
        .expectMsgBox(ui::vbYes, "Avviare l'importazione dei dati verificati?")
        .expectMsgBox(ui::vbNo, "Sostituire le scadenze sulle quali sono state rilevate")
        .expectMsgBox(ui::vbOK, "N.Pagamenti Aggiunti : 1\rN.Pagamenti Modificati :0\r"
                                "N.Pagamenti Scartati : 1");
    apri(kImpIncassi, [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Importazione Incassi");
        EXPECT_EQ(stato(w), "00000");  // no file
        childNamed<QPushButton>(w, "PulsApri")->click();
        EXPECT_EQ(stato(w), "10011");  // file open
        EXPECT_EQ(testo(w, "DtRis"), "Trovati 3 incassi.");
        // The total is converted by factor: 100 x 1 + 50 x 2 + 10 x 1 = 210.
        EXPECT_EQ(testo(w, "LTotInc"), "210,00");
        EXPECT_EQ(childNamed<QLineEdit>(w, "TxtFile")->text(), QDir::toNativeSeparators(percorso));
        // Verifica and Importa pressed from the keyboard.
        w.activateWindow();
        // Keyboard focus is given out in the active window, so without this wait the focusWidget
        // check after the Tab key could find nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        puls(w, 0)->setFocus();
        QTest::keyClick(puls(w, 0), Qt::Key_Space);
        EXPECT_EQ(stato(w), "11111");  // verified, anomalies found
        EXPECT_EQ(testo(w, "DtAnom"), "Le seguenti 1 scadenze saldate dagli incassi importati "
                                      "presentano delle anomalie.");
        auto* anomalie = childNamed<ui::BoundGrid>(w, "DBGPag");
        EXPECT_EQ(anomalie->model()->index(0, 0).data().toString(), "NF");
        // The import acts on what was verified: no cell of the list can be changed.
        EXPECT_FALSE(anomalie->model()->flags(anomalie->model()->index(0, 1)) &
                     Qt::ItemIsEditable);
        // Tab passes over disabled buttons, so reaching Importa proves both the tab order and that
        // the verification enabled it.
        QTest::keyClick(puls(w, 0), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), puls(w, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Importa is disabled again once the import is done, while Stampa stays available for the
        // anomalies.
        EXPECT_EQ(stato(w), "10111");  // imported
    });
    EXPECT_EQ(m_db.openRecordset("SELECT PAGATO_VAL FROM PAGAM WHERE IDPAG=1").value(0), 70.0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1), prima);
}

TEST_F(FImpScadIncTest, NoToTheCancelQuestionAsksForTheFolderAgain) {
    // Three different setbacks lead back to the folder question: a cancelled choice followed by
    // No, a folder that does not exist, and one without the expected file. Yes to the cancel
    // question is what ends the loop.
    m_boxes.expectFolder(std::nullopt)
        .expectMsgBox(ui::vbNo, "Annullare l'importazione?")
        .expectFolder(m_dir.file("manca"))
        .expectMsgBox(ui::vbOK, "Cartella o Unità specificata non valida.")
        .expectFolder(m_cartella)
        .expectMsgBox(ui::vbOK, "Il file <<scadenze.ovy>>non è presente nella cartella")
        .expectFolder(std::nullopt)
        .expectMsgBox(ui::vbYes, "Annullare l'importazione?");
    apri(kImpScadenze, [](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Importazione Scadenze");
        // isVisibleTo asks about the button's own state relative to the window. PulsMenu0 opens
        // the legend of the collections' anomalies and is hidden when due dates are imported.
        EXPECT_FALSE(childNamed<QPushButton>(w, "PulsMenu0")->isVisibleTo(&w));
        childNamed<QPushButton>(w, "PulsApri")->click();
        EXPECT_EQ(stato(w), "00000");
    });
}

TEST_F(FImpScadIncTest, AGeneralTransferFileOfTheSameNameIsRefused) {
    {
        // The name is in capitals while the import looks for incassi.ovy, so the search must
        // ignore case. The inner scope drops the database handle before the window opens the file.
        db::Database generale = db::Database::create(QDir(m_cartella).filePath("INCASSI.OVY"));
        generale.execute("CREATE TABLE CLIENTI (CODICE TEXT(8))", db::ExecuteMode::FailOnError);
    }
    m_boxes.expectFolder(m_cartella)
        .expectMsgBox(ui::vbOK, "File di importazione non valido...\r");
    apri(kImpIncassi, [](QWidget& w) {
        childNamed<QPushButton>(w, "PulsApri")->click();
        EXPECT_EQ(stato(w), "00000");  // abandoned
        // The refused file's path stays in the box, with the name as written on disk, although
        // every control is disabled.
        EXPECT_TRUE(childNamed<QLineEdit>(w, "TxtFile")->text().endsWith("INCASSI.OVY"));
    });
}

TEST_F(FImpScadIncTest, ASecondFileEmptiesTheAnomaliesAndWithdrawsTheImport) {
    fileIncassi();
    // The same folder is chosen twice and the import question is not scripted, because this case
    // stops after the verification.
    m_boxes.expectFolder(m_cartella)
        .expectMsgBox(ui::vbYes, "Avviare la verifica")
        .expectFolder(m_cartella);
    apri(kImpIncassi, [](QWidget& w) {
        childNamed<QPushButton>(w, "PulsApri")->click();
        puls(w, 0)->click();
        EXPECT_EQ(stato(w), "11111");
        // The legend over the anomaly list, and back.
        childNamed<QPushButton>(w, "PulsMenu0")->click();
        EXPECT_TRUE(childNamed<QWidget>(w, "FrmLegInc")->isVisibleTo(&w));
        childNamed<QPushButton>(w, "PulsMenu1")->click();
        EXPECT_FALSE(childNamed<QWidget>(w, "FrmLegInc")->isVisibleTo(&w));
        // A heading click reorders by its field: "Importo".
        auto* g = childNamed<ui::BoundGrid>(w, "DBGRis");
        emit g->horizontalHeader()->sectionClicked(4);
        // Of the amounts 100, 50 and 10 the smallest must come first, so a first click on the
        // heading sorts upwards.
        EXPECT_EQ(g->model()->index(0, 4).data().toString(), "10,00");
        childNamed<QPushButton>(w, "PulsApri")->click();
        // Back to the state of a file just opened: the verification of the earlier choice no
        // longer allows an import, and its anomalies are gone from the list.
        EXPECT_EQ(stato(w), "10011");
        EXPECT_EQ(childNamed<ui::BoundGrid>(w, "DBGPag")->model()->rowCount(), 0);
    });
}

}  // namespace
}  // namespace ordivo::exchange
