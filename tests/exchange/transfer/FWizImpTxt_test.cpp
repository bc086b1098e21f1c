// The text export, the text wizard and the sheet window reached from the import/export window,
// offscreen on a real archive, boxes and dialogs scripted.
#include "exchange/transfer/FImportaEsporta.h"

#include "exchange/transfer/FWizImpTxtLogic.h"
#include "exchange/transfer/ImportLog.h"

#include "ProvaTable.h"

#include "common/ProgramState.h"

#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/sheet/SheetFiles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace ordivo::exchange {
namespace {

using ordivo::test::childNamed;
using test::leggiFile;
using test::scriviFile;

// Drives the real windows through their buttons: FImportaEsporta, and from it the text wizard
// FWizImpTxt or the sheet window FTrasfExcel. A test first puts its files in place and queues in
// m_boxes the answers to the boxes and file dialogs, in the order they will appear. It then calls
// trasferisci, which makes the choices in the first window and runs the test's steps in the
// second. Once both are closed, the test checks the table, the files and that no queued answer is
// left over. The windows find the archive through common::DbPrincipale, which the fixture sets and
// clears.
const QByteArray kSchema = "[PROVA.txt]\r\nFormat=Delimited(;)\r\nColNameHeader=False\r\n"
                           "Col1=CODICE\r\nCol2=NOME\r\nCol3=PREZZO\r\n";

class TestoFinestreTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        test::creaProva(m_db);
        // FImportaEsporta::Apri takes no archive, so the windows work on this global; it must be
        // set before any of them opens.
        common::DbPrincipale = m_db;
        // This gives the path alone. A test that wants files there before the wizard runs has to
        // create the folder itself.
        m_cartella = CartellaTrasfTesto();
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that the global no longer refers to this
        // test's archive by then.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    QString trasf(const QString& nome) const { return QDir(m_cartella).filePath(nome); }
    // The import/export window with PROVA chosen in the mode and format given; act runs in the
    // window the transfer button opens (none when window is null), then both close.
    void trasferisci(int verso, int formato, const char* finestra,
                     const std::function<void(QWidget&)>& act,
                     const std::function<void(QWidget&)>& prima = {}) {
        // The steps are registered first and run when Apri, at the end, opens the window. They
        // capture by value, so they hold their own copies of the arguments.
        ordivo::test::whenOpen("FImportaEsporta", [=](QWidget& w) {
            // verso 0 exports and 1 imports; formato 1 is text, and 2 the sheet.
            childNamed<QRadioButton>(w, verso == 0 ? "OptIo0" : "OptIo1")->click();
            auto* lista = childNamed<QListWidget>(w, "LstTabl");
            lista->findItems("PROVA", Qt::MatchExactly).value(0)->setSelected(true);
            auto* fmt = childNamed<QRadioButton>(w, formato == 1 ? "OptFmt1" : "OptFmt2");
            EXPECT_TRUE(fmt->isEnabled());
            fmt->click();
            if (verso == 1) childNamed<QCheckBox>(w, "ChkNoBackup")->setChecked(true);
            // prima runs with direction, table and format already chosen but before the transfer
            // starts, which is the moment to set the options of the first window.
            if (prima) prima(w);
            // Must be registered before the click below, because that click opens the second
            // window.
            if (finestra)
                ordivo::test::whenOpen(finestra, [act](QWidget& f) {
                    act(f);
                    // Closes the window if act has left it open, as after a refusal, so that the
                    // first one can be closed in turn.
                    if (f.isVisible()) f.close();
                });
            childNamed<QPushButton>(w, "PulsTrasf")->click();
            w.close();
        });
        FImportaEsporta::Apri();
    }
    // The wizard's page: 0 picks the schema, 1 the data file, 2 runs the import.
    static int passo(QWidget& w) {
        return childNamed<QStackedWidget>(w, "FrmWiz")->currentIndex();
    }
    // In the wizard Puls0 goes forward and Puls2 closes; in FTrasfExcel Puls0 starts the import.
    // The temporary byte array lives until childNamed returns, so the pointer into it stays valid
    // for the call.
    static QPushButton* puls(QWidget& w, int i) {
        return childNamed<QPushButton>(w, QString("Puls%1").arg(i).toLatin1().constData());
    }
    QString m_cartella;
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

TEST_F(TestoFinestreTest, TextExportWithTheTypedSeparator) {
    // The name contains the separator typed below, so the export has to quote it.
    m_db.execute("INSERT INTO PROVA (CODICE, NOME, PREZZO) VALUES ('A1', 'x;y', 2.5)");
    const QString file = m_dir.file("prova.txt");
    m_boxes.expectSaveFile(file)
        .expectMsgBox(ui::vbOK, "eseguita con successo.");
    trasferisci(0, 1, nullptr, {}, [](QWidget& w) {
        childNamed<QRadioButton>(w, "OptFmtTesto1")->click();
        auto* sep = childNamed<QLineEdit>(w, "TxtChSep");
        sep->setFocus();
        // Selecting the whole text makes the typed ";" replace the separator already there instead
        // of joining it.
        sep->selectAll();
        QTest::keyClicks(sep, ";");
    });
    // 2.5 is written with a decimal comma. Of the fields left unset, QTA comes out as 0, DATA as
    // nothing and ATTIVO as False.
    EXPECT_EQ(leggiFile(file), "A1;\"x;y\";2,5;0;;False\r\n");
    EXPECT_EQ(m_boxes.shown().value(0).file.filter,
              "Formato Di Esportazione Testo (*.txt)|*.txt");
    EXPECT_EQ(m_boxes.pending(), 0);
}

// Files left by an earlier import: every step passes at once; two separators head the log.
TEST_F(TestoFinestreTest, SecondImportNeedsNoPicking) {
    ASSERT_TRUE(QDir().mkpath(m_cartella));
    scriviFile(trasf("schema.ini"), kSchema);
    scriviFile(trasf("PROVA.txt"), "A1;Rossi;12,5\r\nB2;;3\r\n");
    trasferisci(1, 1, "FWizImpTxt", [](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Importazione dati in formato testo. Tabella < PROVA >");
        EXPECT_EQ(passo(w), 0);
        EXPECT_TRUE(puls(w, 0)->isEnabled());
        EXPECT_FALSE(puls(w, 1)->isEnabled());
        // The first step goes by keyboard, to show that Space on the focused button moves the
        // wizard on as a click does.
        puls(w, 0)->setFocus();
        QTest::keyClick(puls(w, 0), Qt::Key_Space);
        EXPECT_EQ(passo(w), 1);
        EXPECT_EQ(childNamed<QLabel>(w, "LPathFile")->text(), "PROVA.txt");
        puls(w, 0)->click();
        EXPECT_EQ(passo(w), 2);
        // The last page has nothing after it: the import is started by its own button, PulsImp,
        // and going back is still possible.
        EXPECT_FALSE(puls(w, 0)->isEnabled());
        EXPECT_TRUE(puls(w, 1)->isEnabled());
        childNamed<QPushButton>(w, "PulsImp")->click();
        EXPECT_EQ(childNamed<QLabel>(w, "LDescr4")->text(),
                  "Importazione Tabella correttamente eseguita.");
        EXPECT_EQ(puls(w, 2)->text(), "Chiudi");
        EXPECT_TRUE(puls(w, 0)->isHidden());
        puls(w, 2)->click();
        EXPECT_FALSE(w.isVisible());
    });
    // kSchema names three columns, so QTA and DATA stay Null and ATTIVO reads 0. The empty second
    // field of "B2;;3" arrives as Null, not as empty text.
    EXPECT_EQ(test::righeProva(m_db),
              QStringList({"A1|Rossi|12.5|~|~|0", "B2|~|3|~|~|0"}));
    // ImportaFileTesto called directly heads the log with one such line; an import made through
    // the windows has two. The log read here is the program's own, at PercorsoLogImp().
    const QString sep = QString(50, u'=') + "\r\n";
    const QString log = LeggiLogImp(PercorsoLogImp());
    EXPECT_TRUE(log.startsWith(sep + sep + "\r\n\r\nImportazione Dati (Formato Testo)\r\n"))
        << log.toStdString();
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(TestoFinestreTest, PickingBothFilesAndARefusedSection) {
    const QString sorgente = m_dir.file("sorgente");
    ASSERT_TRUE(QDir().mkpath(sorgente));
    scriviFile(QDir(sorgente).filePath("SCHEMA.ini"), "[ALTRO.txt]\r\nColNameHeader=True\r\n");
    scriviFile(m_dir.file("dati.csv"), "A1;Rossi;1\r\n");
    // The queue follows the clicks. The first folder, "vuota", is never created and so has no
    // schema. The second pick has one, but for ALTRO.txt, which is refused when moving forward.
    // The third finds the copy left by the second, hence the question about replacing it.
    m_boxes.expectFolder(m_dir.file("vuota"), "Schema.ini")
        .expectMsgBox(ui::vbOK, "La cartella selezionata non contiene il file richiesto.")
        .expectFolder(sorgente)
        .expectMsgBox(ui::vbOK, "non sono state rilevate le specifiche per consentire "
                                "l'importazione del file <PROVA.txt>")
        .expectFolder(sorgente)
        .expectMsgBox(ui::vbYes, "contiene gia' <schema.ini>")
        .expectOpenFile(m_dir.file("dati.csv"), "Selezionare il file di importazione");
    trasferisci(1, 1, "FWizImpTxt", [&](QWidget& w) {
        EXPECT_FALSE(puls(w, 0)->isEnabled());
        auto* sfoglia = childNamed<QPushButton>(w, "PulsPath");
        sfoglia->click();  // a folder without the file
        EXPECT_FALSE(puls(w, 0)->isEnabled());
        sfoglia->click();
        // Picking a folder checks just that the file is there; its section is checked when the
        // wizard moves forward.
        EXPECT_TRUE(puls(w, 0)->isEnabled());
        EXPECT_EQ(childNamed<QLabel>(w, "LPathSchema")->text(), sorgente);
        puls(w, 0)->click();  // the section is missing: back to step 0
        EXPECT_EQ(passo(w), 0);
        // The source is corrected, not the copy in the transfer folder, so the folder has to be
        // picked again for the change to count.
        scriviFile(QDir(sorgente).filePath("SCHEMA.ini"), kSchema);
        sfoglia->click();
        puls(w, 0)->click();
        EXPECT_EQ(passo(w), 1);
        // PROVA.txt is not in the transfer folder yet, so the wizard can't go forward until a file
        // is picked.
        EXPECT_FALSE(puls(w, 0)->isEnabled());
        childNamed<QPushButton>(w, "PulsPathFile")->click();
        EXPECT_TRUE(puls(w, 0)->isEnabled());
        // A picked file is shown by its full path; one already in the folder by its bare name, as
        // in the test above.
        EXPECT_EQ(childNamed<QLabel>(w, "LPathFile")->text(), m_dir.file("dati.csv"));
        puls(w, 2)->click();
    });
    // The wizard was closed before importing, yet the files it copied stay in the folder, ready
    // for a later import.
    EXPECT_EQ(leggiFile(trasf("PROVA.txt")), "A1;Rossi;1\r\n");
    EXPECT_EQ(leggiFile(trasf("schema.ini")), kSchema);
    EXPECT_EQ(leggiFile(trasf("schema.ini.bkp")), "[ALTRO.txt]\r\nColNameHeader=True\r\n");
    EXPECT_EQ(m_boxes.pending(), 0);
}

const char* const kLibro = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Dati'
wb.create_sheet('Altro')
ws.append(['codice', 'Prezzo'])
ws.append(['A1', 12.5])
wb.save(sys.argv[1])
)";

// An xlsx imports whatever version is chosen; Return presses "Ok".
TEST_F(TestoFinestreTest, SheetWindowImportsAWorkbook) {
    const QString libro = m_dir.file("prova.xlsx");
    sheet::test::runPython(QString::fromUtf8(kLibro), {libro});
    m_boxes.expectOpenFile(libro)
        .expectMsgBox(ui::vbOK, "Importazione dati terminata con successo.");
    trasferisci(1, 2, "FTrasfExcel", [&](QWidget& w) {
        EXPECT_FALSE(puls(w, 0)->isEnabled());
        auto* vers = childNamed<QComboBox>(w, "CmbVers");
        EXPECT_EQ(vers->currentText(), "Excel 2000");
        childNamed<QPushButton>(w, "PulsSfoglia")->click();
        EXPECT_EQ(childNamed<QLineEdit>(w, "txtPath")->text(), libro);
        auto* fogli = childNamed<QComboBox>(w, "CmbFoglio");
        EXPECT_EQ(fogli->count(), 2);
        EXPECT_EQ(fogli->itemText(1), "Altro");
        // Changing the version after the file was picked must not affect how the workbook is read.
        vers->setCurrentIndex(0);  // "Excel 3.0": the file is read by what it is
        fogli->setFocus();
        // The list of sheets can be typed into; selecting its text first makes "Dati" replace what
        // it shows.
        fogli->lineEdit()->selectAll();
        QTest::keyClicks(fogli->lineEdit(), "Dati");
        QTest::keyClick(fogli->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(test::righeProva(m_db), QStringList({"A1|~|12.5|~|~|0"}));
    EXPECT_EQ(m_boxes.shown().value(0).file.filter, "Formato Excel (*.xls)|*.xls*");
    EXPECT_EQ(m_boxes.pending(), 0);
}

// A column the table lacks: the list, and the file must be chosen again.
TEST_F(TestoFinestreTest, SheetWindowRefusesUnknownColumns) {
    const QString libro = m_dir.file("colore.xlsx");
    sheet::test::runPython(QString::fromUtf8(
        "import sys, openpyxl\nwb = openpyxl.Workbook()\nwb.active.append(['CODICE', 'COLORE'])"
        "\nwb.active.append(['A1', 'rosso'])\nwb.save(sys.argv[1])\n"),
        {libro});
    // ImportaFoglio parts the lines of this message with a carriage return; the box shows them
    // with line feeds.
    m_boxes.expectOpenFile(libro).expectMsgBox(ui::vbOK, "campi non validi:\nCOLORE\n");
    trasferisci(1, 2, "FTrasfExcel", [&](QWidget& w) {
        childNamed<QPushButton>(w, "PulsSfoglia")->click();
        puls(w, 0)->click();
        EXPECT_TRUE(w.isVisible());
        // The path is emptied, and both the sheet list and Puls0 are disabled, so the same
        // workbook can't be tried again without picking it.
        EXPECT_TRUE(childNamed<QLineEdit>(w, "txtPath")->text().isEmpty());
        EXPECT_FALSE(puls(w, 0)->isEnabled());
        EXPECT_FALSE(childNamed<QComboBox>(w, "CmbFoglio")->isEnabled());
    });
    EXPECT_TRUE(test::righeProva(m_db).isEmpty());
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(TestoFinestreTest, SheetWindowOnAnUnreadableFileOffersTheFallBackNames) {
    scriviFile(m_dir.file("falso.xls"), "non un foglio");
    m_boxes.expectOpenFile(m_dir.file("falso.xls"))
        .expectMsgBox(ui::vbOK, "Non è possibile analizzare il file specificato.")
        .expectMsgBox(ui::vbOK, "Problemi durante l'apertura del foglio di lavoro");
    trasferisci(1, 2, "FTrasfExcel", [&](QWidget& w) {
        childNamed<QPushButton>(w, "PulsSfoglia")->click();
        auto* fogli = childNamed<QComboBox>(w, "CmbFoglio");
        // The sheets can't be listed, so three fixed names, Foglio1 to Foglio3, are offered
        // instead of an empty list.
        EXPECT_EQ(fogli->count(), 3);
        EXPECT_EQ(fogli->itemText(0), "Foglio1");
        EXPECT_EQ(fogli->itemText(2), "Foglio3");
        // Importing Foglio1 brings the second box. Unlike the refusal of unknown columns, this one
        // leaves the window open with the choice of sheet still useful.
        puls(w, 0)->click();  // the window stays for another sheet
        EXPECT_TRUE(w.isVisible());
    });
    const QStringList testi = m_boxes.messages();
    EXPECT_TRUE(testi.value(0).contains("Possibili cause:\n* Sulla macchina non è installato "
                                        "correttamente Excel.\n* Il file specificato non è un "
                                        "file di Excel valido."))
        << testi.value(0).toStdString();
    EXPECT_EQ(m_boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::exchange
