// Pages of the guide and exported files handed to the desktop: what opens, and the message
// naming what could not be opened.
#include "common/OpenOnDesktop.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/mail/Desktop.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// Stands in for the desktop: it records what it was asked to open and replies with answer, so a
// test can play a refusal. toLocalFile is empty for a web address, so opened is useful for files
// only.
class FileDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url.toLocalFile();
        return answer;
    }
    bool composeMail(const mail::MailMessage&) override { return false; }
    QStringList opened;
    bool answer = true;
};

class OpenOnDesktopTest : public ::testing::Test {
protected:
    OpenOnDesktopTest() : m_use(m_desktop)
    {
        // The program folder is a global setting, so the old value is kept before it is replaced
        // and put back by the destructor.
        m_saved = settings::PathProgramma;
        settings::setProgramFolder(m_dir.file("programma"));
        settings::setShippedFolder(m_dir.file("share"));
    }
    ~OpenOnDesktopTest() override
    {
        settings::setProgramFolder(m_saved);
        settings::setShippedFolder(QString());
    }
    // Creates an empty file with its parent folders; its existence is enough for these tests.
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    QString put(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    test::TempFolder m_dir;
    FileDesktop m_desktop;
    // Declared after m_desktop, so it is destroyed first and does not refer to a desktop that is
    // already gone.
    mail::ScopedDesktop m_use;
    test::ScriptedPrompter m_boxes;
    QString m_saved;
};

TEST_F(OpenOnDesktopTest, MissingGuidePageIsNamedInAMessage)
{
    // The box is scripted before the call that shows it. The message names the path under the
    // program folder, and the desktop is not asked at all.
    m_boxes.expectMsgBox(ui::vbOK, "Pagina della guida non trovata:\r" + settings::PathProgramma
                                       + "Manuale2008/manuale.htm");
    EXPECT_FALSE(openGuidePage({"Manuale2008", "manuale.htm"}, m_boxes));
    EXPECT_TRUE(m_desktop.opened.isEmpty());
}

TEST_F(OpenOnDesktopTest, ShippedGuidePageOpens)
{
    const QString page = put(m_dir.file("share/Manuale2008/manuale.htm"));
    // The page exists just in the shipped folder, and the request spells the folder in lower case.
    // The path opened has the spelling on disk, "Manuale2008".
    EXPECT_TRUE(openGuidePage({"manuale2008", "manuale.htm"}, m_boxes));
    EXPECT_EQ(m_desktop.opened, QStringList{page});
}

TEST_F(OpenOnDesktopTest, FileNoProgramTookIsNamedInAMessage)
{
    const QString file = put(m_dir.file("Export/Elenco.pdf"));
    m_desktop.answer = false;
    m_boxes.expectMsgBox(ui::vbOK, "Impossibile aprire il file:\r" + file);
    EXPECT_FALSE(openFileOnDesktop(file, m_boxes));
}

TEST_F(OpenOnDesktopTest, AddressNoBrowserTookIsNamedInAMessage)
{
    m_desktop.answer = false;
    m_boxes.expectMsgBox(ui::vbOK, "Impossibile aprire l'indirizzo:\rhttps://esempio.it/guide/");
    EXPECT_FALSE(openAddressOnDesktop(QUrl("https://esempio.it/guide/"), m_boxes));
}

}  // namespace
}  // namespace ordivo::common
