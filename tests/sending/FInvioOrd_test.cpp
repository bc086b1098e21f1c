// The order-sending window offscreen, opened as the browser opens it: a run stopped from its
// stop button after the first firm ends "su richiesta dell'utente" with only that firm done.
#include "sending/FInvioOrd.h"

#include "common/ProgramState.h"

#include "platform/settings/ProgramFolders.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::sending {
namespace {

// Three firms with one order each, written to the main archive and to the staged database. Apri
// takes no arguments, so the window gets its archive through the global common::DbPrincipale,
// which SetUp fills.
class FInvioOrdWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/staord.rpt",
                    settings::PathProgramma + "staord.rpt");
        db::Database stampe = db::Database::open(scratchFile());
        for (int i = 1; i <= 3; ++i) {
            const QString cod = "F" + QString::number(i);
            test::RigaTabella(m_db, "FORNIT", {{"COD", cod}, {"RAGSOC", "Ditta " + cod}});
            const QVariantMap testa{{"ID_KEY", i}, {"NUMORD", "00" + QString::number(i)},
                                    {"DITTA", cod}, {"TIPODEP", "Ordine"}};
            test::RigaTabella(m_db, "VENDITE", testa);
            test::RigaTabella(stampe, "VENDITE", testa);
            test::RigaTabella(stampe, "DETT_ORD",
                              {{"ID_KEY", i}, {"RIGA", 1}, {"CODPRO", "P"}, {"DITTA", cod}});
        }
        common::DbPrincipale = m_db;
    }
    void TearDown() override
    {
        // The global outlives the test, so it is emptied before the archive behind it is torn
        // down.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    test::ScopedScriptedPrompter m_prompter;
};

// The actions are nested: the callback for the main window prepares a timer and a second callback,
// and only then presses the start button. Whatever has to happen during the run must be in place
// before that click.
TEST_F(FInvioOrdWindow, StoppedAfterTheFirstFirmEndsOnRequest)
{
    const QString cartella = settings::PathArchivi + "export";
    QDir().mkpath(cartella);
    // First the stop button's question, where Yes confirms the stop, then the closing message of
    // the run.
    m_prompter.expectMsgBox(ui::vbYes, "Interromper l'operazione ?")
        .expectMsgBox(ui::vbOK, "Creazione file terminata su richiesta dell'utente");
    int righe = 0;
    test::whenOpen("FInvioOrd", [&](QWidget& w) {
        righe = w.findChild<QTreeWidget*>("LVwForn")->topLevelItemCount();
        w.findChild<QRadioButton*>("OptInv_2")->click();
        w.findChild<QLineEdit*>("txtPath")->setText(cartella);
        // The stop button, pressed once the first firm's file is there: served between firms.
        auto* attesa = new QTimer(&w);
        // The window is both parent and context of the timer, so the polling ends with it at the
        // latest.
        QObject::connect(attesa, &QTimer::timeout, &w, [&w, attesa, cartella] {
            // Until the first file exists the tick does nothing and the next one looks again.
            if (!QFile::exists(cartella + "/Ordini_F1.pdf"))
                return;
            // Stopped before the click: the file stays there, so a further tick while the question
            // is handled would press the button again.
            attesa->stop();
            w.findChild<QPushButton*>("PulsStop")->click();
        });
        // An interval of zero fires whenever events are served, so the stop is pressed at the
        // first chance after the file appears.
        attesa->start(0);
        // This dialog comes up in the course of the run, so its answer has to be waiting
        // beforehand.
        test::whenOpen("FSOrdFat",
                       [](QWidget& d) { d.findChild<QPushButton*>("Puls_0")->click(); });
        w.findChild<QPushButton*>("PulsOk")->click();
        // Reached after the click above has returned; it closes the window so that Apri can
        // return.
        w.findChild<QPushButton*>("btAnnulla")->click();
    });
    FInvioOrd::Apri();
    EXPECT_EQ(righe, 3);
    // F2 and F3 were ready to be exported too, so a single file shows that the stop took effect
    // between firms.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"Ordini_F1.pdf"});
    EXPECT_EQ(m_prompter.pending(), 0);
}

}  // namespace
}  // namespace ordivo::sending
