// ordivo.ini through LeggiParametro / ScriviParametro / CaricaParametri.
#include "platform/settings/InstallationSettings.h"

#include "platform/settings/ErrorNumbers.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/SecretCodec.h"
#include "platform/settings/ServerScambio.h"
#include "platform/vb/Error.h"
#include "support/TempFolder.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::settings {
namespace {

// Points the settings code at a temporary folder for one test. The ini file and the secret key
// both land below m_dir, so no test reads or changes the settings of the account that runs it.
class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the next line overwrites it, because the environment belongs to the whole
        // test process and TearDown has to put the old value back.
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.file("config")));
        // QFile creates a file but not its folder, so without this writeIni could not open the ini
        // file.
        QDir().mkpath(m_dir.file("program"));
        // Also moves FileIni into this folder, so it has to come before anything that reads or
        // writes the ini.
        setProgramFolder(m_dir.file("program"));
        // PathArchivi and ParametriIni are globals that CaricaParametri fills. Without the reset a
        // test could pass on values loaded by the one before it.
        PathArchivi.clear();
        ParametriIni = InstallationSettings{};
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_savedConfig); }

    // Stores the bytes exactly as given: the file is not opened in text mode, so each CR LF has to
    // be written out by the caller. The file is closed on return, before the code under test reads
    // it. A failed ASSERT leaves only this helper; the test itself carries on, marked as failed.
    void writeIni(const QByteArray& bytes) {
        QFile f(FileIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
    // array.
    QByteArray iniBytes() const {
        QFile f(FileIni);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    test::TempFolder m_dir;
    QByteArray m_savedConfig;
};

// SetUp passes the folder without a final slash, yet PathProgramma ends in one, so file names can
// be appended to it directly.
TEST_F(InstallationTest, ProgramFolderAndSettingsFileSitTogether) {
    EXPECT_EQ(PathProgramma, m_dir.file("program") + "/");
    EXPECT_EQ(FileIni, m_dir.file("program/ordivo.ini"));
}

struct ReadCase {
    // Becomes the last part of the test name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* id;
    const char* stored;  // the line of key K in section [P]; nullptr: no such key
    const char* defaultValue;
    const char* expected;
};

// An escape is #| followed by three decimal digits giving the character code. Blanks are trimmed
// before escapes are decoded, which is why the tabs of tab_not_trimmed survive. In the partial
// escape, #|01 is followed by # instead of a third digit and stays text; the next #|010 becomes a
// line feed and the last 0 is left over. A default is trimmed and decoded when the key is absent,
// but handed back untouched when the key is there with no value.
const ReadCase kReads[] = {
    {"value", "K=abc", "d", "abc"},
    {"value_blanks_removed", "K=   abc  ", "", "abc"},
    {"present_empty_gives_default_as_is", "K=", "  x#|010y  ", "  x#|010y  "},
    {"absent_gives_default_trimmed", nullptr, "N", "N"},
    {"absent_default_trimmed_both_sides", nullptr, "  ab  ", "ab"},
    {"absent_blank_default_gives_empty", nullptr, "   ", ""},
    {"absent_default_escapes_decoded", nullptr, "a#|010b", "a\nb"},
    {"line_break", "K=riga1#|013#|010riga2", "", "riga1\r\nriga2"},
    {"tab", "K=a#|009b", "", "a\tb"},
    {"partial_escape_stays_text", "K=#|01#|0100", "", "#|01\n0"},
    {"tab_not_trimmed", "K=#|009x#|009", "", "\tx\t"},
    {"names_ignore_case", "k=v", "", "v"},
};

class LeggiParametroRead : public InstallationTest,
                           public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LeggiParametroRead, ReturnsWhatTheLegacyRoutineReturned) {
    const ReadCase& c = GetParam();
    // A null stored line leaves section [P] without the key, which is a different case from the
    // line K= with nothing after it.
    writeIni(QByteArray("[P]\r\n") + (c.stored ? QByteArray(c.stored) + "\r\n" : QByteArray()));
    // Asks for section p while the file says [P], so each row also checks that the case of section
    // names is ignored.
    EXPECT_EQ(LeggiParametro("p", "K", QString::fromUtf8(c.defaultValue)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeggiParametroRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.id); });

// Reading must not create the file as a side effect, because CaricaParametri treats a missing file
// as a fresh installation.
TEST_F(InstallationTest, MissingFileGivesTrimmedDefault) {
    EXPECT_EQ(LeggiParametro("Parametri", "MOD_VIS", "0 "), "0");
    EXPECT_FALSE(QFile::exists(FileIni));
}

TEST_F(InstallationTest, LongValueReadsBackAsItsFirst1023StoredCharacters) {
    QString value;
    // The letters run through the alphabet, so a cut at the wrong place or a shifted text shows up
    // as well as a wrong length.
    for (int i = 0; i < 1500; ++i)
        value += QChar(u'a' + i % 26);
    ScriviParametro("Parametri", "EMAIL_TESTO", value);
    EXPECT_EQ(LeggiParametro("Parametri", "EMAIL_TESTO", ""), value.left(1023));
}

// The line feed is stored as the five characters #|010. After 1020 letters only three of them fit
// into the 1023 that are read, so #|0 comes back: too short to be decoded, and the word after it
// is lost.
TEST_F(InstallationTest, LimitCountsTheStoredFormSoACutEscapeStaysText) {
    ScriviParametro("Parametri", "EMAIL_TESTO", QString(1020, u'x') + "\nfine");
    EXPECT_EQ(LeggiParametro("Parametri", "EMAIL_TESTO", ""), QString(1020, u'x') + "#|0");
}

struct WriteCase {
    const char* id;
    const char* value;
    // The raw bytes expected in the file, in its legacy code page, whereas value and readBack are
    // UTF-8.
    const char* storedLine;
    const char* readBack;
};

// What is written and what is read back can differ. Outer blanks are stored but trimmed on
// reading, and an empty value leaves the line K=, for which the reader answers with its default.
// In the code page row, two accented or special characters that take two and three bytes in UTF-8
// become one byte each, E0 and 80.
const WriteCase kWrites[] = {
    {"plain", "Offerta", "K=Offerta", "Offerta"},
    {"line_breaks_escaped", "Gentile cliente,\r\nsaluti", "K=Gentile cliente,#|013#|010saluti",
     "Gentile cliente,\r\nsaluti"},
    {"lone_line_feed_and_tab", "a\nb\tc", "K=a#|010b#|009c", "a\nb\tc"},
    // A literal escape text cannot be told from an escaped line feed.
    {"literal_escape_text", "a#|010b", "K=a#|010b", "a\nb"},
    {"blanks_lost_on_read", "  x  ", "K=  x  ", "x"},
    {"empty_keeps_key", "", "K=", "<default>"},
    {"legacy_code_page", "Citt\xc3\xa0 \xe2\x82\xac", "K=Citt\xe0 \x80", "Citt\xc3\xa0 \xe2\x82\xac"},
};

class ScriviParametroWrite : public InstallationTest,
                             public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ScriviParametroWrite, StoresOneLineAndReadsBack) {
    const WriteCase& c = GetParam();
    // K already has a value and Z follows it, so the byte comparison below shows that the line is
    // replaced in place and its neighbour is left alone.
    writeIni("[P]\r\nK=old\r\nZ=1\r\n");
    EXPECT_EQ(ScriviParametro("P", "K", QString::fromUtf8(c.value)), QString());
    EXPECT_EQ(iniBytes(), "[P]\r\n" + QByteArray(c.storedLine) + "\r\nZ=1\r\n");
    // The default is a text that no row stores, so getting it back can only mean that the reader
    // fell back on it.
    EXPECT_EQ(LeggiParametro("P", "K", "<default>"), QString::fromUtf8(c.readBack));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriviParametroWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.id); });

