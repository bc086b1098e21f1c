// Backup copies and their restore on real folders: checks before writing, plain trees, zip
// archives with the groups' files, the questions asked, and failures that keep earlier copies.
#include "maintenance/FCopyLogic.h"

#include "MaintenanceFiles.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/zip/ZipPieces.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

namespace ordivo::maintenance {
namespace {

using test::readAll;
using test::writeFile;

// Group numbers as GruppoScelto takes them: 0 is Documenti_Collegati below the data folder, 1 is
// Modelli below the program folder together with the loose templates beside it. Group 2, written
// as a bare number further down, covers the program's Template folder.
constexpr int kLinkDoc = 0;
constexpr int kModelli = 1;

// Gives each test three separate folders below one temporary folder: the data, the program and the
// backups. The database is a short text rather than a real archive, since copying and restoring
// deal in bytes; its "archivio v1" is what later checks look for to tell the original from a
// changed file.
class CopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(dati("ordivo.db"), "archivio v1");
        QDir().mkpath(programma());
        QDir().mkpath(copie());
    }
    QString dati(const QString& rel = {}) const { return at("dati", rel); }
    QString programma(const QString& rel = {}) const { return at("programma", rel); }
    QString copie(const QString& rel = {}) const { return at("copie", rel); }

    // With no groups given, the database alone is copied or restored. The data folder is not part
    // of the context: it is passed as source or destination, depending on the direction.
    CopyContext ctx(Modalita modo, std::vector<GruppoScelto> gruppi = {}) const
    {
        CopyContext c;
        c.modalita = modo;
        c.cartellaProgramma = programma();
        c.gruppi = std::move(gruppi);
        return c;
    }

    // Documents in every home: two levels of linked documents, models, loose templates.
    void seedGroups()
    {
        writeFile(dati("Documenti_Collegati/contratto.txt"), "contratto");
        writeFile(dati("Documenti_Collegati/2026/ordine.pdf"), "ordine");
        writeFile(programma("Modelli/offerta.doc"), "offerta");
        writeFile(programma("lettera.DOC"), "lettera");
        writeFile(programma("note.csv"), "note");
    }

    test::TempFolder m_dir;
    // Answers are queued before the call that asks for them, in the order the questions come.
    test::ScriptedPrompter boxes;

private:
    // An empty rel gives the folder itself with no separator at its end, so a test that wants a
    // trailing separator adds it by hand.
    QString at(const char* base, const QString& rel) const
    {
        const QString folder = m_dir.file(QString::fromLatin1(base));
        return rel.isEmpty() ? folder : QDir(folder).filePath(rel);
    }
};

// An empty size means the text must be refused, which keeps a refusal apart from any number.
struct SizeCase {
    const char* id;
    const char* text;
    std::optional<int> size;
};

const SizeCase kSizes[] = {
    {"floppy", "1.420  [ Floppy 3,15 '' ]", 1420},
    {"email", "5.000  [ E-mail ]", 5000},
    {"typed_without_blank", "700", 700},
    {"decimal_rounded", "2,6 KB", 3},
    {"leading_blank", " 1.420  [ Floppy ]", std::nullopt},
    {"not_a_number", "molti [ E-mail ]", std::nullopt},
    {"zero", "0 [ E-mail ]", std::nullopt},
    {"rounds_to_zero", "0,4 x", std::nullopt},
    {"empty", "", std::nullopt},
    {"too_large", "99.999.999.999 x", std::nullopt},
};

class SizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeTest, SpanSizeReadsTheListTextUpToItsFirstBlank)
{
    EXPECT_EQ(ValidaDimensione(QString::fromUtf8(GetParam().text)), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(List, SizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.id); });

// A file that is not there gives an empty name instead of one built from the text passed in.
TEST_F(CopyTest, ArchiveNameComesFromTheFileAsStoredOnDisk)
{
    writeFile(dati("archivio.2026.db"), "x");
    EXPECT_EQ(RicavaNomeFileZip(dati("Ordivo.db")), "ordivo.zip");  // stored in lower case
    // The name ends at its first point, not its last: archivio.2026.db gives archivio.zip, not
    // archivio.2026.zip.
    EXPECT_EQ(RicavaNomeFileZip(dati("archivio.2026.db")), "archivio.zip");
    EXPECT_EQ(RicavaNomeFileZip(dati("manca.db")), "");
}

