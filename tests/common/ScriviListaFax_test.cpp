// The fax hand-over list: its bytes, its modes and the settings written after each line.
#include "common/ScriviListaFax.h"

#include "FaxRoutinesFixture.h"
#include "support/QStringPrinter.h"

#include "common/ImpostaStampantePredefinita.h"
#include "platform/settings/UserStore.h"
#include "platform/vb/Error.h"

namespace ordivo::common {
namespace {

using ScriviListaFaxTest = test::FaxRoutinesTest;

// An old line is put in the list first, so the mode "NEW" has something to discard, and the two
// "Add" calls then have to keep what the first call wrote.
TEST_F(ScriviListaFaxTest, LowerCaseNewStartsAfreshThenAddsAppendInTheCodePage)
{
    QFile old(percorsoListaFax());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("riga vecchia\r\n");
    old.close();

    QString modo = "new";
    ScriviListaFax(modo, "02 123456", "Caffè Rossi", "/home/u/faxing/fax0001.pdf");
    EXPECT_EQ(modo, "NEW");  // upper-cased in place
    for (const char* n : {"0302", "0403"}) {
        QString add = "Add";
        ScriviListaFax(add, n, "Bianchi", "f.pdf");
    }
    // The three fields are joined by #|# and the line ends in CR LF. The è of Caffè has to be the
    // single byte E8; written as UTF-8 it would take two bytes and the comparison would fail.
    // "riga vecchia" must be gone.
    EXPECT_EQ(listBytes(), QByteArray("02 123456#|#Caff\xE8 Rossi#|#/home/u/faxing/fax0001.pdf\r\n"
                                      "0302#|#Bianchi#|#f.pdf\r\n"
                                      "0403#|#Bianchi#|#f.pdf\r\n"));
    const settings::UserStore store(fileImpostazioniFax());
    EXPECT_EQ(store.value("Faxing", "FileLista"), percorsoListaFax());
    // The settings follow the latest call: f.pdf from the second added line has replaced
    // fax0001.pdf.
    EXPECT_EQ(store.value("Faxing", "NomeFile"), "f.pdf");
}

TEST_F(ScriviListaFaxTest, MissingFolderFailsAndWritesNoSettings)
{
    // With its folder gone the list cannot be created, which is reported as 76, path not found.
    QDir(m_dir.file("locale/faxing")).removeRecursively();
    QString modo = "ADD";
    try {
        ScriviListaFax(modo, "1", "x", "y");
        FAIL() << "no error";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), 76);
    }
    // The settings come after the line, so a line that failed must leave no settings file behind.
    EXPECT_FALSE(QFile::exists(fileImpostazioniFax()));
}

TEST(ImpostaStampantePredefinita, SwitchingAndSwitchingBackLeavesTheDeviceAsItWas)
{
    const QString before = ImpostaStampantePredefinita("Fax,FPDRV95,/x/fpmon32.exe");
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(ImpostaStampantePredefinita(before), before);
    // The answer is the same string in each of the three calls, whichever device was asked for.
    EXPECT_EQ(ImpostaStampantePredefinita("altro"), before);
}

}  // namespace
}  // namespace ordivo::common
