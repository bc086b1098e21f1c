// Field captions from the caption file, as the old profile reader gave them, and type names.
#include "exchange/spreadsheet/Traduz_campi.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Windows1252.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::exchange {
namespace {

// Points the program folder and the shipped folder at two empty folders of its own, so the
// captions read are just those a test writes. Both settings are global, so the earlier values are
// kept and put back for the tests that follow.
class TraduciCampoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_program = settings::PathProgramma;
        m_shipped = settings::ShippedFolder;
        QDir(m_dir.path()).mkpath(QStringLiteral("programma"));
        QDir(m_dir.path()).mkpath(QStringLiteral("share"));
        settings::setProgramFolder(m_dir.file(QStringLiteral("programma")));
        settings::setShippedFolder(m_dir.file(QStringLiteral("share")));
    }
    void TearDown() override {
        settings::PathProgramma = m_program;
        settings::ShippedFolder = m_shipped;
    }
    // Replaces the whole caption file in the given folder, so a second call in a test leaves
    // nothing of the first. The text is stored as Windows-1252, and the \r\n endings go out
    // unchanged because the file is not opened in text mode.
    void write(const QString& folder, const QString& text) const {
        QFile f(m_dir.file(folder + QStringLiteral("/cmptrad.def")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vb::toWindows1252(text));
    }
    test::TempFolder m_dir;
    QString m_program;
    QString m_shipped;
};

// One caption file and one lookup in it. The file text is held as UTF-8 and converted when
// written, which is what lets the accented case check the decoding.
struct CaptionCase {
    const char* id;
    const char* file;  // nullptr: no file at all
    const char* table;
    const char* field;
    QString expected;
};

const QString k253 = QString(253, u'x');

// Where no caption is found the field name itself comes back: no file, another section, an empty
// value or empty quotes. Blanks are removed both around the value and inside its quotes, so "
// Codice articolo " loses them too.
const CaptionCase kCaptions[] = {
    {"no_file", nullptr, "PRODOTTI", "CODICE", "CODICE"},
    {"found", "[PRODOTTI]\r\nCODICE=Codice articolo\r\n", "PRODOTTI", "CODICE", "Codice articolo"},
    {"lower_case_names", "[prodotti]\r\ncodice=Codice articolo\r\n", "PRODOTTI", "CODICE",
     "Codice articolo"},
    {"other_section", "[CLIENTI]\r\nCODICE=Codice cliente\r\n", "PRODOTTI", "CODICE", "CODICE"},
    {"empty_value", "[PRODOTTI]\r\nCODICE=\r\n", "PRODOTTI", "CODICE", "CODICE"},
    {"blanks", "[PRODOTTI]\r\n  CODICE  =   Codice articolo   \r\n", "PRODOTTI", "CODICE",
     "Codice articolo"},
    {"double_quotes", "[PRODOTTI]\r\nCODICE=\" Codice articolo \"\r\n", "PRODOTTI", "CODICE",
     "Codice articolo"},
    {"single_quotes", "[PRODOTTI]\r\nCODICE='Ditta'\r\n", "PRODOTTI", "CODICE", "Ditta"},
    {"blank_quotes", "[PRODOTTI]\r\nCODICE=\"\"\r\n", "PRODOTTI", "CODICE", "CODICE"},
    {"accented", "[CLIENTI]\r\nLOC=Località\r\n", "CLIENTI", "LOC", QStringLiteral("Località")},
};

class CaptionTable : public TraduciCampoTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTable, ReadsTheCaptionOrGivesTheField) {
    const CaptionCase& c = GetParam();
    // Without a file both folders stay empty, so there is no shipped copy to fall back on either.
    if (c.file) write(QStringLiteral("programma"), QString::fromUtf8(c.file));
    EXPECT_EQ(TraduciCampo(QString::fromLatin1(c.table), QString::fromLatin1(c.field)),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionTable, ::testing::ValuesIn(kCaptions),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(TraduciCampoTest, LongCaptionsKeepTheirFirst253Characters) {
    // These 47 characters bring NOTE to 253 + 47 = 300. Being a different letter, any of them that
    // got past the limit would show in the result.
    const QString y300 = QString(47, u'y');
    // DESCR is exactly at the limit and is kept whole. COSTO has 252 characters and three blanks,
    // 255 in all, and loses just the blanks.
    write(QStringLiteral("programma"), "[PRODOTTI]\r\nDESCR=" + k253 + "\r\nNOTE=" + k253 + y300 +
                                           "\r\nCOSTO=" + k253.left(252) + "   \r\n");
    EXPECT_EQ(TraduciCampo("PRODOTTI", "DESCR"), k253);
    EXPECT_EQ(TraduciCampo("PRODOTTI", "NOTE"), k253);
    EXPECT_EQ(TraduciCampo("PRODOTTI", "COSTO"), k253.left(252));
}

TEST_F(TraduciCampoTest, TheProgramFolderCopyComesBeforeTheShippedOne) {
    write(QStringLiteral("share"), "[PRODOTTI]\r\nCODICE=Spedito\r\nDESCR=Descrizione\r\n");
    // The program folder has no file yet, so the shipped caption is used.
    EXPECT_EQ(TraduciCampo("PRODOTTI", "CODICE"), "Spedito");
    write(QStringLiteral("programma"), "[PRODOTTI]\r\nCODICE=Proprio\r\n");
    EXPECT_EQ(TraduciCampo("PRODOTTI", "CODICE"), "Proprio");
    // The shipped file is not read once the program folder has its own.
    EXPECT_EQ(TraduciCampo("PRODOTTI", "DESCR"), "DESCR");
}

TEST_F(TraduciCampoTest, EveryCallReadsTheFileAgain) {
    write(QStringLiteral("programma"), "[PRODOTTI]\r\nCODICE=Prima\r\n");
    EXPECT_EQ(TraduciCampo("PRODOTTI", "CODICE"), "Prima");
    // The file changes between two calls in the same run, so a caption remembered from the first
    // would show up as "Prima".
    write(QStringLiteral("programma"), "[PRODOTTI]\r\nCODICE=Dopo\r\n");
    EXPECT_EQ(TraduciCampo("PRODOTTI", "CODICE"), "Dopo");
}

TEST(DescrizioneTipoDato, NamesEveryCodeAndAltroForTheRest) {
    // Codes 1 to 12 have their own names except 9. The rest probe both edges, 0 and 13, and values
    // further out, a negative one included.
    const std::pair<int, const char*> kNames[] = {
        {1, "Logico"},          {2, "Byte"},           {3, "Num.Intero"},
        {4, "Num.Int.Lungo"},   {5, "Valuta"},         {6, "Num.Prec.Singola"},
        {7, "Num.Prec.Doppia"}, {8, "Data"},           {9, "Altro"},
        {10, "Testo"},          {11, "Binario Lungo"}, {12, "Memo"},
        {0, "Altro"},           {13, "Altro"},         {15, "Altro"},
        {20, "Altro"},          {-1, "Altro"}};
    for (const auto& [code, name] : kNames) EXPECT_EQ(DescrizioneTipoDato(code), name) << code;
    // The enumerator must give the same name as its number, 12, in the table above.
    EXPECT_EQ(DescrizioneTipoDato(db::FieldType::Memo), "Memo");
}

}  // namespace
}  // namespace ordivo::exchange