// Matching ignores case, but the name handed back is the one stored on disk, so it can be opened
// where case matters. A separator at the end of the folder makes no difference, and an empty
// folder finds nothing.
TEST_F(CopyTest, BackupIsFoundByNameInTheChosenForm)
{
    writeFile(copie("ORDIVO.ZIP"), "zip");
    EXPECT_EQ(CercaCopia(copie(), true), "ORDIVO.ZIP");
    EXPECT_EQ(CercaCopia(copie() + "/", true), "ORDIVO.ZIP");
    EXPECT_EQ(CercaCopia(copie(), false), "");  // a zip is no plain copy
    EXPECT_EQ(CercaCopia("", true), "");
    EXPECT_EQ(CercaCopia(dati(), false), "ordivo.db");
}

// An old program's plain copy holds its Jet archive; the current form wins where both are.
TEST_F(CopyTest, OldArchiveIsAPlainBackupOnlyWithoutTheCurrentOne)
{
    writeFile(copie("ORDIVO.mdb"), "jet");
    EXPECT_EQ(CercaCopia(copie(), false), "ORDIVO.mdb");
    EXPECT_EQ(CercaCopia(copie(), true), "");
    EXPECT_EQ(CercaCopia(copie(), false, true), "");  // a server archive never comes from one
    writeFile(copie("ordivo.db"), "archivio");
    EXPECT_EQ(CercaCopia(copie(), false), "ordivo.db");
}

// One name decides on both sides: a zip already there under another case is the copy asked
// about and replaced, never left beside a second one.
TEST_F(CopyTest, AnEarlierZipOfAnotherCaseIsAskedAboutAndReplaced)
{
    writeFile(copie("Ordivo.zip"), "copia precedente");
    boxes.expectMsgBox(ui::vbYes, "già esiste");
    ASSERT_TRUE(Comprimi(ctx(Modalita::Copia), dati(), copie(), "ordivo.db", false, 0, boxes));
    EXPECT_EQ(boxes.pending(), 0);
    // The exact list checks two things at once: the earlier spelling is kept, and no ordivo.zip
    // was added next to it.
    EXPECT_EQ(QDir(copie()).entryList(QDir::Files), QStringList{"Ordivo.zip"});
    ASSERT_EQ(CercaCopia(copie(), true), "Ordivo.zip");
    // With the data now at v2, getting v1 back proves the zip was really rewritten; the old text
    // "copia precedente" is no zip and could not have been restored.
    writeFile(dati("ordivo.db"), "archivio v2");
    ASSERT_TRUE(GestisciRipristino(ctx(Modalita::Ripristino), copie("Ordivo.zip"), dati(),
                                   "ordivo.db", boxes));
    EXPECT_EQ(readAll(dati("ordivo.db")), "archivio v1");
}

struct CaseCopiesCase {
    const char* id;
    const char* older;
    const char* newer;
};

// The two rows swap the names, so a choice made by spelling or by sort order would fail one of
// them. The file date has to decide.
const CaseCopiesCase kCaseCopies[] = {
    {"newer_in_lower_case", "Ordivo.zip", "ordivo.zip"},
    {"newer_as_named", "ordivo.zip", "Ordivo.zip"},
};

class CaseCopiesTest : public CopyTest, public ::testing::WithParamInterface<CaseCopiesCase> {};

// Copies an older program left in two cases: the restore takes the newer, whichever it is.
TEST_P(CaseCopiesTest, TheRestoreTakesTheNewestCopy)
{
    const CaseCopiesCase& c = GetParam();
    writeFile(copie(c.older), "vecchia");
    writeFile(copie(c.newer), "nuova");
    QFile older(copie(c.older));
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    // Both files were written moments apart, so one is set back by thirty days to leave no doubt
    // about which is newer. The time can be set on an open file only, hence the open before it.
    ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addDays(-30),
                                  QFileDevice::FileModificationTime));
    older.close();
    EXPECT_EQ(CercaCopia(copie(), true), c.newer);
}

INSTANTIATE_TEST_SUITE_P(Names, CaseCopiesTest, ::testing::ValuesIn(kCaseCopies),
                         [](const auto& info) { return std::string(info.param.id); });

// The expected name is the one the restored database gets in the data folder, which may differ in
// case from the name in the backup.
struct RestoreNameCase {
    const char* id;
    const char* nome;      // the backup's database file
    const char* esistente; // an old archive already in the data folder, or nullptr
    const char* atteso;
};

