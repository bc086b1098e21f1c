// The standard offer texts: bytes on disk, what a load gives back, and nothing half done.
#include "documents/linetools/TestiOfferta.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::documents {
namespace {

// Saves and loads the opening and closing offer texts, kept as testioff.01 and testioff.02 in the
// program folder. The helpers work on raw bytes, so encoding and line ends are checked apart from
// the code under test, and each message box is scripted in the order it has to appear.
class TestiOffertaTest : public ordivo::test::ArchiveTest {
protected:
    static QString path(const QString& name) { return settings::PathProgramma + name; }
    static void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& name)
    {
        QFile f(path(name));
        // The marker keeps a file that cannot be opened apart from one that is there but empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(TestiOffertaTest, SavedTextsAreCp1252WithALineEndAndLoadBackLineByLine)
{
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Salvare i testi predefiniti ?").expectMsgBox(ui::vbOK, "Salvataggio Effettuato");
    SalvaTestiPredefiniti({"Riga1\r\nRiga2", QString::fromUtf8("Caffè")}, boxes);
    EXPECT_EQ(read("testioff.01"), QByteArray("Riga1\r\nRiga2\r\n"));
    // In code page 1252 the accented letter is the single byte E8; UTF-8 would write two.
    EXPECT_EQ(read("testioff.02"), QByteArray("Caff\xE8\r\n"));

    // Empty boxes: nothing asked, both files loaded, a missing last line end added.
    write("TESTIOFF.02", "A\r\nB");
    // Where file names are case-sensitive, only the upper-case one is left for the load to find.
    QFile::remove(path("testioff.02"));
    const TestiOfferta loaded = CaricaTestiPredefiniti({" ", ""}, boxes);
    EXPECT_EQ(loaded.inizio, "Riga1\r\nRiga2\r\n");
    EXPECT_EQ(loaded.fine, "A\r\nB\r\n");  // found whatever the case of its name
}

TEST_F(TestiOffertaTest, ALoadAsksFirstWhenABoxHoldsTextAndAnEmptyFileEmptiesItsBox)
{
    write("testioff.01", "");
    write("testioff.02", "Saluti\r\n");
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "Caricare i testi predefiniti ?");
    // After a No both boxes come back as they were.
    EXPECT_EQ(CaricaTestiPredefiniti({"", "mio"}, boxes), (TestiOfferta{"", "mio"}));
    boxes.expectMsgBox(ui::vbYes, "Caricare i testi predefiniti ?");
    // The empty file gives an empty text, with no line end added, while "mio" is replaced.
    EXPECT_EQ(CaricaTestiPredefiniti({"", "mio"}, boxes), (TestiOfferta{"", "Saluti\r\n"}));
}

TEST_F(TestiOffertaTest, MissingFilesAreSaidAndOnlyAMissingClosingTextLetsTheOpeningLoad)
{
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Impossibile trovare il file del testo di apertura.");
    // Both files are missing but one box appears: the load stops at the opening text.
    EXPECT_EQ(CaricaTestiPredefiniti({}, boxes), TestiOfferta{});

    write("testioff.01", "Gentile cliente");
    boxes.expectMsgBox(ui::vbOK, "Impossibile trovare il file del testo di chiusura.");
    EXPECT_EQ(CaricaTestiPredefiniti({}, boxes), (TestiOfferta{"Gentile cliente\r\n", ""}));
}

TEST_F(TestiOffertaTest, SavingNothingAsksNothingAndAFailedWriteLeavesBothFilesAsTheyWere)
{
    ordivo::test::ScriptedPrompter boxes;
    SalvaTestiPredefiniti({"  ", ""}, boxes);
    EXPECT_EQ(read("testioff.01"), "<missing>");

    write("testioff.01", "Vecchio\r\n");
    // A folder under that name makes the second write fail whatever rights the user has. The first
    // file could be written, yet it has to keep its old text.
    ASSERT_TRUE(QDir().mkpath(path("testioff.02")));  // a folder where the file should go
    boxes.expectMsgBox(ui::vbYes, "Salvare i testi predefiniti ?")
        .expectMsgBox(ui::vbOK, "Impossibile scrivere il file");
    SalvaTestiPredefiniti({"Nuovo", "Fine"}, boxes);
    EXPECT_EQ(read("testioff.01"), "Vecchio\r\n");
}

}  // namespace
}  // namespace ordivo::documents
