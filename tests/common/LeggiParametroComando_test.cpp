// File names, profile values, text files, command-line options, e-mail check, report paths.
#include "common/LeggiParametroComando.h"

#include "support/TempFolder.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace ordivo::common {
namespace {

// Creates missing parent folders and writes the bytes unchanged, so a test controls line ends and
// code page exactly. A failed open ends this helper but not the calling test, which goes on with
// the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(EstraiNomeFile, PartAfterTheLastSeparator)
{
    struct Case {
        const char* id;
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"backslash", "C:\\a\\b.rpt", "b.rpt"},
        {"no_separator", "b.rpt", "b.rpt"},
        {"ends_with_separator", "C:\\a\\", ""},
        {"slash", "/home/x/ordini.txt", "ordini.txt"},
        {"mixed", "/home/x\\y/z.txt", "z.txt"},
    };
    // Both kinds of separator count, and the last one of either kind decides: "/home/x\y/z.txt"
    // gives "z.txt". A path that ends in a separator has an empty name.
    for (const Case& c : cases)
        EXPECT_EQ(EstraiNomeFile(QString::fromLatin1(c.path)), QString::fromLatin1(c.name))
            << c.id;
}

// The value runs from just after "PATHDB=" to the next semicolon, and without that semicolon the
// result is empty: "PATHDB=x" gives "". The name is matched without regard to case and even inside
// a longer word, while the value keeps its case and its blanks.
TEST(LeggiParametroComando, ValueUpToTheSemicolonWithItsCase)
{
    struct Case {
        const char* id;
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {"plain", "PATHDB=x;", "x"},
        {"keeps_case", "pathdb=/home/Dati/;", "/home/Dati/"},
        {"no_semicolon", "PATHDB=x", ""},
        {"empty_value", "PATHDB=;", ""},
        {"inside_longer_word", "XPATHDB=y;", "y"},
        {"equals_last", "PATHDB=", ""},
        {"missing", "ALTRO=1;", ""},
        {"among_others", "-a PATHDB=/srv/d; ALTRO=2;", "/srv/d"},
        {"first_occurrence", "PATHDB=a; PATHDB=b;", "a"},
        {"blank_in_value", "PATHDB=/my data/;", "/my data/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeggiParametroComando(QStringLiteral("PATHDB"), QString::fromUtf8(c.line)),
                  QString::fromUtf8(c.value))
            << c.id;
    // The first argument, the program's own path, is dropped and the rest are joined with single
    // blanks, which gives the one-line form that LeggiParametroComando searches.
    EXPECT_EQ(rigaComandoProgramma({QStringLiteral("/bin/ordivo"), QStringLiteral("PATHDB=/d;"),
                                    QStringLiteral("x")}),
              QStringLiteral("PATHDB=/d; x"));
}

TEST(LeggiVersioneWindows, MajorMinorThenTheRest)
{
    const QString version = LeggiVersioneWindows();
    // The version depends on the machine, so just its form is checked: number, dot, number, hyphen
    // and at least one more character.
    const QRegularExpression form(QStringLiteral("^\\d+\\.\\d+-.+$"));
    EXPECT_TRUE(form.match(version).hasMatch()) << version.toStdString();
}

// After trimming, the first @ must be neither the first nor the last character. "a@b@" passes
// because its first @ is at index 1 of 4; a lone "@" fails on both counts.
TEST(EmailValida, FirstAtInside)
{
    struct Case {
        const char* id;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"plain", "mario@rossi.it", true},
        {"no_at", "mario.rossi.it", false},
        {"at_first", "@rossi.it", false},
        {"at_last", "mario@", false},
        {"blanks_ignored", "  mario@rossi.it  ", true},
        {"second_at_at_end", "a@b@", true},
        {"empty", "", false},
        {"blanks_only", "   ", false},
        {"at_alone", "@", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailValida(QString::fromLatin1(c.text)), c.valid) << c.id;
}

TEST(LeggiChiaveIni, EmptyOrMissingGivesTheDefault)
{
    test::TempFolder dir;
    const QString ini = dir.file(QStringLiteral("prova.ini"));
    // Vuota is present but empty and must read like a missing key. Section and key are also asked
    // for in lower case below, to show that their case does not matter.
    writeFile(ini, "[Sez]\r\nVuota=\r\nPieno=valore\r\nLungo=abcdefghij\r\n");
    const QString def = QStringLiteral("def");
    EXPECT_EQ(LeggiChiaveIni(ini, QStringLiteral("Sez"), QStringLiteral("Vuota"), def), def);
    EXPECT_EQ(LeggiChiaveIni(ini, QStringLiteral("sez"), QStringLiteral("pieno"), def),
              QStringLiteral("valore"));
    EXPECT_EQ(LeggiChiaveIni(ini, QStringLiteral("Sez"), QStringLiteral("Manca"), def), def);
    EXPECT_EQ(LeggiChiaveIni(dir.file(QStringLiteral("nessuno.ini")), QStringLiteral("Sez"),
                             QStringLiteral("Pieno"), def),
              def);
    // a buffer of 5 holds four characters
    EXPECT_EQ(LeggiChiaveIni(ini, QStringLiteral("Sez"), QStringLiteral("Lungo"), def, 5),
              QStringLiteral("abcd"));
}

TEST(LeggiFileTesto, WholeFileInTheLegacyCodePage)
{
    test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("testo.txt"));
    // The length is 12 bytes. In Windows-1252 0xE8 is è and 0x80 is €, so each byte becomes one
    // character and the text size equals the byte count, 3012. The blanks after the hex escapes
    // also end them.
    QByteArray bytes = QByteArray("caff\xe8 \x80 10\r\n", 12);
    bytes += QByteArray(3000, 'x');  // several reading blocks
    writeFile(path, bytes);
    const QString text = LeggiFileTesto(path);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("caffè € 10\r\n")));
    EXPECT_EQ(text.size(), 12 + 3000);

    // Reading has a side effect: a file that does not exist is created empty, and the result is an
    // empty text.
    const QString missing = dir.file(QStringLiteral("nuovo.txt"));
    EXPECT_EQ(LeggiFileTesto(missing), QString());
    EXPECT_TRUE(QFile::exists(missing));

    // Creation covers the file but not its folder, so a missing folder raises error 76, Visual
    // Basic's "Path not found".
    try {
        LeggiFileTesto(dir.file(QStringLiteral("nessuna/cartella.txt")));
        FAIL() << "a missing folder must fail";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

// Builds a small program folder with a standard, a custom and a firm layout. PathProgramma is
// global, so it is saved before the change and restored afterwards; otherwise later tests would
// look in a deleted folder.
class RicavaPercorsoStampaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = settings::PathProgramma;
        settings::PathProgramma = m_dir.path() + QLatin1Char('/');
        writeFile(m_dir.file(QStringLiteral("Staord.rpt")), "std");
        writeFile(m_dir.file(QStringLiteral("Stampe_Personalizzate/Stafat.rpt")), "custom");
        writeFile(m_dir.file(QStringLiteral("Stampe_Personalizzate/D01/Stafat.rpt")), "firm");
        // This file really exists, so a firm code that climbed out of the layouts folder would
        // find it and the climbing cases would fail, instead of passing because nothing was there.
        writeFile(m_dir.file(QStringLiteral("Outside/Stafat.rpt")), "outside");
    }
    void TearDown() override { settings::PathProgramma = m_saved; }

    QString at(const char* relative) const { return m_dir.file(QString::fromLatin1(relative)); }

    test::TempFolder m_dir;
    QString m_saved;
};