// The extension picks the case. A .db takes the name of the current archive. An .mdb gets the
// fixed spelling Ordivo.mdb, so ORDIVO.MDB is not carried over as it stands, unless the folder
// already holds an old archive: then ordivo.MDB keeps its name and is overwritten, where a second
// spelling would leave two old archives side by side.
const RestoreNameCase kRestoreNames[] = {
    {"current_takes_the_archives_place", "ordivo.db", nullptr, "ordivo.db"},
    {"old_goes_beside", "ORDIVO.MDB", nullptr, "Ordivo.mdb"},
    // One old archive per folder: the one there is replaced, whatever its case.
    {"old_over_the_folders_old", "Ordivo.mdb", "ordivo.MDB", "ordivo.MDB"},
};

class RestoreNameTest : public CopyTest, public ::testing::WithParamInterface<RestoreNameCase> {};

TEST_P(RestoreNameTest, RestoredFileIsNamedInTheDataFolder)
{
    const RestoreNameCase& c = GetParam();
    if (c.esistente)
        writeFile(dati(QString::fromLatin1(c.esistente)), "jet");
    EXPECT_EQ(NomeRipristino(dati(), QString::fromLatin1(c.nome), "ordivo.db"),
              QString::fromLatin1(c.atteso));
}
INSTANTIATE_TEST_SUITE_P(, RestoreNameTest, ::testing::ValuesIn(kRestoreNames),
                         [](const auto& info) { return std::string(info.param.id); });

// An old program's zip: its archive goes beside the current one, which makes way for the import.
TEST_F(CopyTest, ZipOfAnOldArchiveRestoresItBesideAndTheCurrentOneGoes)
{
    // Built in a folder of its own, away from the data folder, so that whatever turns up there
    // came out of the zip.
    writeFile(m_dir.file("vecchia/Ordivo.mdb"), "jet");
    writeFile(m_dir.file("vecchia/Documenti_Collegati/contratto.txt"), "contratto");
    {
        zip::ZipWriter writer(copie("Ordivo.zip"));
        writer.addFile(m_dir.file("vecchia/Ordivo.mdb"));
        // The second argument is the entry's name in the zip. It keeps the Documenti_Collegati
        // part, by which the restore finds the group's files.
        writer.addFile(m_dir.file("vecchia/Documenti_Collegati/contratto.txt"),
                       "Documenti_Collegati/contratto.txt");
        // write returns the error text, so an empty string means success.
        ASSERT_EQ(writer.write(0, {}), "");
    }
    ASSERT_TRUE(GestisciRipristino(ctx(Modalita::Ripristino, {{kLinkDoc}}), copie("Ordivo.zip"),
                                   dati(), "ordivo.db", boxes));
    EXPECT_EQ(readAll(dati("Ordivo.mdb")), "jet");
    EXPECT_FALSE(QFileInfo::exists(dati("ordivo.db")));
    EXPECT_EQ(readAll(dati("Documenti_Collegati/contratto.txt")), "contratto");
    // The current archive goes without a question being asked.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// One expected message box: the answer to give, and a piece of text its message must contain.
struct Box {
    int answer;
    const char* fragment;
};

// One row is a whole call of Copia: what is there before, the boxes it should show in order, its
// result, and what the backup folder holds afterwards.
struct CheckCase {
    const char* id;
    const char* dest;      // below the temporary folder; "" for none
    const char* name;
    const char* existing;  // an earlier copy's content, nullptr for none
    std::vector<Box> boxes;
    bool result;
    const char* copyAfter;  // nullptr: no copy there
};

// Refusals leave the target as it was. A new folder is made after a Yes, and a No ends the copy.
// For an earlier copy Cancel is the answer that stops: Yes and No both go on to replace it.
const CheckCase kChecks[] = {
    {"no_destination", "", "ordivo.db", nullptr,
     {{ui::vbOK, "Path di destinazione non valido."}}, false, nullptr},
    {"no_file_name", "copie", "", nullptr, {{ui::vbOK, "Lista file non specificata."}}, false,
     nullptr},
    {"new_folder_refused", "copie/nuova", "ordivo.db", nullptr,
     {{ui::vbNo, "non esiste e verrà creata.\nProseguire ?"}}, false, nullptr},
    {"new_folder_made", "copie/nuova", "ordivo.db", nullptr,
     {{ui::vbYes, "copie/nuova] non esiste"}}, true, "archivio v1"},
    {"missing_source", "copie", "manca.db", nullptr, {{ui::vbOK, "File non valido."}}, false,
     nullptr},
    {"earlier_copy_kept_on_cancel", "copie", "ordivo.db", "vecchia",
     {{ui::vbCancel, "già esiste.\nSi desidera eliminarlo ?"}}, false, "vecchia"},
    // No still replaces the file, as the question always did.
    {"earlier_copy_replaced_on_no", "copie", "ordivo.db", "vecchia",
     {{ui::vbNo, "già esiste"}}, true, "archivio v1"},
    {"trailing_separator", "copie/", "ordivo.db", nullptr, {}, true, "archivio v1"},
};

class CheckTest : public CopyTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTest, PlainCopyChecksBeforeWriting)
{
    const CheckCase& c = GetParam();
    // An empty destination must reach Copia as an empty string; passed through m_dir.file it would
    // turn into a path and the row would test something else.
    const QString dest = *c.dest ? m_dir.file(QString::fromUtf8(c.dest)) : QString();
    // Built from c.dest even when that is empty, so the row without a destination also checks that
    // no copy landed in the temporary folder itself. The name is fixed, whatever file name the row
    // asks for.
    const QString copy = QDir(m_dir.file(QString::fromUtf8(c.dest))).filePath("ordivo.db");
    if (c.existing)
        writeFile(copy, c.existing);
    for (const Box& box : c.boxes)
        boxes.expectMsgBox(box.answer, QString::fromUtf8(box.fragment));