// The password is sealed when the section is Parametri and the key is PW, both compared without
// regard to case. Written here as PARAMETRI and pw, it still has to be sealed, and it is then read
// back under another spelling.
TEST_F(InstallationTest, PasswordIsNeverStoredInClear) {
    const QString password = QString::fromUtf8("S3gr\xc3\xa8to\tcon tab");
    ScriviParametro("PARAMETRI", "pw", password);
    const QByteArray bytes = iniBytes();
    // Only the plain ASCII start of the password is searched for, because the accented letter
    // after it would have other bytes in the file than in UTF-8.
    EXPECT_EQ(bytes.indexOf("S3gr"), -1);
    EXPECT_NE(bytes.indexOf("pw=ovsecret1:"), -1);
    EXPECT_EQ(LeggiParametro("Parametri", "PW", ""), password);
}

// Sealing depends on section and key together: the same key name under [Ftp] is stored as ordinary
// text.
TEST_F(InstallationTest, PasswordKeyOfAnotherSectionIsPlain) {
    ScriviParametro("Ftp", "PW", "visibile");
    EXPECT_EQ(iniBytes(), "[Ftp]\r\nPW=visibile\r\n");
}

TEST_F(InstallationTest, PlainPasswordOfAnOlderFileReadsUnchanged) {
    // A value without the sealed prefix goes through the ordinary steps: the outer blanks are
    // trimmed first, then #|009 becomes a tab, which therefore stays at the end.
    writeIni("[Parametri]\r\nPW= vecchia#|009 \r\n");
    EXPECT_EQ(LeggiParametro("Parametri", "PW", ""), "vecchia\t");
}

