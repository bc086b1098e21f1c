// The old archive's import as the user sees it: the progress window telling what is read, and
// its "Interrompi" stopping a reader that never answers.
#include "shell/JetImportHooks.h"

#include "common/Wait.h"

#include "support/ScopedScriptedPrompter.h"
#include "ShellFolders.h"

#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace ordivo;

namespace {

struct SeenWait {
    QString descrizione;
    bool modal = false;
    bool pressed = false;
};

// Once the progress window offers its stop, notes what it shows and presses the stop as a
// user does, from the keyboard. Gives up after tries, so a failing test leaves no timer.
void pressInterrompiWhenShown(std::shared_ptr<SeenWait> seen, int tries = 3000)
{
    QTimer::singleShot(10, [seen, tries] {
        auto* wait = qobject_cast<common::Wait*>(QApplication::activeModalWidget());
        auto* stop = wait ? wait->findChild<QPushButton*>(QStringLiteral("PulsInterrompi"))
                          : nullptr;
        if (!stop || !stop->isVisible()) {
            if (tries > 0) pressInterrompiWhenShown(seen, tries - 1);
            return;
        }
        seen->descrizione = wait->findChild<QLabel*>(QStringLiteral("LDescr"))->text();
        seen->modal = wait->isModal();
        QTest::keyClick(stop, Qt::Key_Space);
        seen->pressed = true;
    });
}

// Flipped bits make mdbtools loop on the file: the window says which file is read, and the
// user's stop ends the import with the folder as it was.
TEST(JetImportHooksTest, TheWaitTellsWhatIsReadAndItsInterrompiStopsAReaderThatHangs)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "an old archive is a data folder's file";
    test::ShellFolders folders;
    test::FakeJetTools tools;
    const QString old = folders.dati() + QStringLiteral("ordivo.mdb");
    folders.putOldArchive(tools, old);
    tools.hang(QStringLiteral("mdb-tables"));
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("interrotta"));
    const auto seen = std::make_shared<SeenWait>();
    pressInterrompiWhenShown(seen);

    const schema::EsitoImportazioneJet esito =
        schema::ImportaArchivioJetSeServe(folders.dati(), boxes, shell::jetImportHooks());

    EXPECT_TRUE(seen->pressed);
    EXPECT_TRUE(seen->modal);
    EXPECT_EQ(seen->descrizione,
              QStringLiteral("Lettura dell'elenco delle tabelle di '%1'").arg(old));
    EXPECT_EQ(esito.stato, schema::EsitoImportazioneJet::Stato::Rifiutato);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("wait")));
    EXPECT_EQ(QDir(folders.dati()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ordivo.mdb")});
}

}  // namespace