    EXPECT_EQ(Copia(ctx(Modalita::Copia), dati(), dest, QString::fromUtf8(c.name), boxes),
              c.result);
    // Checked for refused rows as well, where a file left at the target would show that writing
    // began before the checks were over.
    EXPECT_EQ(QFileInfo::exists(copy), c.copyAfter != nullptr);
    if (c.copyAfter) {
        EXPECT_EQ(readAll(copy), c.copyAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, CheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(CopyTest, PlainCopyAndRestoreCarryWholeTrees)
{
    seedGroups();
    // Plain braces leave each group's second field at its default; the restore below sets it.
    const std::vector<GruppoScelto> both{{kLinkDoc}, {kModelli}};
    ASSERT_TRUE(Copia(ctx(Modalita::Copia, both), dati(), copie(), "ordivo.db", boxes));
    EXPECT_EQ(readAll(copie("Documenti_Collegati/2026/ordine.pdf")), "ordine");
    EXPECT_EQ(readAll(copie("Modelli/offerta.doc")), "offerta");
    EXPECT_FALSE(QFileInfo::exists(copie("lettera.DOC")));  // loose templates only go zipped

    writeFile(dati("ordivo.db"), "archivio v2");
    writeFile(dati("Documenti_Collegati/contratto.txt"), "cambiato");
    // One document is changed and another removed, so the restore has both to overwrite and to
    // recreate.
    QFile::remove(dati("Documenti_Collegati/2026/ordine.pdf"));
    writeFile(programma("Modelli/offerta.doc"), "cambiata");
    // One box for the whole restore: the database already there is asked about, while files of the
    // groups follow the Existing value chosen for them.
    boxes.expectMsgBox(ui::vbYes, "già esiste");
    const std::vector<GruppoScelto> restore{{kLinkDoc, Existing::Replace},
                                            {kModelli, Existing::Keep}};
    // The same function works in both directions. For a restore the backup folder is the source
    // and the data folder the destination, while the models still go to the program folder named
    // in the context.
    ASSERT_TRUE(Copia(ctx(Modalita::Ripristino, restore), copie(), dati(), "ordivo.db", boxes,
                      "ordivo.db"));
    EXPECT_EQ(readAll(dati("ordivo.db")), "archivio v1");
    EXPECT_EQ(readAll(dati("Documenti_Collegati/contratto.txt")), "contratto");
    EXPECT_EQ(readAll(dati("Documenti_Collegati/2026/ordine.pdf")), "ordine");
    EXPECT_EQ(readAll(programma("Modelli/offerta.doc")), "cambiata");  // kept as asked
}

// The program folder exists but has no Modelli in it, as seedGroups is not called. A chosen group
// that cannot be found makes the whole copy fail instead of being passed over.
TEST_F(CopyTest, PlainCopyOfAMissingGroupFolderIsAnError)
{
    boxes.expectMsgBox(ui::vbOK, "Errore durante la copia");
    EXPECT_FALSE(Copia(ctx(Modalita::Copia, {{kModelli}}), dati(), copie(), "ordivo.db", boxes));
    // The icon tells a reported error from a question or a plain notice.
    EXPECT_EQ(boxes.shown().last().icon(), ui::vbCritical);
}

TEST_F(CopyTest, ZipCopyAndRestore)
{
    seedGroups();
    const std::vector<GruppoScelto> both{{kLinkDoc}, {kModelli}};
    // The name is passed as "Ordivo.db" while the disk has ordivo.db. The zip and its first entry
    // both take the stored spelling, as the checks below show.
    ASSERT_TRUE(Comprimi(ctx(Modalita::Copia, both), dati(), copie(), "Ordivo.db", false, 0,
                         boxes));
    zip::ZipReader zip;
    ASSERT_TRUE(zip.open(copie("ordivo.zip")));
    QStringList names;
    for (int i = 0; i < zip.count(); ++i)
        names << zip.folder(i) + zip.fileName(i);
    // The database first; top-level documents only; the loose templates after the models. Each
    // entry under its name in the backup, never the folder it was taken from.
    EXPECT_EQ(names, QStringList({"/ordivo.db", "/Documenti_Collegati/contratto.txt",
                                  "/Modelli/offerta.doc", "/lettera.DOC"}));
    zip.close();

    writeFile(dati("ordivo.db"), "archivio v2");
    QFile::remove(dati("Documenti_Collegati/contratto.txt"));
    writeFile(programma("Modelli/offerta.doc"), "cambiata");
    QFile::remove(programma("lettera.DOC"));
    // Keep protects files that are still there, not the group as a whole: the changed offerta.doc
    // stays changed, while lettera.DOC of the same group, deleted above, comes back.
    const std::vector<GruppoScelto> restore{{kLinkDoc, Existing::Replace},
                                            {kModelli, Existing::Keep}};
    // No answer is queued although ordivo.db exists: restoring from a zip replaces the database
    // without asking, unlike the plain restore.
    ASSERT_TRUE(GestisciRipristino(ctx(Modalita::Ripristino, restore), copie("ordivo.zip"),
                                   dati(), "ordivo.db", boxes));
    EXPECT_EQ(readAll(dati("ordivo.db")), "archivio v1");
    EXPECT_EQ(readAll(dati("Documenti_Collegati/contratto.txt")), "contratto");
    EXPECT_EQ(readAll(programma("Modelli/offerta.doc")), "cambiata");
    EXPECT_EQ(readAll(programma("lettera.DOC")), "lettera");
    EXPECT_FALSE(QFileInfo::exists(programma("ordivo.db")));  // the database never goes there
}

TEST_F(CopyTest, SpannedZipRestoresFromItsPieces)
{
    // Noise hardly compresses. A repetitive text of the same length could shrink into fewer pieces
    // than the five the test counts on.
    writeFile(dati("ordivo.db"), test::noise(5000, 11));
    ASSERT_TRUE(Comprimi(ctx(Modalita::Copia), dati(), copie(), "ordivo.db", true, 1, boxes));
    EXPECT_GE(zip::pieceFiles(copie("ordivo.zip")).size(), 5);
    // Overwritten so that the final comparison can succeed only with bytes read back from the
    // pieces.
    writeFile(dati("ordivo.db"), "altro");
    ASSERT_TRUE(GestisciRipristino(ctx(Modalita::Ripristino), copie("ordivo.zip"), dati(),
                                   "ordivo.db", boxes));
    // The same arguments give the same bytes again, so the original need not be kept.
    EXPECT_EQ(readAll(dati("ordivo.db")), test::noise(5000, 11));
}

struct MissingGroupCase {
    const char* id;
    int answer;
    bool result;
};

// The answer decides both the result and whether the next group is still restored.
const MissingGroupCase kMissingGroup[] = {{"go_on", ui::vbYes, true},
                                          {"stop", ui::vbNo, false}};

class MissingGroupTest : public CopyTest,
                         public ::testing::WithParamInterface<MissingGroupCase> {};

TEST_P(MissingGroupTest, GroupAbsentFromTheArchiveIsAskedAboutByItsCaption)
{
    // The backup holds group 2 alone. The restore then asks for group 0 first, which is missing
    // and raises the question, and for group 2 after it: Yes carries on and brings invio.txt back,
    // No returns false before group 2 is reached.
    writeFile(programma("Template/invio.txt"), "invio");
    ASSERT_TRUE(Comprimi(ctx(Modalita::Copia, {{2}}), dati(), copie(), "ordivo.db", false, 0,
                         boxes));
    // Removed from the program folder, so that finding it later means the restore went on to its
    // group.
    QFile::remove(programma("Template/invio.txt"));
    boxes.expectMsgBox(GetParam().answer,
                       "Problemi durante il ripristino di Documenti collegati: il file compresso "
                       "potrebbe non contenere i dati richiesti.\nProseguire ?");
    EXPECT_EQ(GestisciRipristino(ctx(Modalita::Ripristino, {{kLinkDoc}, {2}}),
                                 copie("ordivo.zip"), dati(), "ordivo.db", boxes),
              GetParam().result);
    // Rows after a stop are left alone.
    EXPECT_EQ(QFileInfo::exists(programma("Template/invio.txt")), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Answer, MissingGroupTest, ::testing::ValuesIn(kMissingGroup),
                         [](const auto& info) { return std::string(info.param.id); });

// The file is there under the right name, but its content is no zip. The user gets the message for
// a copy not found, and the database is not touched before the archive has been opened.
TEST_F(CopyTest, WhatIsNoArchiveTouchesNothing)
{
    writeFile(copie("Ordivo.zip"), "not a zip");
    boxes.expectMsgBox(ui::vbOK, "File copie non trovato nel percorso indicato.");
    EXPECT_FALSE(GestisciRipristino(ctx(Modalita::Ripristino), copie("Ordivo.zip"), dati(),
                                    "ordivo.db", boxes));
    EXPECT_EQ(readAll(dati("ordivo.db")), "archivio v1");
}

struct FailCase {
    const char* id;
    bool compressed;
    const char* earlier;   // name of the earlier copy in the backup folder
    const char* message;
};

// Both forms follow the same rule and differ in the earlier file's name and the message shown.
const FailCase kFail[] = {
    {"plain", false, "ordivo.db", "Errore durante la copia"},
    {"zip", true, "ordivo.zip", "Errore durante la compressione"},
};

class FailTest : public CopyTest, public ::testing::WithParamInterface<FailCase> {};

// The user has agreed to replace the earlier copy, and it must survive all the same when the new
// one cannot be finished. An implementation that deleted or truncated the old file before the new
// one was complete would fail here.
TEST_P(FailTest, WriteFailingHalfWayIsReportedAndKeepsTheEarlierCopy)
{
    const FailCase& c = GetParam();
    // Incompressible on purpose: 300 KB of noise stays well above the 64 KB limit even when
    // zipped, so both forms run into it midway.
    writeFile(dati("ordivo.db"), test::noise(300 * 1024, 5));
    writeFile(copie(c.earlier), "copia precedente");
    boxes.expectMsgBox(ui::vbYes, "già esiste").expectMsgBox(ui::vbOK, c.message);
    bool ok = true;
    {
        // The inner block confines the limit to the call under test; the checks after it run
        // without the limit.
        test::FileSizeLimit disk(64 * 1024);
        ok = c.compressed
                 ? Comprimi(ctx(Modalita::Copia), dati(), copie(), "ordivo.db", false, 0, boxes)
                 : Copia(ctx(Modalita::Copia), dati(), copie(), "ordivo.db", boxes);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(readAll(copie(c.earlier)), "copia precedente");
    // The exact list would also show a partial or temporary file left by the failed write.
    EXPECT_EQ(QDir(copie()).entryList(QDir::Files), QStringList{c.earlier});  // no leftovers
}

INSTANTIATE_TEST_SUITE_P(Form, FailTest, ::testing::ValuesIn(kFail),
                         [](const auto& info) { return std::string(info.param.id); });

// Needs a real archive, unlike the other tests here, because the check is about connections and
// not about bytes.
TEST_F(CopyTest, ArchiveHeldElsewhereIsRefused)
{
    const QString archive = m_dir.file("archivio/ordivo.db");
    QDir().mkpath(m_dir.file("archivio"));
    // Closed at once, since a connection left open by the test itself would make the first check
    // fail.
    db::Database::create(archive).close();
    EXPECT_TRUE(ArchivioLibero(archive, boxes));
    // Must stay open during the second check; it plays the other user holding the archive.
    db::Database other = db::Database::open(archive);
    boxes.expectMsgBox(ui::vbOK, "Impossibile chiudere gli archivi !");
    EXPECT_FALSE(ArchivioLibero(archive, boxes));
}

}  // namespace
}  // namespace ordivo::maintenance