TEST_F(InstallationTest, PasswordThatCannotBeOpenedIsAClearError) {
    ScriviParametro("Parametri", "PW", "segreto");
    // Writing the password has created this key file below the XDG_CONFIG_HOME set in SetUp.
    // Without it the stored value can no longer be opened, and the caller must get an error
    // instead of an empty or garbled password.
    ASSERT_TRUE(QFile::remove(m_dir.file("config/Ordivo/secret.key")));
    try {
        LeggiParametro("Parametri", "PW", "");
        FAIL() << "an unreadable password was returned";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::SecretUnreadable);
    }
}

TEST_F(InstallationTest, FreshInstallationGetsTheDefaultKeys) {
    CaricaParametri();
    // With no file present, CaricaParametri writes these keys in this order and then loads them.
    // Options that are not in the list, such as CopieAutomatiche, take their read defaults.
    EXPECT_EQ(iniBytes(), "[Parametri]\r\nMonomand=N\r\nMultiDitta=N\r\nTaglieColori=NO\r\n"
                          "DisVar=N\r\nEmail_oggetto=\r\nEmail_testo=\r\nRedim_Finestre=S\r\n");
    const InstallationSettings& p = ParametriIni;
    EXPECT_FALSE(p.Monomand);  // written "N" although its read default is "S"
    EXPECT_FALSE(p.MultiDitta);
    EXPECT_FALSE(p.TaglieColori);
    EXPECT_TRUE(p.Redim_Finestre);
    EXPECT_EQ(p.EMAIL_OGGETTO, "");
    EXPECT_EQ(p.CopieAutomatiche, "N");
    EXPECT_EQ(p.ModoEmailOffice, 0);
    EXPECT_EQ(PathArchivi, "");
}

// One key is enough for the file to count as existing, so nothing is added to it. Monomand is then
// absent and reads as true, the opposite of a fresh installation, where it is written as N.
TEST_F(InstallationTest, ExistingFileIsLeftAsItIsAndAbsentKeysTakeTheirDefaults) {
    writeIni("[Parametri]\r\nMultiDitta=S\r\n");
    CaricaParametri();
    EXPECT_EQ(iniBytes(), "[Parametri]\r\nMultiDitta=S\r\n");
    EXPECT_TRUE(ParametriIni.Monomand);
    EXPECT_TRUE(ParametriIni.MultiDitta);
    EXPECT_TRUE(ParametriIni.Redim_Finestre);
    EXPECT_FALSE(ParametriIni.FattureATotale);
}

