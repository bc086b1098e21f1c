/*
 * Checks how the RIBA number is read from and saved to an ini file. ProtocolloTest gives each test
 * its own temporary folder, and the raw bytes are compared next to the values read back, because
 * reading trims blanks that the file keeps. Reading falls back to "0", while saving refuses
 * anything that is not a number.
 */
#include "accounts/duedates/SetProtLogic.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/settings/ProfileFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// A missing file and an empty one both come back as an empty array.
QByteArray leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProtocolloTest : public ::testing::Test {
protected:
    void scrivi(const QByteArray& testo) {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    test::TempFolder m_dir;
    QString m_path = m_dir.path() + "/ordivo.ini";
    settings::ProfileFile m_ini{m_path};
    test::ScriptedPrompter m_boxes;
};

struct LetturaCase {
    const char* id;
    const char* file;  // nullptr: no file
    const char* atteso;
};
// Section and key match in any letter case, and twelve stored digits are cut to the first nine.
const LetturaCase kLetture[] = {
    {"no_file", nullptr, "0"},
    {"no_section", "[ALTRO]\r\nNumdist=5\r\n", "0"},
    {"stored", "[RIBA]\r\nNumdist=42\r\n", "42"},
    {"first_nine_of_twelve", "[riba]\r\nNUMDIST=123456789012\r\n", "123456789"},
};

class LetturaTest : public ProtocolloTest, public ::testing::WithParamInterface<LetturaCase> {};

TEST_P(LetturaTest, ReadsTheNumberOrZero) {
    if (GetParam().file) scrivi(GetParam().file);
    EXPECT_EQ(LeggiProtocolloRiba(m_ini), QString(GetParam().atteso));
}

INSTANTIATE_TEST_SUITE_P(SetProt, LetturaTest, ::testing::ValuesIn(kLetture),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ProtocolloTest, ANumberWithBlanksIsStoredAsTypedAndReadBackTrimmed) {
    EXPECT_TRUE(SalvaProtocolloRiba(m_ini, " 17 ", m_boxes));
    // The profile reader drops the surrounding blanks, so the size is 2 although four characters
    // were written.
    EXPECT_EQ(m_ini.readString("RIBA", "Numdist", {}).size(), 2);
    EXPECT_TRUE(leggi(m_path).contains("Numdist= 17 "));
    EXPECT_EQ(LeggiProtocolloRiba(m_ini), "17");
}

TEST_F(ProtocolloTest, LettersAndEmptyAreRefusedAndTheFileStaysAsItWas) {
    scrivi("[RIBA]\r\nNumdist=8\r\n");
    for (const char* testo : {"12a", ""}) {
        m_boxes.expectMsgBox(ui::vbOK, "Sono accettati solo valori numerici.");
        EXPECT_FALSE(SalvaProtocolloRiba(m_ini, testo, m_boxes)) << testo;
    }
    // A refused value must leave the file unchanged byte for byte.
    EXPECT_EQ(leggi(m_path), "[RIBA]\r\nNumdist=8\r\n");
}

}  // namespace
}  // namespace ordivo::accounts
