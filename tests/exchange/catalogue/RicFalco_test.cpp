// The catalogue import window offscreen: the two stopping messages, a run typed with the keys
// that saves the settings, keeps its buttons off while it waits and ends on the summary.
#include "exchange/catalogue/RicFalco.h"
#include "exchange/catalogue/RicFalcoLogic.h"

#include "CatalogoFixture.h"

#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace ordivo::exchange::catalogue {
namespace {

using test::cliente;
using test::riga;
using test::testata;

// Drives the import window through its real widgets against the archive of the base fixture. Each
// test queues the boxes it expects, registers a callback for the window and then calls
// RicFalco::Apri(), so the callback must be in place before the window opens. What happens while
// the window is open is copied into locals and checked afterwards, next to the rows and settings
// the run left. The window reads global state, such as the database, the VAT rate and the timer
// interval, which SetUp fills and TearDown puts back.
class RicFalcoTest : public test::CatalogoTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the global database handle set next is a copy of its m_db.
        CatalogoTest::SetUp();
        common::DbPrincipale = m_db;
        common::ParametriFiscali.IVA = "22";
        // Shortens the wait before a run from the usual 1500, yet leaves room for the 1 ms single
        // shot with which the run test looks at the window during that wait.
        IntervalloTimer1 = 5;
        const QString layout = settings::PathProgramma + "RiepImport.rpt";
        // QFile::copy refuses to overwrite, so a layout left by an earlier test would make the
        // assertion below fail.
        QFile::remove(layout);
        ASSERT_TRUE(QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/RiepImport.rpt", layout));
    }
    void TearDown() override
    {
        // Windows are unloaded while the globals they were opened with are still set; the resets
        // follow.
        ui::unloadAll();
        common::DbPrincipale = db::Database();
        common::ParametriFiscali = {};
        IntervalloTimer1 = 1500;
        CatalogoTest::TearDown();
    }
    static QString letto(const char* chiave)
    {
        // The "~" default tells a setting that was not written from one saved as empty.
        return settings::LeggiParametro("Falcosoft", chiave, "~");
    }
    // Presses "Importa" on the folder typed into the box; the window stays open after the two
    // messages and is closed then.
    void importaDa(const QString& cartella)
    {
        ordivo::test::whenOpen("RicFalco", [cartella](QWidget& w) {
            auto* nome = ordivo::test::childNamed<QLineEdit>(w, "Nome");
            nome->setText(cartella);
            ordivo::test::childNamed<QPushButton>(w, "BtImporta")->click();
            EXPECT_TRUE(w.isVisible());
            ordivo::test::childNamed<QPushButton>(w, "btChiudi")->click();
        });
        RicFalco::Apri();
    }
};

TEST_F(RicFalcoTest, FolderWithoutFilesOrOrdersStopsWithItsMessage)
{
    // The first folder does not exist and gets the same message as one without files. The second
    // exists, and the loop puts one file in it that is not an order.
    const std::pair<QString, const char*> casi[] = {
        {m_dir.path() + "/nessuna", "La cartella indicata non contiene files"},
        {m_ordini, "La cartella non contiene Ordini Falco"},
    };
    for (const auto& [cartella, messaggio] : casi) {
        if (cartella == m_ordini)
            scrivi("note.txt", {testata()});
        // Built anew for each case, so pending() counts just the box of that folder.
        ordivo::test::ScopedScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbOK, messaggio);
        importaDa(cartella);
        EXPECT_EQ(boxes.pending(), 0) << messaggio;
        // Still on the default: a run that stops at a message must not have stored the folder or
        // the method.
        EXPECT_EQ(letto("Path"), "~");
        EXPECT_EQ(letto("MetodoProvv"), "~");
    }
    EXPECT_EQ(conta("VENDITE"), 0);
}

// Typed and pressed as a user does: the folder, the method, Enter. While the run waits for
// the timer, neither a second run nor closing the window is possible.
TEST_F(RicFalcoTest, RunTypedWithTheKeysSavesTheSettingsAndShowsTheSummary)
{
    // a.csv is importable, while b.csv carries an unknown firm in field 15, the field its message
    // names. One order must therefore arrive although the other file is refused.
    scrivi("a.csv", {testata(), cliente(), riga("1|ABC-P100|W|||2|10|")});
    scrivi("b.csv", {testata({{2, "Z-2"}, {15, "QQQ"}}), cliente(), riga("1|ABC-P100|W|||2|10|")});
    // Starting from method 1 makes the later "0" proof that the user's choice was saved, not a
    // value that was there already.
    settings::ScriviParametro("Falcosoft", "MetodoProvv", "1");
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectFolder(m_ordini, "Scegliere la cartella contenente gli ordini da importare");
    boxes.expectMsgBox(ui::vbOK, "b.csv, riga 1, campo 15: la ditta \"QQQ\" non è in archivio.");
    bool spentiDurante = false, chiusoDurante = false;
    QString titolo, pathDurante, metodoDurante;
    ordivo::test::whenOpen("RicFalco", [&](QWidget& w) {
        EXPECT_TRUE(ordivo::test::childNamed<QRadioButton>(w, "Option1_1")->isChecked());
        auto* nome = ordivo::test::childNamed<QLineEdit>(w, "Nome");
        nome->clear();
        QTest::keyClicks(nome, m_dir.path() + "/sbagliata");
        QTest::mouseClick(ordivo::test::childNamed<QPushButton>(w, "PulsDir"), Qt::LeftButton);
        // The folder picked through the button replaces the wrong path typed before it.
        EXPECT_EQ(nome->text(), m_ordini);
        QTest::mouseClick(ordivo::test::childNamed<QRadioButton>(w, "Option1_0"), Qt::LeftButton);
        // Queued before Enter starts the run, it fires once events are processed, ahead of the
        // import timer.
        QTimer::singleShot(1, &w, [&] {
            spentiDurante = !ordivo::test::childNamed<QPushButton>(w, "BtImporta")->isEnabled() &&
                            !ordivo::test::childNamed<QPushButton>(w, "btChiudi")->isEnabled();
            w.close();
            chiusoDurante = !w.isVisible();
            // Read during the wait, so these values cannot come from a save made at the end of the
            // run.
            pathDurante = letto("Path");
            metodoDurante = letto("MetodoProvv");
        });
        ordivo::test::whenShown("FpreviewReport", [&](QWidget& anteprima) {
            titolo = anteprima.windowTitle();
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        nome->setFocus();
        QTest::keyClick(nome, Qt::Key_Return);
    });
    RicFalco::Apri();
    ui::SharedInstance<reports::FpreviewReport>::unload();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(spentiDurante);
    EXPECT_FALSE(chiusoDurante);
    // loaded() is tested first, so get() is called just for an instance that exists.
    EXPECT_FALSE(ui::SharedInstance<RicFalco>::loaded() &&
                 ui::SharedInstance<RicFalco>::get().isVisible());
    EXPECT_EQ(titolo, "Riepilogo importazione");
    EXPECT_EQ(pathDurante, m_ordini);  // saved as the run starts
    EXPECT_EQ(metodoDurante, "0");
    EXPECT_EQ(conta("VENDITE"), 1);
    EXPECT_EQ(valore("SELECT PROVPERC FROM VENDITE"), "3");  // method 0: the terms' rates
    EXPECT_EQ(conta("RIEPORD"), 1);
}

}  // namespace
}  // namespace ordivo::exchange::catalogue