TEST_F(InstallationTest, EveryOptionIsLoadedFromItsKey) {
    // Monomand and Redim_Finestre, which are on by default, are set to N here, so that a key that
    // is not read would show. TaglieColori uses the longer form Si, and email_testo differs in
    // case from the field it fills.
    writeIni("[Path]\r\nArchivi=/srv/dati/\r\n[Parametri]\r\nFatture a totale=S\r\n"
             "ModoEmailOffice=3\r\nMonomand=N\r\nMultiDitta=S\r\nTaglieColori=Si\r\n"
             "DisVar=S\r\nIncrAutProd=S\r\nCUMULA_SC_TRASP=S\r\nAPPLICA_SEMPRE_PROMO=S\r\n"
             "Redim_Finestre=N\r\nEMAIL_OGGETTO=Ordine\r\nemail_testo=Buongiorno#|013#|010\r\n"
             "CopieAutomatiche=S\r\nCloud=S\r\nCloudPath=/home/a/Cloud\r\nOrdiniFido=S\r\nSettoreTessile=S\r\n");
    CaricaParametri();
    const InstallationSettings& p = ParametriIni;
    EXPECT_EQ(PathArchivi, "/srv/dati/");
    EXPECT_TRUE(p.FattureATotale && p.MultiDitta && p.TaglieColori && p.DisVar && p.IncrAutProd
                && p.CUMULA_SC_TRASP && p.APPLICA_SEMPRE_PROMO && p.Cloud && p.OrdiniFido
                && p.SettoreTessile);
    // Joined with "or" under EXPECT_FALSE, so both flags have to be off.
    EXPECT_FALSE(p.Monomand || p.Redim_Finestre);
    EXPECT_EQ(p.ModoEmailOffice, 3);
    EXPECT_EQ(p.EMAIL_OGGETTO, "Ordine");
    EXPECT_EQ(p.EMAIL_TESTO, "Buongiorno\r\n");
    EXPECT_EQ(p.CopieAutomatiche, "S");
    EXPECT_EQ(p.CloudPath, "/home/a/Cloud");
}

// An empty value returns the default untrimmed, here one blank, whereas a missing key gives the
// trimmed, empty text seen in the fresh installation.
TEST_F(InstallationTest, EmptyArchiveFolderGivesASingleBlank) {
    writeIni("[Path]\r\nArchivi=\r\n[Parametri]\r\n");
    CaricaParametri();
    EXPECT_EQ(PathArchivi, " ");
}

struct FlagCase { const char* id; const char* line; bool multiDitta; };

// The value is trimmed and must then start with a capital S. So Si and SI count as yes, while s,
// si and 1 count as no.
const FlagCase kFlags[] = {
    {"S", "MultiDitta=S", true},          {"Si", "MultiDitta=Si", true},
    {"SI", "MultiDitta=SI", true},        {"leading_blank", "MultiDitta=  S", true},
    {"lower_s", "MultiDitta=s", false},   {"lower_si", "MultiDitta=si", false},
    {"N", "MultiDitta=N", false},         {"digit", "MultiDitta=1", false},
    {"other_letter", "MultiDitta=Y", false}, {"empty", "MultiDitta=", false},
};

class FlagRead : public InstallationTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagRead, TrueOnlyForACapitalS) {
    writeIni("[Parametri]\r\n" + QByteArray(GetParam().line) + "\r\n");
    CaricaParametri();
    EXPECT_EQ(ParametriIni.MultiDitta, GetParam().multiDitta);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagRead, ::testing::ValuesIn(kFlags),
                         [](const auto& info) { return std::string(info.param.id); });

// Both flags default to on, so an empty value turns them on. For MultiDitta, which defaults to
// off, the empty row of kFlags gives false by the same rule.
TEST_F(InstallationTest, EmptyFlagValueFallsBackToItsDefault) {
    writeIni("[Parametri]\r\nMonomand=\r\nRedim_Finestre=\r\n");
    CaricaParametri();
    EXPECT_TRUE(ParametriIni.Monomand);
    EXPECT_TRUE(ParametriIni.Redim_Finestre);
}

