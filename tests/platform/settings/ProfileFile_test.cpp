// Profile files: the legacy reader's answers, line-keeping writes and the shared-counter lock.
#include "platform/settings/ProfileFile.h"

#include "platform/settings/ErrorNumbers.h"
#include "platform/vb/Error.h"
#include "support/TempFolder.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ordivo::settings {
namespace {

// Written in binary mode, so line ends and code page bytes reach the file exactly as the tables
// spell them.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct ReadCase {
    const char* id;
    // An empty string stands for a file that exists with no content.
    const char* content;  // nullptr: no file
    const char* section;
    const char* key;
    const char* defaultValue;
    // Upper limit for the returned text, applied to a stored value and to a default alike.
    int maxChars;
    const char* expected;
};

// These are the plain answers on which LeggiParametro builds, and they differ from its own. A key
// with no value gives an empty text here, not the default. A default loses its trailing blanks but
// keeps the leading ones, and one made only of blanks shrinks to a single blank. Among duplicates
// the first key and the first section win, and the first equals sign ends the key, so k=a=b gives
// a=b. Content holds legacy code page bytes: 80 is read as the euro sign.
const ReadCase kReads[] = {
    {"present", "[Parametri]\r\nMultiDitta=S\r\n", "Parametri", "MultiDitta", "N", 1023, "S"},
    {"names_ignore_case", "[Parametri]\r\nEmail_testo=x\r\n", "PARAMETRI", "EMAIL_TESTO", "",
     1023, "x"},
    {"blanks_around_names", " [ Path ] \r\n  Archivi = /d/ \r\n", "path", "archivi", "", 1023,
     "/d/"},
    {"value_trimmed", "[A]\r\nk=  \t v w \t \r\n", "A", "k", "", 1023, "v w"},
    {"key_with_blanks", "[Parametri]\r\nFatture a totale=S\r\n", "Parametri",
     "Fatture a totale", "N", 1023, "S"},
    {"present_empty_is_empty", "[A]\r\nk=\r\n", "A", "k", "dflt", 1023, ""},
    {"present_blanks_is_empty", "[A]\r\nk=   \r\n", "A", "k", "dflt", 1023, ""},
    {"absent_default_trailing_cut", "[A]\r\n", "A", "k", "ab   ", 1023, "ab"},
    {"absent_default_leading_kept", "[A]\r\n", "A", "k", "  ab  ", 1023, "  ab"},
    {"absent_blank_default_keeps_one", "[A]\r\n", "A", "k", "   ", 1023, " "},
    {"absent_empty_default", "[A]\r\n", "A", "k", "", 1023, ""},
    {"missing_file", nullptr, "A", "k", "N", 1023, "N"},
    {"missing_section", "[B]\r\nk=1\r\n", "A", "k", "d", 1023, "d"},
    {"key_of_next_section_not_seen", "[A]\r\nx=1\r\n[B]\r\nk=2\r\n", "A", "k", "d", 1023, "d"},
    {"first_duplicate_key_wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "", 1023, "1"},
    {"first_duplicate_section_wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "A", "k", "", 1023, "1"},
    {"comment_is_no_key", "[A]\r\n;k=1\r\n", "A", "k", "d", 1023, "d"},
    {"equals_in_value", "[A]\r\nk=a=b\r\n", "A", "k", "", 1023, "a=b"},
    {"lf_file", "[A]\nk=v\n", "A", "k", "", 1023, "v"},
    {"no_final_line_end", "[A]\r\nk=v", "A", "k", "", 1023, "v"},
    // Counters of the data folder are read ten characters at most.
    {"cut_to_max", "[UltProgOrdAgenzia]\r\nNum=123456789012345\r\n", "UltProgOrdAgenzia", "Num",
     "", 10, "1234567890"},
    {"default_cut_to_max", "", "A", "k", "abcdefghijkl", 4, "abcd"},
    {"legacy_code_page", "[A]\r\nk=\x80 \xe8 \x9c\r\n", "A", "k", "", 1023,
     "\xe2\x82\xac \xc3\xa8 \xc5\x93"},
};

class ProfileFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileFileRead, AnswersAsTheLegacyReader) {
    const ReadCase& c = GetParam();
    test::TempFolder dir;
    const QString path = dir.file("t.ini");
    // Skipped for a null content, so that the reader meets a path with no file behind it.
    if (c.content)
        writeBytes(path, c.content);
    const ProfileFile file(path);
    EXPECT_EQ(file.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                              QString::fromUtf8(c.defaultValue), c.maxChars),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileFileRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ProfileFile, LongValueIsCutTo1023Characters) {
    test::TempFolder dir;
    const QByteArray value(1500, 'v');
    writeBytes(dir.file("t.ini"), "[A]\r\nk=" + value + "\r\n");
    // No limit is passed, so this checks the built-in one of 1023 characters.
    EXPECT_EQ(ProfileFile(dir.file("t.ini")).readString("A", "k", ""), QString(1023, u'v'));
}

struct WriteCase {
    const char* id;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// A key that exists keeps its place and the spelling it has in the file: writing K changes the
// line k=old to k=new. A new key goes after the last non-blank line of its section, and a new
// section goes at the end. Line ends follow the file, with CR LF for a new or empty one. If the
// last line has no line end, one is put before the added line but none after it. A character that
// the code page lacks, such as the Greek letter in the last row, is stored as a question mark.
const WriteCase kWrites[] = {
    {"creates_file_crlf", nullptr, "Parametri", "Monomand", "N", "[Parametri]\r\nMonomand=N\r\n"},
    {"replaces_in_place_keeps_rest", "; installazione\r\n[A]\r\nx=1\r\nk=old\r\nfree text\r\n"
     "\r\n[B]\r\nk=2\r\n", "a", "K", "new",
     "; installazione\r\n[A]\r\nx=1\r\nk=new\r\nfree text\r\n\r\n[B]\r\nk=2\r\n"},
    {"new_key_before_blank_line", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
    {"new_key_in_empty_section", "[A]\r\n[B]\r\n", "A", "z", "3", "[A]\r\nz=3\r\n[B]\r\n"},
    {"new_section_at_end", "[A]\r\nx=1\r\n", "Path", "Archivi", "/dati/",
     "[A]\r\nx=1\r\n[Path]\r\nArchivi=/dati/\r\n"},
    {"empty_value_keeps_key", "[A]\r\nk=v\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
    {"lf_file_stays_lf", "[A]\nx=1\n", "A", "k", "2", "[A]\nx=1\nk=2\n"},
    {"no_final_line_end_kept", "[A]\r\nx=1", "A", "k", "2", "[A]\r\nx=1\r\nk=2"},
    {"empty_file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"legacy_code_page", nullptr, "A", "k", "\xe2\x82\xac\xc3\xa8\xce\xa9",
     "[A]\r\nk=\x80\xe8?\r\n"},
};

class ProfileFileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileFileWrite, ChangesOnlyTheLineItMust) {
    const WriteCase& c = GetParam();
    test::TempFolder dir;
    const QString path = dir.file("t.ini");
    if (c.before)
        writeBytes(path, c.before);
    ProfileFile(path).writeString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                  QString::fromUtf8(c.value));
    // Compares the whole file byte by byte, so a changed comment, blank line or line end elsewhere
    // fails too.
    EXPECT_EQ(readBytes(path), QByteArray(c.after));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileFileWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.id); });

