// The sent-texts window offscreen: listing, deleting and printing one text's recipients.
#include "masterdata/clients/Invio_Testi.h"

#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace ordivo::masterdata {
namespace {

// A plain list of the log, enough to see which rows a selection prints.
const char kLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="StaInvio" orientation="portrait" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10">
  <table name="INVIO_TESTI"/>
  <section area="D" height="5">
    <field x="0" y="0" w="30" h="4" source="{INVIO_TESTI.CODCLI}"/>
    <field x="32" y="0" w="100" h="4" source="{INVIO_TESTI.NOMEFILE}"/>
  </section>
</report>
)";

// Runs the real window on a seeded log. The helpers find its controls by object name, so renaming
// a control breaks these tests at run time and not at compile time.
class Invio_TestiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // Shared program state, not owned by the fixture: TearDown has to empty it again, or a
        // later test would inherit this archive.
        common::DbPrincipale = m_db;
        // Two sendings of the same letter, the other file's recipient apart.
        invio("CLI_A", "lettera.doc", "2024-05-02T10:00:00", "INVIATO");
        invio("CLI_B", "lettera.doc", "2024-05-02T10:01:00", "NON INVIATO");
        invio("CLI_A", "lettera.doc", "2024-06-01T09:00:00", "INVIATO");
        invio("CLI_Z", "D'Amico.doc", "2024-06-01T09:00:00", "INVIATO");
    }
    void TearDown() override {
        // Dropped before the base class takes the archive down, so the global handle does not
        // outlive it.
        common::DbPrincipale = db::Database();
        test::ArchiveTest::TearDown();
    }
    void invio(const char* cli, const char* file, const char* quando, const char* esito) {
        m_db.execute("INSERT INTO INVIO_TESTI (CODCLI, RAGSOC, EMAILCLI, NOMEFILE, DATAINVIO, ESITO) "
                     "VALUES (?, 'Cliente', 'a@b.it', ?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {cli, file, QDateTime::fromString(quando, Qt::ISODate), esito});
    }
    // Reads the table directly, so a deletion is confirmed in the archive and not just in the
    // grid.
    int stored(const char* file) {
        return m_db.openRecordset("SELECT COUNT(*) FROM INVIO_TESTI WHERE NOMEFILE = ?",
                                  db::RecordsetType::Snapshot, {file}).value(0).toInt();
    }
    // Opens the window on the file name and runs body inside it, then closes it.
    void nellaFinestra(const QString& file, const std::function<void(Invio_Testi&)>& body) {
        Invio_Testi finestra(&m_db);
        bool aperta = false;
        // Queued before Apri, so it fires inside the window's event loop. With finestra as its
        // context object the timer is dropped if the window goes first.
        QTimer::singleShot(0, &finestra, [&] {
            aperta = true;
            body(finestra);
            // Closing the window is what lets Apri return; a body must therefore leave the window
            // open and idle.
            finestra.findChild<QPushButton*>("End")->click();
        });
        finestra.Apri(file);
        // Without this a body that never ran would pass unnoticed, along with all the expectations
        // inside it.
        EXPECT_TRUE(aperta);
    }
    // Counts what the grid's model shows, so after a deletion it also proves that the list was
    // refreshed.
    static int righe(Invio_Testi& w) { return w.findChild<ui::BoundGrid*>("DBGrid1")->model()->rowCount(); }
    static void premi(Invio_Testi& w, const char* nome) { w.findChild<QPushButton*>(nome)->click(); }
};

TEST_F(Invio_TestiTest, BothSendingsListedAndDeletedOnYes) {
    test::ScopedScriptedPrompter boxes;
    nellaFinestra("lettera.doc", [&](Invio_Testi& w) {
        EXPECT_EQ(w.windowTitle(), "Testi già inviati");
        // CLI_A twice and CLI_B once. The row marked NON INVIATO counts too: the list goes by file
        // name, whatever the outcome.
        EXPECT_EQ(righe(w), 3);
        // Each answer is scripted just before its press, which ties the No to the first deletion
        // and the Yes to the second.
        boxes.expectMsgBox(ui::vbNo, "Confermi di voler cancellare la lista di invio?");
        premi(w, "btElimina");
        EXPECT_EQ(righe(w), 3);
        boxes.expectMsgBox(ui::vbYes, "Confermi di voler cancellare la lista di invio?");
        premi(w, "btElimina");
        EXPECT_EQ(righe(w), 0);
    });
    // Index 0 is the box answered No, the first one shown.
    EXPECT_EQ(boxes.shown().at(0).shownTitle(), "Attenzione");
    EXPECT_EQ(stored("lettera.doc"), 0);
    EXPECT_EQ(stored("D'Amico.doc"), 1);
}

TEST_F(Invio_TestiTest, NeverSentListsNothing) {
    test::ScopedScriptedPrompter boxes;
    nellaFinestra("mai.doc", [&](Invio_Testi& w) {
        EXPECT_EQ(righe(w), 0);
        // The confirmation is asked even for an empty list. Answering Yes must then delete
        // nothing, least of all the three rows of the other letter.
        boxes.expectMsgBox(ui::vbYes);
        premi(w, "btElimina");
    });
    EXPECT_EQ(stored("lettera.doc"), 3);
}

TEST_F(Invio_TestiTest, PrintHoldsExactlyTheListedRows) {
    test::ScopedScriptedPrompter boxes;
    // The print button needs its layout on disk, so the file is written to the program folder
    // before the window opens, and closed so that its content is flushed by the time it is read.
    QFile layout(QDir(settings::PathProgramma).filePath("StaInvio.rpt"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write(kLayout);
    layout.close();
    QString titolo;
    // Both flags start at the opposite of what is expected, so a preview that never appears fails
    // the test on both.
    bool listati = false, altri = true;
    nellaFinestra("D'Amico.doc", [&](Invio_Testi& w) {
        // A second timer inside the first: it is queued before the press so that it runs with the
        // preview up, where it reads the results and then closes the preview. Only after that can
        // the outer body go on to close the window.
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            titolo = reports::FpreviewReport::state().TitoloReport;
            // CLI_Z received only D'Amico.doc and CLI_A only lettera.doc, so the two codes tell
            // whether the selection kept the right rows. The apostrophe in the name also puts the
            // quoting of the selection formula to work.
            listati = anteprima.CrVW()->findText("CLI_Z");
            altri = anteprima.CrVW()->findText("CLI_A");
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        premi(w, "btStampa");
    });
    EXPECT_EQ(titolo, "Stampa Lista di Invio");
    EXPECT_TRUE(listati);
    EXPECT_FALSE(altri);
}

}  // namespace
}  // namespace ordivo::masterdata