struct NumberCase { const char* id; const char* value; int expected; };

// The decimal sign is a comma and halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4.
// Text that is no number gives 0, and so does 40000, which is above the 16-bit maximum of 32767.
const NumberCase kNumbers[] = {
    {"whole", "2", 2},           {"blanks", " 7 ", 7},     {"negative", "-1", -1},
    {"comma_half_even_down", "2,5", 2}, {"comma_half_even_up", "3,5", 4},
    {"not_a_number", "Outlook", 0}, {"beyond_16_bits", "40000", 0}, {"empty", "", 0},
};

class ModoEmailOfficeRead : public InstallationTest,
                            public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ModoEmailOfficeRead, RoundsToA16BitInteger) {
    writeIni("[Parametri]\r\nModoEmailOffice=" + QByteArray(GetParam().value) + "\r\n");
    // A value that no row expects, so that an expected 0 must have been assigned by
    // CaricaParametri and cannot be left over from the reset in SetUp.
    ParametriIni.ModoEmailOffice = 99;
    CaricaParametri();
    EXPECT_EQ(ParametriIni.ModoEmailOffice, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModoEmailOfficeRead, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(InstallationTest, ServerScambioKeysInAnyCaseAndAClearPasswordSealedAfterUse) {
    writeIni("[Parametri]\r\nCloud=N\r\n"
             "[serverscambio]\r\nHOST=ftp.agenzia.it\r\nutente=agenzia\r\n"
             "PassWord=in-chiaro\r\nCARTELLA=dati/InOutAgenti\r\n");

    // This call has a side effect: it returns the clear password and replaces it in the file with
    // its sealed form. The file is therefore examined only afterwards.
    const ServerScambio s = ServerScambio::fromSettings();
    EXPECT_EQ(s.Host, QStringLiteral("ftp.agenzia.it"));
    EXPECT_EQ(s.Utente, QStringLiteral("agenzia"));
    EXPECT_EQ(s.Password, QStringLiteral("in-chiaro"));
    EXPECT_EQ(s.Cartella, QStringLiteral("dati/InOutAgenti"));

    const QByteArray ini = iniBytes();
    EXPECT_FALSE(ini.contains("in-chiaro"));
    EXPECT_TRUE(ini.contains("HOST=ftp.agenzia.it"));
    // Sealing rewrites one line, so the keys of other sections have to be still there.
    EXPECT_TRUE(ini.contains("Cloud=N"));
    // The second call finds the sealed form and has to open it to the same password.
    EXPECT_EQ(ServerScambio::fromSettings().Password, QStringLiteral("in-chiaro"));
}

TEST_F(InstallationTest, ServerScambioPasswordIsStoredSealedAndOpened) {
    // The password holds a #| that starts no valid escape and a tab, so it would show any change
    // made by escaping on its way through the file.
    ScriviParametro(QStringLiteral("ServerScambio"), QStringLiteral("Password"),
                    QStringLiteral("s3gr#|eto\tx"));
    // Read through ProfileFile because that returns the stored text as it is, without opening it.
    const QString stored = ProfileFile(FileIni).readString(QStringLiteral("ServerScambio"),
                                                            QStringLiteral("Password"), {});
    EXPECT_TRUE(SecretCodec::isProtected(stored));
    EXPECT_EQ(ServerScambio::fromSettings().Password, QStringLiteral("s3gr#|eto\tx"));
}

TEST_F(InstallationTest, ServerScambioMissingSectionGivesEmptyKeysAndWritesNothing) {
    const ServerScambio s = ServerScambio::fromSettings();
    EXPECT_TRUE(s.Host.isEmpty() && s.Utente.isEmpty() && s.Password.isEmpty()
                && s.Cartella.isEmpty());
    // With no password to seal there is nothing to write back, so the call must not create the
    // file.
    EXPECT_FALSE(QFile::exists(FileIni));
}

}  // namespace
}  // namespace ordivo::settings
