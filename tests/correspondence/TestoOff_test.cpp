// The client text editor offscreen on a correspondence row of a real archive.
#include "LinkDocFixture.h"

#include "correspondence/TestoOff.h"
#include "masterdata/clients/OffCli.h"

#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QTextDocument>

namespace ordivo::correspondence {
namespace {

// Drives the editor window over one OFFERTE row addressed to an agent and checks what ends up in
// the archive. apri registers the clicks to perform and then opens the window on m_riga, while
// testo reads the saved RTF back as plain text once the window has closed. Message boxes, file
// choices and the printer are scripted in the order they should appear. The last test reaches the
// same window through the correspondence list and its hook.
class TestoOffTest : public test::LinkDocTest {
protected:
    void SetUp() override {
        LinkDocTest::SetUp();
        m_db.execute("INSERT INTO OFFERTE (CODICE, DATA, TIPODEST, TITOLO, TESTO) VALUES "
                     "('A1', #04/01/2026#, 'A', 'Offerta primavera', '')");
        m_riga = m_db.openRecordset("SELECT * FROM OFFERTE WHERE CODICE='A1'");
    }
    void TearDown() override {
        // The hook is static and a test's lambda refers to that test's local variables, so it must
        // not survive the test. The recordset is released before the base class tears down the
        // archive it was opened on.
        TestoOff::RichiestaArticoli = nullptr;
        m_riga = {};
        LinkDocTest::TearDown();
    }
    void apri(std::function<void(QWidget&)> act) {
        TestoOff finestra;
        // The action has to be registered before Apri, since Apri is what opens the window and the
        // callers check the results as soon as it returns.
        test::whenOpen("TestoOff", [act](QWidget& w) { act(w); });
        finestra.Apri(m_riga, m_owner);
    }
    QString testo() {
        // A fresh recordset is opened, so the text comes from the archive and not from the row the
        // editor was holding.
        db::Recordset rs = m_db.openRecordset("SELECT TESTO FROM OFFERTE WHERE CODICE='A1'");
        QTextDocument d;
        rtf::readRtfText(rs.value(0).toString(), d);
        return d.toPlainText();
    }
    db::Recordset m_riga;
    common::CorrespondenceOwner m_owner{"A", "A1", "Verdi Mario", "Via Po 2", "Torino", "10100", "TO"};
};

TEST_F(TestoOffTest, AnAgentsTextGetsItsDataAndProductsAndIsWrittenOnClose) {
    documents::picker::PickerContext chiesto;
    TestoOff::RichiestaArticoli = [&chiesto](const documents::picker::PickerContext& c) {
        // The context is copied out so that it can be checked after the window has closed.
        chiesto = c;
        auto r = documents::picker::risultatoVuoto();
        r.append({"P1", "A1", "L", "9", "Euro", "Borsa", "", "", "", "", "", ""});
        return r;
    };
    apri([](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Gestione testi agente / Offerta primavera");
        EXPECT_EQ(w.findChild<QPushButton*>("Cli")->text(), "Ins. Dati agente");
        w.findChild<QPushButton*>("Cli")->click();
        auto* rtf = w.findChild<QTextEdit*>("RTF");
        // The caret goes to the end first, so that the products land after the three address
        // lines.
        rtf->moveCursor(QTextCursor::End);
        w.findChild<QPushButton*>("Prod")->click();
        EXPECT_EQ(w.windowTitle(), "Gestione testi agente / Offerta primavera");
        w.findChild<QPushButton*>("Fine")->click();
    });
    // For an agent the picker is asked for products with the agent's code as the firm, and for
    // that firm alone.
    EXPECT_EQ(chiesto.ditta, "A1");
    EXPECT_FALSE(chiesto.multiDitta);
    // The line end of the product line comes back as a single line break after the RTF round trip.
    EXPECT_EQ(testo(), "Verdi Mario\nVia Po 2\n10100 Torino TO\nP1\tBorsa\t9 Euro\n");
}

TEST_F(TestoOffTest, ImportRefusesAFileThatIsNotRtfAndExportReadsBack) {
    scrivi(settings::PathProgramma + "non.rtf", "testo semplice");
    const QString esportato = settings::PathProgramma + "fuori.rtf";
    test::ScopedScriptedPrompter boxes;
    // "Importa" uses the first two answers, the file choice and then the refusal; "File" uses the
    // last one.
    boxes.expectOpenFile(settings::PathProgramma + "non.rtf")
        .expectMsgBox(ui::vbOK, "Formato file non Rich Text Format (RTF). Importazione non possibile")
        .expectSaveFile(esportato);
    apri([](QWidget& w) {
        auto* rtf = w.findChild<QTextEdit*>("RTF");
        rtf->textCursor().insertText("Gentile cliente");  // as typed
        w.findChild<QPushButton*>("Importa")->click();
        // The refused import must leave what was typed in place.
        EXPECT_EQ(rtf->toPlainText(), "Gentile cliente");
        w.findChild<QPushButton*>("File")->click();
        w.close();  // the close box writes the text too
    });
    EXPECT_EQ(boxes.pending(), 0);
    QTextDocument d;
    // The exported file is read as raw bytes with readRtf, whereas testo decodes the string held
    // in the field.
    rtf::readRtf(leggi(esportato), d);
    EXPECT_EQ(d.toPlainText(), "Gentile cliente");
    EXPECT_EQ(testo(), "Gentile cliente");
}

TEST_F(TestoOffTest, PrintsTheWholeTextEvenWithASelection) {
    const QString pdf = settings::PathProgramma + "testo.pdf";
    test::ScopedScriptedPrompter boxes;
    // The first confirmation is cancelled, so its click must not get as far as asking for a
    // printer. Only the second click may use the printer answer.
    boxes.expectMsgBox(ui::vbCancel, "Conferma stampa testo")
        .expectMsgBox(ui::vbOK, "Conferma stampa testo")
        .expectPrinter(true, pdf);
    apri([](QWidget& w) {
        auto* rtf = w.findChild<QTextEdit*>("RTF");
        rtf->textCursor().insertText("Prima riga del testo\nSeconda riga");
        QTextCursor c = rtf->textCursor();
        // This selects "Prima", the first five characters. Both lines are looked for in the PDF,
        // so printing just the selection would fail.
        c.setPosition(0);
        c.setPosition(5, QTextCursor::KeepAnchor);
        rtf->setTextCursor(c);
        w.findChild<QPushButton*>("Stampa")->click();  // refused: nothing printed
        w.findChild<QPushButton*>("Stampa")->click();
        w.close();
    });
    EXPECT_EQ(boxes.pending(), 0);
    QProcess p;
    // The last argument, a dash, makes pdftotext write to standard output, where it is read below.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString letto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(letto.contains("Prima riga del testo")) << letto.toStdString();
    EXPECT_TRUE(letto.contains("Seconda riga"));
}

// The correspondence list of an agent opens the editor on its row by a double click, and "Fine"
// writes the text.
TEST_F(TestoOffTest, TheCorrespondenceListOpensItOnItsRow) {
    common::ApriTestoOff = [](db::Recordset& Data1, const common::CorrespondenceOwner& owner) {
        TestoOff finestra;
        finestra.Apri(Data1, owner);
    };
    db::Recordset agente = m_db.openRecordset("SELECT * FROM AGENTI WHERE CODAGE='A1'");
    masterdata::OffCli elenco(&m_db);
    test::whenOpen("OffCli", [](QWidget& w) {
        // The handler for the editor is registered inside the one for the list, before the double
        // click that opens the editor.
        test::whenOpen("TestoOff", [](QWidget& t) {
            EXPECT_EQ(t.windowTitle(), "Gestione testi agente / Offerta primavera");
            t.findChild<QTextEdit*>("RTF")->textCursor().insertText("Caro agente");
            t.findChild<QPushButton*>("Fine")->click();
        });
        auto* griglia = w.findChild<QAbstractItemView*>("DBGrid1");
        // The signal is emitted directly on the first cell, so no mouse position or visible layout
        // is involved.
        emit griglia->doubleClicked(griglia->model()->index(0, 0));
        w.close();
    });
    elenco.Apri(agente, "A");
    // The hook is shared by the whole program and is cleared here, because TearDown resets only
    // the product picker.
    common::ApriTestoOff = nullptr;
    EXPECT_EQ(testo(), "Caro agente");
}

}  // namespace
}  // namespace ordivo::correspondence
