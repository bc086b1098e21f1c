// The activity list's print tab and the detail panel's document buttons offscreen: the print
// reaches the report window with the layout and selection chosen, and the buttons follow a
// link made and removed without reloading the activity.
#include "planning/FPianif_DETT.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RecordingDesktop.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/DocumentiCollegati.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// Seeds one client with a single activity in state S, so that a print limited to that state has
// exactly one row to deliver.
class ActivityListPrints : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // The print needs the report layouts, which are taken from the folder the build names in
        // this macro.
        settings::setShippedFolder(QStringLiteral(ORDIVO_REPORT_LAYOUTS_DIR));
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A01', 'Rossi')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Uno')");
        m_db.execute("INSERT INTO TIPOINT (COD, DESCR) VALUES ('VIS', 'Visita')");
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, AGENTE, DATA, STATO, TIPO) VALUES "
                     "('C1', 'C', 'A01', ?, 'S', 'VIS')",
                     db::ExecuteMode::FailOnError, {QDateTime(QDate(2024, 3, 7), QTime(9, 0))});
    }
    void TearDown() override
    {
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Item views receive mouse events on their viewport, and visualRect gives viewport
    // coordinates, so both clicks go there. The plain click comes first, then the double click
    // opens the detail panel on the first row.
    static void apriDettaglio(QWidget& w)
    {
        auto* g = w.findChild<ui::BoundGrid*>("DbgLista");
        const QRect cella = g->visualRect(g->model()->index(0, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cella.center());
    }
    // The order is link, view, delete. With no document linked this gives true, false, false, and
    // with one linked the exact opposite.
    static QList<bool> bottoni(QWidget& w)
    {
        QList<bool> stato;
        for (const char* b : {"btAssocia", "BtVisualizzaDoc", "btEliminaDoc"})
            stato << w.findChild<QPushButton*>(b)->isEnabled();
        return stato;
    }

    vb::PinnedClock m_clock{QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
};

TEST_F(ActivityListPrints, LabelsChosenWithKeysReachThePreviewWithTheDoneSelection)
{
    test::ScopedScriptedPrompter boxes;
    QString report, selezione;
    // Starts as true so that the check after Apri fails if the lambda never ran. The two empty
    // strings above serve the same end.
    bool colonneAttive = true;
    test::whenOpen("FPianif_DETT", [&](QWidget& w) {
        EXPECT_EQ(w.findChild<QComboBox*>("CmbData")->currentText(), "Giornaliero");
        EXPECT_EQ(w.findChild<QComboBox*>("CmbSt_1")->currentIndex(), 7);  // a client's list
        EXPECT_EQ(w.findChild<QLineEdit*>("TxtTit")->text(), w.windowTitle());
        auto* tipo = w.findChild<QComboBox*>("CmbData");
        // Arrow keys make a combo box emit its activated signal, which setting the index from code
        // does not. Two steps down lead from Giornaliero to Etichette.
        tipo->setFocus();
        QTest::keyClick(tipo, Qt::Key_Down);
        QTest::keyClick(tipo, Qt::Key_Down);  // "Etichette"
        colonneAttive = w.findChild<QComboBox*>("CmbSt_0")->isEnabled();
        w.findChild<QRadioButton*>("Option1_2")->click();
        // Registered before the print button is clicked, so the preview is caught when it opens.
        // The report's name and selection are read while it is still up, and closing it lets the
        // click return.
        test::whenOpen("FpreviewReport", [&](QWidget& anteprima) {
            const auto& stato = reports::FpreviewReport::state();
            report = QFileInfo(stato.PercorsoReport).fileName();
            selezione = stato.Rpt->layout().selectionFormula;
            anteprima.close();
        });
        w.findChild<QPushButton*>("PulsStampa")->click();
        // Closes the list window, without which Apri below would not return.
        w.findChild<QPushButton*>("Puls_3")->click();
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    EXPECT_FALSE(colonneAttive);
    EXPECT_EQ(report, "Stnoteet.rpt");
    EXPECT_EQ(selezione, "{NOTECLI.STATO} = 'S'");
    // The print also leaves its data in the NOTECLI table of a separate scratch archive, which is
    // opened here by its path. One row there matches the one seeded activity.
    db::Database scratch = db::Database::open(schema::scratchPath());
    EXPECT_EQ(scratch.openRecordset("NOTECLI", db::RecordsetType::Snapshot).recordCount(), 1);
}

TEST_F(ActivityListPrints, DocumentButtonsFollowALinkMadeAndRemoved)
{
    // The documents folder is created beforehand, so it is there to receive the linked file.
    QDir().mkpath(common::CartellaDocumenti());
    const QString scelto = m_dir.file("Offerta.pdf");
    QFile f(scelto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    test::RecordingDesktop desktop;
    // From here on, opening a document is recorded in desktop and no viewer is started. It is
    // declared after desktop and so is destroyed before it.
    mail::ScopedDesktop scoped(desktop);
    test::ScopedScriptedPrompter boxes;
    // The answers are used in this order: the file picked, No to the box that reports the link,
    // Yes to the deletion.
    boxes.expectOpenFile(scelto)
        .expectMsgBox(ui::vbNo, "correttamente associato")
        .expectMsgBox(ui::vbYes, "Eliminare il documento associato ?");
    QList<QList<bool>> stati;
    test::whenOpen("FPianif_DETT", [&](QWidget& w) {
        apriDettaglio(w);
        stati << bottoni(w);
        QTest::mouseClick(w.findChild<QPushButton*>("btAssocia"), Qt::LeftButton);
        stati << bottoni(w);
        QTest::mouseClick(w.findChild<QPushButton*>("BtVisualizzaDoc"), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton*>("btEliminaDoc"), Qt::LeftButton);
        stati << bottoni(w);
        // The detail panel is closed before the window, after the third reading of the buttons.
        w.findChild<QPushButton*>("PulsChiudiDett")->click();
        w.findChild<QPushButton*>("Puls_3")->click();
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    EXPECT_EQ(stati, (QList<QList<bool>>{{true, false, false}, {false, true, true},
                                         {true, false, false}}));
    // Stops the test here if nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(desktop.opened.size(), 1u);
    // What opens is the copy in the documents folder, not the file that was picked. Removing the
    // link deletes that copy along with its LINK_DOCUMENTI row.
    EXPECT_EQ(desktop.opened[0].toLocalFile(), common::CartellaDocumenti() + "Offerta.pdf");
    EXPECT_FALSE(QFile::exists(common::CartellaDocumenti() + "Offerta.pdf"));
    EXPECT_EQ(m_db.openRecordset("LINK_DOCUMENTI", db::RecordsetType::Snapshot).recordCount(), 0);
}

}  // namespace