// Reads are kept between changes: whatever changes the file, the next read sees it. The file
// is dated back first, as a settings file that has stood a while.
struct ChangeCase {
    const char* id;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // path as an argument.
    void (*change)(const QString& path);
};

// Sets access and modification time to a fixed moment long past. A file written a moment ago could
// get the same time again from a quick second write, and an edit of equal size would then be hard
// to tell.
void ageFile(const QString& path) {
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);
}

// The rows differ in what gives the change away: another file under the same name, another time on
// the same file, or no file at all.
const ChangeCase kChanges[] = {
    {"saved_here", [](const QString& p) { ProfileFile(p).writeString("A", "k", "2"); }},
    {"replaced_elsewhere",
     [](const QString& p) {
         writeBytes(p + ".new", "[A]\r\nk=2\r\n");
         // QFile::rename does not overwrite an existing file, so the old one has to go first.
         ASSERT_TRUE(QFile::remove(p));
         ASSERT_TRUE(QFile::rename(p + ".new", p));
     }},
    // Same size, same file: only its time tells.
    {"edited_in_place", [](const QString& p) { writeBytes(p, "[A]\r\nk=2\r\n"); }},
    {"edited_in_place_dated_back",
     [](const QString& p) {
         writeBytes(p, "[A]\r\nk=2\r\n");
         // One second earlier than the time set by ageFile. A reader that reloads only when the
         // file is newer would miss this edit, so it has to react to any difference in time.
         const timespec older[2] = {{999999999, 0}, {999999999, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), older, 0), 0);
     }},
    {"removed", [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }},
};

class ProfileFileChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ProfileFileChange, IsSeenByTheNextRead) {
    test::TempFolder dir;
    const QString path = dir.file("ordivo.ini");
    writeBytes(path, "[A]\r\nk=1\r\n");
    ageFile(path);
    const ProfileFile ini(path);
    // The first read loads the file and the second may be answered from what was kept. Both have
    // to happen before the change, or there would be nothing stale to detect.
    ASSERT_EQ(ini.readString("A", "k", "none"), "1");
    ASSERT_EQ(ini.readString("A", "k", "none"), "1");
    GetParam().change(path);
    // Once the file is gone the reader must give the default and not the value it had kept.
    const QString expected = QString::fromLatin1(GetParam().id) == "removed" ? "none" : "2";
    EXPECT_EQ(ini.readString("A", "k", "none"), expected);
    // A new object for the same path must not be served an outdated copy either.
    EXPECT_EQ(ProfileFile(path).readString("A", "k", "none"), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileFileChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ProfileFile, RewriteKeepsTheFilePermissions) {
    test::TempFolder dir;
    const QString path = dir.file("Dati.INI");
    writeBytes(path, "[A]\r\nk=1\r\n");
    // A mode that a newly created file would not usually have, so a rewrite that puts a new file
    // in place of the old one without copying its permissions is noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ProfileFile(path).writeString("A", "k", "2");
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// On Unix QFile::link makes a symbolic link. Moving a finished file over the link's own name would
// turn it into a separate file and leave shared.ini with its old value, so the link has to be
// followed first.
TEST(ProfileFile, LinkedFileIsWrittenThroughItsLink) {
    test::TempFolder dir;
    writeBytes(dir.file("shared.ini"), "[A]\r\nk=1\r\n");
    ASSERT_TRUE(QFile::link(dir.file("shared.ini"), dir.file("ordivo.ini")));
    ProfileFile(dir.file("ordivo.ini")).writeString("A", "k", "2");
    EXPECT_TRUE(QFileInfo(dir.file("ordivo.ini")).isSymLink());
    EXPECT_EQ(readBytes(dir.file("shared.ini")), "[A]\r\nk=2\r\n");
}

TEST(ProfileFile, WriteThatCannotHappenIsReported) {
    test::TempFolder dir;
    ProfileFile file(dir.file("no-such-folder/ordivo.ini"));
    try {
        file.writeString("A", "k", "v");
        // Reached only if writeString returns without an exception, which would mean that the
        // setting was lost without notice.
        FAIL() << "the write was reported as done";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FileAccess);
        // The message has to name the path, so that the user can see which file could not be
        // written.
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("no-such-folder"), -1);
    }
}

TEST(ProfileFile, UpdateHandsOverTheStoredValue) {
    test::TempFolder dir;
    const QString path = dir.file("Dati.INI");
    writeBytes(path, "[UltProgOrdAgenzia]\r\nNum=  41 \r\n");
    ProfileFile file(path);
    QString seen;
    // The function gets the stored value already trimmed, 41 without its blanks, and what it
    // returns is written and also handed back by update. Section and key are found in any case and
    // keep the file's spelling.
    EXPECT_EQ(file.update("ULTPROGORDAGENZIA", "num", [&](const QString& v) {
        seen = v;
        return QStringLiteral("42");
    }), "42");
    EXPECT_EQ(seen, "41");
    EXPECT_EQ(readBytes(path), "[UltProgOrdAgenzia]\r\nNum=42\r\n");
    // Neither section nor key exists yet, so the function is given an empty text. As seen still
    // holds 41 from the first call, the empty result shows that the function really ran.
    file.update("UltProgOffAgenzia", "Num", [&](const QString& v) { seen = v; return v + "1"; });
    EXPECT_EQ(seen, "");
}

// Several workstations advancing one counter at once must not lose a single increment.
TEST(ProfileFile, ConcurrentCounterUpdatesAreNotLost) {
    test::TempFolder dir;
    const QString path = dir.file("Dati.INI");
    // Six processes with 100 steps each have to end at 600. If two of them read 41 and both wrote
    // 42, one step would be lost and the total would fall short.
    constexpr int kWorkers = 6, kSteps = 100;
    std::vector<pid_t> children;
    for (int w = 0; w < kWorkers; ++w) {
        // Separate processes share nothing but the file, as workstations do, so a lock held only
        // in memory would not pass.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child has to leave through _exit. If it returned from the test it would destroy its
        // copy of dir and run the remaining tests a second time.
        if (pid == 0) {
            // The exit status carries the outcome to the parent, because a failure recorded in the
            // child's copy of the test framework would not be seen there.
            int code = 0;
            try {
                ProfileFile file(path);
                for (int i = 0; i < kSteps; ++i)
                    file.update("UltProgOrdAgenzia", "Num", [](const QString& v) {
                        // The file does not exist at first, so the first update gets an empty
                        // text, which toInt turns into 0, and stores 1.
                        return QString::number(v.toInt() + 1);
                    });
            } catch (const std::exception&) {
                code = 1;
            }
            ::_exit(code);
        }
        children.push_back(pid);
    }
    // All children must have ended before the counter is read, or the total would be taken too
    // early.
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // WIFEXITED is false for a child killed by a signal, so a crash counts as a failure too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(ProfileFile(path).readString("UltProgOrdAgenzia", "Num", ""),
              QString::number(kWorkers * kSteps));
}

// Comment lines are left out, blanks around names and values are trimmed, and the list stops at
// the next section header. Keys keep the case they have in the file, though the section is found
// in any case.
TEST(ProfileFile, ReadSectionListsKeysInFileOrder) {
    test::TempFolder dir;
    writeBytes(dir.file("s.ini"), "[Campi]\r\nNOME=RAGSOC\r\n;x=y\r\nCITTA = LOCALITA\r\n[Altro]\r\n"
                                  "a=b\r\n");
    const auto entries = ProfileFile(dir.file("s.ini")).readSection("campi");
    // Stops the test on a wrong count, because the lines below would otherwise index past the end
    // of the list.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], (std::pair<QString, QString>("NOME", "RAGSOC")));
    EXPECT_EQ(entries[1], (std::pair<QString, QString>("CITTA", "LOCALITA")));
}

}  // namespace
}  // namespace ordivo::settings
