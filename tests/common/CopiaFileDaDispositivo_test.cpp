// Copying the device's return file from the folder where the device is mounted.
#include "common/CopiaFileDaDispositivo.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::common {
namespace {

// Every test works in its own temporary program folder, whose subfolder device plays the mounted
// device. Device paths begin with a backslash and are resolved below that subfolder.
class DeviceCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both settings are process-wide and outlive the test. They are kept before the program
        // folder is switched and put back in TearDown, or later tests could look for settings in a
        // temporary folder that is gone.
        m_savedProgram = settings::PathProgramma;
        m_savedIni = settings::FileIni;
        settings::setProgramFolder(m_dir.path());
        QDir(m_dir.path()).mkpath(QStringLiteral("device/My Documents"));
        // This call names no file, so it must come after the program folder is set for the
        // parameter to land in the temporary settings.
        settings::ScriviParametro(QStringLiteral("Parametri"),
                                  QStringLiteral("CartellaDispositivo"),
                                  m_dir.file(QStringLiteral("device")));
    }
    void TearDown() override
    {
        settings::PathProgramma = m_savedProgram;
        settings::FileIni = m_savedIni;
    }

    void writeDevice(const QByteArray& bytes)
    {
        QFile file(m_dir.file(QStringLiteral("device/My Documents/Rientro.txt")));
        // A fatal assertion in a helper ends only the helper; the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString local() const { return m_dir.file(QStringLiteral("Rientro.txt")); }

    test::TempFolder m_dir;
    QString m_savedProgram;
    QString m_savedIni;
};

TEST_F(DeviceCopyTest, CopiesWholeFilesOfAnySize)
{
    struct Case {
        const char* id;
        int size;
    };
    // The sizes lie around a 2048-byte block: 5000 is two full blocks and 904 bytes. The empty
    // file must still produce a local file, because the test opens it.
    const Case cases[] = {{"empty", 0}, {"one_block", 2048}, {"two_blocks", 4096},
                          {"partial_last_block", 5000}, {"one_byte", 1}};
    for (const Case& c : cases) {
        QByteArray bytes(c.size, Qt::Uninitialized);
        // The pattern repeats every 251 bytes, which does not divide 2048, so blocks start
        // differently: byte 0 is 0 and byte 2048 is 29. A repeated or swapped block would show.
        for (int i = 0; i < c.size; ++i)
            bytes[i] = char(i * 7 % 251);
        writeDevice(bytes);
        test::ScriptedPrompter prompter;
        // The cases share one local file, so one_byte also has to replace the 5000-byte copy left
        // by the case before.
        CopiaFileDaDispositivo(QStringLiteral("\\My Documents\\Rientro.txt"), local(), prompter);
        QFile copy(local());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << c.id;
        EXPECT_EQ(copy.readAll(), bytes) << c.id;
        EXPECT_TRUE(prompter.shown().isEmpty()) << c.id;
    }
}

TEST_F(DeviceCopyTest, ShorterCopyLeavesNoTailOfAnOlderOne)
{
    QFile older(local());
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // Without truncation, 2995 of these bytes would remain behind the five of "nuovo".
    older.write(QByteArray(3000, 'x'));
    older.close();
    writeDevice("nuovo");
    test::ScriptedPrompter prompter;
    // The path differs in case from the file on disk, so it must be matched without regard to case
    // even where the file system is case-sensitive.
    CopiaFileDaDispositivo(QStringLiteral("\\my documents\\RIENTRO.TXT"), local(), prompter);
    QFile copy(local());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("nuovo"));
}

TEST_F(DeviceCopyTest, MissingDeviceFileShowsTheMessageAndWritesNothing)
{
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbOK, QStringLiteral("Device File Does Not Exist"));
    CopiaFileDaDispositivo(QStringLiteral("\\My Documents\\Rientro.txt"), local(), prompter);
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_FALSE(QFile::exists(local()));
}

TEST_F(DeviceCopyTest, LocalFileThatCannotBeWrittenIsAFileError)
{
    writeDevice("abc");
    test::ScriptedPrompter prompter;
    // The parent folders of the local path do not exist. That failure must reach the caller as an
    // exception, unlike a missing device file, which only shows a message.
    try {
        CopiaFileDaDispositivo(QStringLiteral("\\My Documents\\Rientro.txt"),
                               m_dir.file(QStringLiteral("nessuna/cartella/x.txt")), prompter);
        FAIL() << "no local folder must fail";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 75);
    }
}

TEST_F(DeviceCopyTest, ApriFileDispositivoByKind)
{
    writeDevice("abc");
    const QString path = QStringLiteral("\\My Documents\\Rientro.txt");
    // Kinds 1 to 3 open the existing file; kind 4 gives null for the same path, as does a missing
    // file when create is false.
    for (const int kind : {1, 2, 3})
        EXPECT_NE(ApriFileDispositivo(path, kind, false, 128), nullptr) << kind;
    EXPECT_EQ(ApriFileDispositivo(path, 4, false, 128), nullptr);
    EXPECT_EQ(ApriFileDispositivo(QStringLiteral("\\nessuno.txt"), 1, false, 128), nullptr);
    // create: a new file, then an existing one emptied
    EXPECT_NE(ApriFileDispositivo(QStringLiteral("\\nuovo.txt"), 1, true, 128), nullptr);
    EXPECT_TRUE(QFile::exists(m_dir.file(QStringLiteral("device/nuovo.txt"))));
    // The file still holds "abc" from the start of the test, so the size check below sees it go
    // from 3 bytes to 0.
    EXPECT_NE(ApriFileDispositivo(path, 1, true, 128), nullptr);
    EXPECT_EQ(QFileInfo(m_dir.file(QStringLiteral("device/My Documents/Rientro.txt"))).size(), 0);
}

}  // namespace
}  // namespace ordivo::common
