// The import/export window offscreen on a real archive, its boxes and dialogs scripted.
#include "exchange/transfer/FImportaEsporta.h"

#include "exchange/transfer/FImportaEsportaLogic.h"
#include "exchange/transfer/FImportaEsportaLogicEsporta.h"
#include "exchange/transfer/FImportaEsportaLogicImporta.h"
#include "exchange/transfer/ImportLog.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "common/TransferHooks.h"
#include "archivecopy/ServerDump.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ordivo::exchange {
namespace {

using test::childNamed;

// The tests open the real window on a test archive and work its controls by object name, while a
// scripted prompter answers the message boxes and file dialogs. Each test queues its expected
// boxes first, then passes its clicks to apri, and afterwards checks the files, the archive and
// that no expected box is left. The archive reaches the window through the global
// common::DbPrincipale, which the fixture sets and clears around each test.
class FImportaEsportaTest : public test::ArchiveTest {
protected:
    // The base class runs first because it provides m_db and m_dir, which the next two lines use.
    void SetUp() override {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_file = m_dir.file("agenti.ovy");
    }
    // The global handle is dropped before the base class cleans up, so it no longer refers to this
    // test's archive.
    void TearDown() override {
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Runs act inside the window, then closes it.
    void apri(const std::function<void(QWidget&)>& act) {
        // The action is registered before the window opens, since the tests read its results right
        // after apri returns. An ASSERT that fails inside act leaves only act, so the window is
        // still closed.
        test::whenOpen("FImportaEsporta", [act](QWidget& w) {
            act(w);
            w.close();
        });
        FImportaEsporta::Apri();
    }
    // The window opens in the information mode, so export tests must call this before they use the
    // transfer button.
    static void esportazione(QWidget& w) { childNamed<QRadioButton>(w, "OptIo0")->click(); }
    static void seleziona(QWidget& w, const QStringList& tabelle) {
        auto* lista = childNamed<QListWidget>(w, "LstTabl");
        // Each name must be in the list exactly as written: for one that is not, value(0) is a
        // null pointer and the call on it crashes. Names add to the selection already made.
        for (const QString& t : tabelle)
            lista->findItems(t, Qt::MatchExactly).value(0)->setSelected(true);
    }
    static void trasferisci(QWidget& w) { childNamed<QPushButton>(w, "PulsTrasf")->click(); }
    // Boxes are answered in the order they were queued. pending() counts the ones not yet used,
    // shown() holds those that appeared, file dialogs included.
    test::ScopedScriptedPrompter m_boxes;
    QString m_file;
};

TEST_F(FImportaEsportaTest, ChecksStopTheExportBeforeItsDialog) {
    m_boxes.expectMsgBox(ui::vbOK, "Nessuna tabella selezionata.")
        .expectMsgBox(ui::vbOK, "Periodo di riferimento non valido.");
    apri([](QWidget& w) {
        // Information mode at opening: the analysis is there, the transfer button is not.
        EXPECT_TRUE(childNamed<QRadioButton>(w, "OptIo2")->isChecked());
        EXPECT_TRUE(childNamed<QPushButton>(w, "PulsInf1")->isEnabled());
        EXPECT_FALSE(childNamed<QPushButton>(w, "PulsTrasf")->isEnabled());
        esportazione(w);
        trasferisci(w);
        auto* tipi = childNamed<QListWidget>(w, "LstProfPart");
        tipi->setCurrentRow(0);
        // setCurrentRow does not emit itemClicked, so the signal a user's click would cause is
        // sent by hand.
        emit tipi->itemClicked(tipi->item(0));
        auto* periodo = childNamed<common::IntervData>(w, "IntData");
        // The start, 1 March, lies after the end, 1 February, which makes the period invalid.
        periodo->setDataIniziale(QDate(2025, 3, 1));
        periodo->setDataFinale(QDate(2025, 2, 1));
        trasferisci(w);
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_EQ(m_boxes.shown().size(), 2);  // no file dialog
}

TEST_F(FImportaEsportaTest, DatesComeFromTheProgramsClock) {
    // With the clock at 15 June 2020 the period must run from 1 January of that year to the same
    // day. A default taken from the system clock would fail here.
    const vb::PinnedClock clock(QDateTime(QDate(2020, 6, 15), QTime(10, 0)));
    QDate inizio, fine, attivita;
    apri([&](QWidget& w) {
        auto* periodo = childNamed<common::IntervData>(w, "IntData");
        inizio = periodo->DataIniziale();
        fine = periodo->DataFinale();
        esportazione(w);
        attivita = childNamed<QDateEdit>(w, "DtAttiv")->date();
    });
    EXPECT_EQ(inizio, QDate(2020, 1, 1));
    EXPECT_EQ(fine, QDate(2020, 6, 15));
    EXPECT_EQ(attivita, QDate(2020, 6, 8));  // a week back
}

TEST_F(FImportaEsportaTest, ExistingFileAnsweredNoKeepsItsBytes) {
    QFile vecchio(m_file);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    // The save dialog gives the name of a file that exists, and the No to the question that
    // follows must end the export before anything is written.
    m_boxes.expectSaveFile(m_file).expectMsgBox(ui::vbNo, "esistente.");
    apri([](QWidget& w) {
        esportazione(w);
        seleziona(w, {"AGENTI"});
        trasferisci(w);
    });
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(FImportaEsportaTest, FailingFilterLeavesNoFile) {
    m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Rossi')");
    m_boxes.expectSaveFile(m_file).expectMsgBox(ui::vbOK, "Problemi con l'esportazione:");
    apri([](QWidget& w) {
        esportazione(w);
        seleziona(w, {"CLIENTI", "CLIDITT"});  // the agent filter needs LISTINI too
        childNamed<QCheckBox>(w, "ChKAge2")->setChecked(true);
        trasferisci(w);
    });
    // The export fails after the file name was chosen, so a partly written file must not remain.
    EXPECT_FALSE(QFile::exists(m_file));
    // Entry 0 is the save dialog and entry 1 the error box.
    EXPECT_EQ(m_boxes.shown().value(1).icon(), ui::vbCritical);
    EXPECT_EQ(m_boxes.pending(), 0);
}

// The import lists only names ending in .ovy: a name typed without it gets it.
TEST_F(FImportaEsportaTest, ANameTypedWithoutTheExtensionIsSavedWithIt) {
    // The dialog returns "agenti", and m_file is the same path ending in .ovy. The last two checks
    // make sure that the file exists under the full name only.
    m_boxes.expectSaveFile(m_dir.file("agenti")).expectMsgBox(ui::vbOK, "eseguita con successo.");
    apri([](QWidget& w) {
        esportazione(w);
        seleziona(w, {"AGENTI"});
        trasferisci(w);
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_TRUE(QFile::exists(m_file));
    EXPECT_FALSE(QFile::exists(m_dir.file("agenti")));
}

// The agency is typed as a user types it; the file just written is then analysed.
TEST_F(FImportaEsportaTest, ExportWithTypedAgencyThenAnalysis) {
    // Two customers with different agencies: only C1 may reach the file, so the analysis must
    // count one row.
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, AGENZIA) VALUES ('C1', 'Uno', 'NORD')");
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, AGENZIA) VALUES ('C2', 'Due', 'SUD')");
    m_boxes.expectSaveFile(m_file)
        .expectMsgBox(ui::vbOK, "eseguita con successo.")
        .expectOpenFile(m_file, "");
    QString analisi;
    apri([&analisi](QWidget& w) {
        esportazione(w);
        seleziona(w, {"CLIENTI"});
        // The agency field becomes visible only with this tick, and the typing below needs a
        // visible field with the focus.
        childNamed<QCheckBox>(w, "ChkAb")->click();
        auto* agenzia = childNamed<QLineEdit>(w, "Agebanca");
        ASSERT_TRUE(agenzia->isVisible());
        agenzia->setFocus();
        // Typed in lower case although the archive holds NORD; the export must still find C1.
        QTest::keyClicks(agenzia, "nord");
        // Tab takes the focus away from the field, as a user would before pressing the button.
        QTest::keyClick(agenzia, Qt::Key_Tab);
        trasferisci(w);
        childNamed<QRadioButton>(w, "OptIo2")->click();
        // The analysis opens the information box over the file just written. FrameIO, the mode
        // box, stays disabled until PulsInfFile1 closes it.
        childNamed<QPushButton>(w, "PulsInf1")->click();
        EXPECT_FALSE(childNamed<QWidget>(w, "FrameIO")->isEnabled());
        analisi = childNamed<QPlainTextEdit>(w, "TxtInf")->toPlainText();
        childNamed<QPushButton>(w, "PulsInfFile1")->click();
        EXPECT_TRUE(childNamed<QWidget>(w, "FrameIO")->isEnabled());
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_TRUE(analisi.contains("Numero Tabelle Contenute: 1")) << analisi.toStdString();
    EXPECT_TRUE(analisi.contains("CLIENTI    ( 1 )")) << analisi.toStdString();
    EXPECT_TRUE(analisi.endsWith("Annotazioni:\nNessuna")) << analisi.toStdString();
}

// Both fixed kinds from the window: the period's document into its file, the note as typed.
TEST_F(FImportaEsportaTest, OrdersAndInvoicesExportFromTheWindow) {
    // Dates between # signs are written month first: 15 and 20 January 2025, both inside the
    // period set below.
    m_db.execute("INSERT INTO VENDITE (ID_KEY, CODCLI, DATA) VALUES (41, 'C1', #01/15/2025#)");
    m_db.execute("INSERT INTO FATTURE (ID_KEY, CODCLI, DATA) VALUES (51, 'C1', #01/20/2025#)");
    // The order matters: entry 0 must match row 0 of LstProfPart, the orders, and entry 1 the
    // invoices. The same order gives the sequence of the queued boxes.
    const struct {
        const char* tabella;
        const char* file;
        const char* chiave;
    } tipi[] = {{"VENDITE", "ordini.ovy", "41"}, {"FATTURE", "fatture.ovy", "51"}};
    for (const auto& t : tipi)
        m_boxes.expectSaveFile(m_dir.file(t.file))
            .expectMsgBox(ui::vbOK, "eseguita con successo.");
    apri([&tipi](QWidget& w) {
        esportazione(w);
        auto* note = childNamed<QPlainTextEdit>(w, "TxtNote");
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(tipi[i].tabella);
            auto* lista = childNamed<QListWidget>(w, "LstProfPart");
            lista->setCurrentRow(i);
            emit lista->itemClicked(lista->item(i));
            auto* periodo = childNamed<common::IntervData>(w, "IntData");
            periodo->setDataIniziale(QDate(2025, 1, 1));
            periodo->setDataFinale(QDate(2025, 1, 31));
            // The note is typed only for the orders. It must stay in its field when the kind
            // changes, since both files are checked for it below.
            if (i == 0) {
                note->setFocus();
                QTest::keyClicks(note, "Consegna di gennaio");
            }
            trasferisci(w);
        }
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    for (const auto& t : tipi) {
        SCOPED_TRACE(t.tabella);
        // The exported file is itself a database, so it is opened as one. The document's table
        // must be the first created in it.
        db::Database file = db::Database::open(m_dir.file(t.file));
        EXPECT_EQ(file.tableNamesInCreationOrder().value(0), t.tabella);
        db::Recordset rs = file.openRecordset(QString("SELECT ID_KEY FROM ") + t.tabella);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value(0).toString(), t.chiave);
        // The note is kept as a property of the file and not in a table, hence the two empty
        // arguments before its name.
        EXPECT_EQ(file.property({}, {}, QString::fromLatin1(kNoteProperty))->value.toString(),
                  "Consegna di gennaio");
    }
}

TEST_F(FImportaEsportaTest, ProfilesAreMadeFilledAndLoaded) {
    // The three answers serve PulsProf0 (new profile), PulsProf2 (store the selection) and
    // PulsProf1 (delete), in that order.
    m_boxes.expectInputBox(QStringLiteral("Anagrafiche"), "Immettere il nome del profilo:")
        .expectMsgBox(ui::vbYes, "Impostare la selezione attuale")
        .expectMsgBox(ui::vbYes, "Eliminare definitivamente il profilo");
    apri([](QWidget& w) {
        esportazione(w);
        childNamed<QPushButton>(w, "PulsProf0")->click();
        auto* profili = childNamed<QListWidget>(w, "LstProf");
        ASSERT_EQ(profili->count(), 1);
        auto* lista = childNamed<QListWidget>(w, "LstTabl");
        EXPECT_EQ(lista->count(), 0);  // a new profile has no tables
        auto* soloSelezionate = childNamed<QCheckBox>(w, "ChkSel");
        EXPECT_TRUE(soloSelezionate->isChecked());
        // With the tick on, the list shows only the profile's tables, none so far. It must come
        // off before any table can be selected.
        soloSelezionate->click();  // every table again, unselected
        EXPECT_GT(lista->count(), 10);
        seleziona(w, {"NOTECLI", "CLIENTI"});
        EXPECT_TRUE(childNamed<QCheckBox>(w, "ChkAttiv")->isVisible());
        childNamed<QPushButton>(w, "PulsProf2")->click();
        // The selection is cleared so that what is selected after the next click can only come
        // from the stored profile.
        lista->clearSelection();
        emit profili->itemClicked(profili->item(0));
        QStringList scelte;
        for (QListWidgetItem* i : lista->selectedItems()) scelte << i->text();
        // Sorted so that the comparison does not depend on the order in which the list returns its
        // items.
        scelte.sort();
        EXPECT_EQ(scelte, QStringList({"CLIENTI", "NOTECLI"}));
        EXPECT_EQ(lista->count(), 2);
        childNamed<QPushButton>(w, "PulsProf1")->click();
        EXPECT_EQ(profili->count(), 0);
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    // Deleting the profile must also remove its table rows, not only its entry in the list.
    EXPECT_EQ(m_db.openRecordset("SELECT Count(*) FROM DETTPROF").value(0).toInt(), 0);
}

// Real presses on the mode box's pictures: the background's left half chooses import, the
// rest (its middle included) export, an arrow the information mode; the chosen mode's arrow
// comes to the front, and while the information box is open the pictures choose nothing.
TEST_F(FImportaEsportaTest, PicturesChooseTheMode) {
    // An empty name is not a cancelled dialog: it leaves the information box open, which the last
    // step of this test needs.
    m_boxes.expectOpenFile(QString(), "");
    apri([](QWidget& w) {
        auto* sfondo = childNamed<QLabel>(w, "ImgSfondo");
        const int meta = sfondo->width() / 2;
        // Wide enough for the points below to be distinct and for x = 3 to lie in the left half.
        ASSERT_GT(meta, 10);
        // childAt returns the topmost visible child at a point. The arrows overlap at the centre
        // of their parent, so the name found there is the arrow in front.
        const auto inFronte = [&w] {
            QWidget* posto = childNamed<QLabel>(w, "ImgFreccia0")->parentWidget();
            return posto->childAt(posto->rect().center())->objectName();
        };
        EXPECT_EQ(inFronte(), "ImgFreccia2");  // opened in the information mode
        // With a width of 200, meta is 100: x = 99 chooses import and x = 100 export. The clicks
        // run in sequence on one window, so they go from import to export, back to import and to
        // export again, and each change has to show.
        const struct {
            const char* id;
            int x;
            int verso;
        } casi[] = {{"left_edge", 0, 1},          {"just_left_of_middle", meta - 1, 1},
                    {"middle", meta, 0},          {"back_to_import", 3, 1},
                    {"right_edge", 2 * meta - 1, 0}};
        for (const auto& c : casi) {
            SCOPED_TRACE(c.id);
            QTest::mouseClick(sfondo, Qt::LeftButton, {}, QPoint(c.x, sfondo->height() / 2));
            const QString scelta = QString("OptIo%1").arg(c.verso);
            EXPECT_TRUE(childNamed<QRadioButton>(w, scelta.toLatin1().constData())->isChecked());
            EXPECT_EQ(inFronte(), QString("ImgFreccia%1").arg(c.verso));
            EXPECT_TRUE(childNamed<QWidget>(w, "FrmDettaglio0")->isVisible());
        }
        auto* freccia = childNamed<QLabel>(w, "ImgFreccia0");
        // The last case left export chosen, so this arrow is in front and can be pressed. Pressing
        // it must lead to the information mode, not to export.
        QTest::mouseClick(freccia, Qt::LeftButton, {}, freccia->rect().center());
        EXPECT_TRUE(childNamed<QRadioButton>(w, "OptIo2")->isChecked());
        EXPECT_EQ(inFronte(), "ImgFreccia2");
        EXPECT_TRUE(childNamed<QWidget>(w, "FrmDettaglio1")->isVisible());
        childNamed<QPushButton>(w, "PulsInf1")->click();  // an empty name: the box stays open
        // This point is in the left half and would choose import if the pictures still answered.
        QTest::mouseClick(sfondo, Qt::LeftButton, {}, QPoint(0, 1));
        EXPECT_TRUE(childNamed<QRadioButton>(w, "OptIo2")->isChecked());
    });
    EXPECT_EQ(m_boxes.pending(), 0);
}

// "Stampa" prints the whole analysis, a notes line wider than the page included; a printer
// that cannot start says so.
TEST_F(FImportaEsportaTest, AnalysisPrintsWhatTheBoxShows) {
    QString note;
    // Numbered words, consegna1, consegna2 and so on up to at least 240 characters: each is
    // different, so a lost or misplaced word shows in the comparison. The trailing space is
    // trimmed because the analysis must end with the note.
    for (int i = 1; note.size() < 240; ++i) note += QString("consegna%1 ").arg(i);
    note = note.trimmed();
    SceltaEsportazione s;
    s.tipo = kOrdini;
    s.dataIniziale = s.dataFinale = QDate(2025, 1, 1);
    s.note = note;
    QString messaggio;
    // The file is made by calling EsportaDati directly, since only the analysis and its printing
    // are under test in the window.
    ASSERT_TRUE(EsportaDati(m_db, m_file, s, messaggio)) << messaggio.toStdString();
    const QString pdf = m_dir.file("analisi.pdf");
    m_boxes.expectOpenFile(m_file, "").expectMsgBox(ui::vbOK, "Errore della stampante");
    QString analisi;
    apri([&](QWidget& w) {
        childNamed<QPushButton>(w, "PulsInf1")->click();
        analisi = childNamed<QPlainTextEdit>(w, "TxtInf")->toPlainText();
        // stampante() returns the window's own printer by reference, so the settings made here
        // apply to the next press of the print button.
        QPrinter& stampante = static_cast<FImportaEsporta&>(w).stampante();
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(pdf);
        auto* stampa = childNamed<QPushButton>(w, "PulsInfFile0");
        QTest::mouseClick(stampa, Qt::LeftButton);
        // The folder "manca" does not exist, so the printer cannot start. The different name
        // leaves the first PDF as it was.
        stampante.setOutputFileName(m_dir.file("manca/analisi.pdf"));
        QTest::mouseClick(stampa, Qt::LeftButton);
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    // Checked first, since the comparison below says nothing about the wide line if the box did
    // not show it.
    ASSERT_TRUE(analisi.endsWith(note)) << analisi.toStdString();
    QProcess testo;
    // Needs the pdftotext program on the path; "-" sends the text to standard output. If it cannot
    // be started, waitForFinished returns false and the test fails here.
    testo.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(testo.waitForFinished(30000));
    // Lines may break elsewhere on paper; the words and their order may not change.
    const auto parole = [](const QString& t) { return t.simplified(); };
    EXPECT_EQ(parole(QString::fromUtf8(testo.readAllStandardOutput())), parole(analisi));
}

// A cancelled dialog and a file that is no transfer file both close the box and free the mode.
TEST_F(FImportaEsportaTest, AnalysisCancelledOrRefusedClosesTheBox) {
    QFile altro(m_file);
    ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
    altro.write("non un database");
    altro.close();
    // std::nullopt stands for a cancelled dialog, which closes the box, whereas the empty name
    // used for the pictures' test keeps it open.
    m_boxes.expectOpenFile(std::nullopt, "")
        .expectOpenFile(m_file, "")
        .expectMsgBox(ui::vbOK, "Problemi con l'apertura del file.");
    apri([](QWidget& w) {
        // Pass 0 meets the cancelled dialog and pass 1 the refused file. The second pass works
        // only if the first one freed the window.
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            childNamed<QPushButton>(w, "PulsInf1")->click();
            EXPECT_FALSE(childNamed<QWidget>(w, "FrmInfFile")->isVisible());
            EXPECT_TRUE(childNamed<QWidget>(w, "FrameIO")->isEnabled());
            EXPECT_TRUE(childNamed<QWidget>(w, "FrmDettaglio1")->isVisible());
        }
    });
    EXPECT_EQ(m_boxes.pending(), 0);
    // Two dialogs and one message box. The ASSERT protects the access to index 2 below.
    ASSERT_EQ(m_boxes.shown().size(), 3);
    EXPECT_EQ(m_boxes.shown()[2].title, "ATTENZIONE");
    EXPECT_EQ(m_boxes.shown()[2].icon(), ui::vbCritical);
}

// A profile removed elsewhere after the list was read loads nothing and says so.
TEST_F(FImportaEsportaTest, ProfileGoneMeanwhileLoadsNothing) {
    // Written straight into the archive before the window opens, so that the window finds it when
    // it reads its list.
    m_db.execute("INSERT INTO PROFTRASF (DESCR) VALUES ('Sparito')");
    m_boxes.expectMsgBox(ui::vbOK, "Il profilo selezionato non esiste");
    apri([this](QWidget& w) {
        esportazione(w);
        auto* lista = childNamed<QListWidget>(w, "LstTabl");
        const int tabelle = lista->count();
        // The row goes while the window still lists the profile, so the click below asks for an id
        // that no longer exists.
        m_db.execute("DELETE FROM PROFTRASF");
        auto* profili = childNamed<QListWidget>(w, "LstProf");
        emit profili->itemClicked(profili->item(0));
        EXPECT_EQ(lista->count(), tabelle);
    });
    EXPECT_EQ(m_boxes.pending(), 0);
}


// An import typed as a user would: the table picked by its first letters, the options by
// keys, the transfer button pressed with the keyboard.
TEST_F(FImportaEsportaTest, ImportModeRunsTheImportFromTheKeyboard) {
    m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Rossi')",
                 db::ExecuteMode::FailOnError);
    SceltaEsportazione s;
    s.tabelle = {"AGENTI"};
    QString errore;
    ASSERT_TRUE(EsportaDati(m_db, m_file, s, errore)) << errore.toStdString();
    // The value is changed after the export, so "Rossi" can return only from the file.
    m_db.execute("UPDATE AGENTI SET RAGSOC = 'cambiato'", db::ExecuteMode::FailOnError);
    m_boxes.expectOpenFile(m_file, "")
        .expectMsgBox(ui::vbYes, "Proseguire con l'importazione ?")
        .expectMsgBox(ui::vbOK, "Importazione dati eseguita con successo.");
    apri([](QWidget& w) {
        childNamed<QRadioButton>(w, "OptIo1")->click();
        auto* lista = childNamed<QListWidget>(w, "LstTabl");
        lista->setFocus();
        // Typing in a list moves the current item to the match. Whether that also selects it
        // depends on the list's selection mode.
        QTest::keyClicks(lista, "AGENTI");
        ASSERT_TRUE(lista->currentItem());
        ASSERT_EQ(lista->currentItem()->text(), "AGENTI");
        // Space toggles the item in a multiple selection, so it is pressed only when the item is
        // not selected yet; otherwise it would take the selection away.
        if (!lista->currentItem()->isSelected()) QTest::keyClick(lista, Qt::Key_Space);
        ASSERT_EQ(lista->selectedItems().size(), 1);
        // This test installs no copy hook, so the backup is left out.
        auto* noBackup = childNamed<QCheckBox>(w, "ChkNoBackup");
        noBackup->setFocus();
        QTest::keyClick(noBackup, Qt::Key_Space);
        ASSERT_TRUE(noBackup->isChecked());
        // The agent's filter stays in sight on a general import.
        EXPECT_TRUE(childNamed<QCheckBox>(w, "ChKAge2")->isVisibleTo(&w));
        auto* trasf = childNamed<QPushButton>(w, "PulsTrasf");
        EXPECT_EQ(trasf->text(), "&Importa");
        trasf->setFocus();
        QTest::keyClick(trasf, Qt::Key_Space);
    });
    // Read through the global handle, the one the window was given, after the window has closed.
    db::Recordset rs = common::DbPrincipale.openRecordset("SELECT RAGSOC FROM AGENTI");
    EXPECT_EQ(rs.value(0).toString(), "Rossi");
    EXPECT_EQ(m_boxes.pending(), 0);
    const QString log = LeggiLogImp();
    // The log opens with a line of 50 equals signs and an empty line, then names the table.
    EXPECT_TRUE(log.startsWith(QString(50, '=') + "\r\n\r\nTabella: AGENTI")) << log.toStdString();
    EXPECT_TRUE(log.contains("Importazione Dati (Formato .Ovy)\r\n\r\nFile Importazione:" + m_file));
}

// A failure after this run's backup offers the restore; with the backup left out it does not.
TEST_F(FImportaEsportaTest, FailedImportOffersTheRestoreOfItsOwnBackup) {
    // A transfer file is built by hand that can be read but not imported. Without the indexes of
    // CLIENTI it accepts code C1 twice, while the archive's own table refuses the second one.
    db::Database f = db::Database::create(m_file);
    db::TableDef def = m_db.tableShape("CLIENTI");
    def.indexes.clear();
    f.createTable(def);
    f.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C1')", db::ExecuteMode::FailOnError);
    f.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C1')", db::ExecuteMode::FailOnError);
    f.close();
    // Hooks are global. This one makes a real copy, so the backup file checked at the end exists.
    common::CopiaArchivioServer = [](const QString& l, const QString& t) {
        return archivecopy::copyArchive(l, t);
    };
    QStringList ripristini;
    // The restore only records the path it was given and reports success; the archive itself is
    // not touched.
    common::RipristinaArchivioDaBackUp = [&](const QString& b) {
        ripristini << b;
        return true;
    };
    // The first five answers belong to the run with a backup, up to the confirmed restore. The
    // last three belong to the run without one, where the failure message must come with no offer
    // to restore.
    m_boxes.expectOpenFile(m_file, "")
        .expectMsgBox(ui::vbYes, "Proseguire")
        .expectMsgBox(ui::vbYes, "Ripristinare il database ?")
        .expectMsgBox(ui::vbYes, "File di BackUp individuato.")
        .expectMsgBox(ui::vbOK, "Database Recuperato Correttamente !")
        .expectOpenFile(m_file, "")
        .expectMsgBox(ui::vbYes, "Proseguire")
        .expectMsgBox(ui::vbOK, "Importazione Fallita. File Dati Corrotto.");
    apri([](QWidget& w) {
        childNamed<QRadioButton>(w, "OptIo1")->click();
        childNamed<QListWidget>(w, "LstTabl")->findItems("CLIENTI", Qt::MatchExactly)
            .value(0)->setSelected(true);
        childNamed<QRadioButton>(w, "OptImp0")->click();  // replace: the second C1 breaks CLICOD
        childNamed<QPushButton>(w, "PulsTrasf")->click();
        // The table and the replace option stay chosen, so the second run differs from the first
        // only in the backup.
        childNamed<QCheckBox>(w, "ChkNoBackup")->setChecked(true);
        childNamed<QPushButton>(w, "PulsTrasf")->click();
    });
    // Both hooks are cleared because they outlive the test, and the restore hook holds a reference
    // to the local ripristini.
    common::RipristinaArchivioDaBackUp = {};
    common::CopiaArchivioServer = {};
    const QString backup = PercorsoBackUp(common::DbPrincipale.name());
    // One entry only: the backup of the first run still exists during the second, and must not be
    // offered again.
    EXPECT_EQ(ripristini, QStringList({backup}));
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_EQ(m_boxes.pending(), 0);
    // Both failures must name the table and the row, which is the second because that is where C1
    // repeats.
    EXPECT_EQ(m_boxes.messages().filter("Tabella CLIENTI, riga 2").size(), 2);
}

TEST_F(FImportaEsportaTest, ImportCancelledAtTheFileDialogLeavesTheSeparatorAlone) {
    m_boxes.expectOpenFile(std::nullopt, "");
    apri([](QWidget& w) {
        childNamed<QRadioButton>(w, "OptIo1")->click();
        childNamed<QCheckBox>(w, "ChkNoBackup")->setChecked(true);
        childNamed<QListWidget>(w, "LstTabl")->item(0)->setSelected(true);
        childNamed<QPushButton>(w, "PulsTrasf")->click();
    });
    QFile f(PercorsoLogImp());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The separator is in the log although nothing was imported, and no other line may follow it.
    EXPECT_EQ(f.readAll(), QByteArray(50, '=') + "\r\n");
}

TEST_F(FImportaEsportaTest, LogViewAndRestoreSayWhatIsMissing) {
    // No import has run in this test, so there is neither a log to show nor a backup to restore.
    m_boxes.expectMsgBox(ui::vbOK, "File ovdimp.log non trovato. Eseguire un'importazione prima !")
        .expectMsgBox(ui::vbOK, "Impossibile recuperare i dati !");
    apri([this](QWidget& w) {
        EXPECT_TRUE(childNamed<QPushButton>(w, "PulsInf0")->isEnabled());
        EXPECT_TRUE(childNamed<QPushButton>(w, "PulsInf2")->isEnabled());
        childNamed<QPushButton>(w, "PulsInf0")->click();
        // Without a log the information box must not stay open, so the mode can still be changed.
        EXPECT_TRUE(childNamed<QWidget>(w, "FrameIO")->isEnabled());
        childNamed<QPushButton>(w, "PulsInf2")->click();
        // The log is written by the same class that an import uses, and the second button press
        // must show it without reopening the window.
        ImportLog(PercorsoLogImp()).write(QString::fromUtf8("prima riga è"));
        ImportLog(PercorsoLogImp()).write("seconda");
        childNamed<QPushButton>(w, "PulsInf0")->click();
        EXPECT_EQ(childNamed<QPlainTextEdit>(w, "TxtInf")->toPlainText(),
                  QString::fromUtf8("prima riga è\nseconda\n"));
        // Now there is something to show: the box is open and the mode box is disabled.
        EXPECT_FALSE(childNamed<QWidget>(w, "FrameIO")->isEnabled());
        (void)this;
    });
    QFile f(PercorsoLogImp());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each write ends its line with CR LF, and è is stored as the single byte E8, not as the two
    // bytes of UTF-8. The text box above shows the same lines with a plain line feed.
    EXPECT_EQ(f.readAll(), QByteArray("prima riga \xe8\r\nseconda\r\n"));
}

}  // namespace
}  // namespace ordivo::exchange