// The search goes from the firm's folder to the shared custom folder and then to the program
// folder, whose path is returned even if the file is missing, as for "Nessuna.rpt". Firm codes are
// trimmed, and the result carries the spelling found on disk: "STAFAT.RPT" with "d01" gives
// "D01/Stafat.rpt".
TEST_F(RicavaPercorsoStampaTest, FirmThenCustomThenStandard)
{
    struct Case {
        const char* id;
        const char* file;
        const char* firm;
        const char* expected;
    };
    const Case cases[] = {
        {"firm_copy", "Stafat.rpt", "D01", "Stampe_Personalizzate/D01/Stafat.rpt"},
        {"firm_with_blanks", "Stafat.rpt", " D01 ", "Stampe_Personalizzate/D01/Stafat.rpt"},
        {"firm_any_case", "STAFAT.RPT", "d01", "Stampe_Personalizzate/D01/Stafat.rpt"},
        {"other_firm_custom", "Stafat.rpt", "D02", "Stampe_Personalizzate/Stafat.rpt"},
        {"no_firm_custom", "Stafat.rpt", "", "Stampe_Personalizzate/Stafat.rpt"},
        {"standard", "Staord.rpt", "D01", "Staord.rpt"},
        {"missing_still_standard", "Nessuna.rpt", "", "Nessuna.rpt"},
        // A firm code cannot lead out of the layouts folder.
        {"climbing_code", "Stafat.rpt", "../Outside", "Stampe_Personalizzate/Stafat.rpt"},
        {"backslash_code", "Stafat.rpt", "..\\Outside", "Stampe_Personalizzate/Stafat.rpt"},
        {"dot_dot_code", "Staord.rpt", "..", "Staord.rpt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RicavaPercorsoStampa(QString::fromLatin1(c.file), QString::fromLatin1(c.firm)),
                  at(c.expected))
            << c.id;
}

}  // namespace
}  // namespace ordivo::common
