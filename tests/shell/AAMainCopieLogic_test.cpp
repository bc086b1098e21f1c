// The archive copy entries on real archives: save then restore gives the data back, an older
// restored archive is upgraded, a failed restore leaves the archive as it was.
#include "shell/AAMainCopieLogic.h"

#include "maintenance/FChiudiDBLogic.h"
#include "maintenance/FCopyLogic.h"

#include "common/ProgramState.h"
#include "schema/AggiornaArchivi.h"

#include "ShellFolders.h"

#include "support/ArchiveFixture.h"
#include "support/FakeJetTools.h"
#include "support/TestBackend.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::shell {
namespace {

// Gives an empty array when the file cannot be opened, so two missing files would compare as
// equal. A caller that needs a real comparison must also check that the content is not empty.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The codes are sorted by the query, so a test can compare them with a fixed list whatever the
// order of insertion.
QStringList clientsOf(db::Database& db)
{
    QStringList codes;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT CODICE FROM CLIENTI ORDER BY CODICE"),
                                        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        codes << rs.value(0).toString();
    return codes;
}

// There is no WHERE clause, so every row of AGENZIA gets the version and versionOf can read the
// first one.
void setVersion(db::Database& db, const QString& version)
{
    db.execute(QStringLiteral("UPDATE AGENZIA SET VERSDB = ?"), db::ExecuteMode::FailOnError,
               {version});
}

QString versionOf(db::Database& db)
{
    return db.openRecordset(QStringLiteral("SELECT VERSDB FROM AGENZIA"), db::RecordsetType::Snapshot)
        .value(0)
        .toString();
}

// Starts from an open archive whose one client is C001, and supplies the steps that
// MnCopieArchivi_Click calls. The counters record what the steps were asked to do, so a test can
// tell a reload or an upgrade that ran from one that did not.
class CopieTest : public test::ArchiveTest {
protected:
    // The base class goes first, because the folder and the insert below need its m_dir and its
    // open m_db.
    void SetUp() override
    {
        ArchiveTest::SetUp();
        QDir().mkpath(backupFolder());
        m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C001', 'Uno')"),
                     db::ExecuteMode::FailOnError);
    }
    QString backupFolder() const { return m_dir.file(QStringLiteral("copie")); }
    // Where the archive is expected to be kept while a restore replaces it. It lies in the data
    // folder and not among the backups.
    QString safetyCopy() const { return QDir(dataFolder()).filePath(QStringLiteral("ordivo.old")); }

    // The copy routines stand in for the copy window: the user picks backupFolder and presses
    // "Esegui" once.
    CopieArchiviSteps steps(bool compressed)
    {
        // The lambdas outlive this call, so compressed is captured by value. They also hold this,
        // so the steps must not be used after the fixture is gone.
        CopieArchiviSteps s;
        s.chiudiArchivi = [this] { return maintenance::ChiudiEVerifica(m_db, mainPath()); };
        s.salva = [this, compressed](const QString& folder, const QString& file) {
            const maintenance::CopyContext ctx;
            return compressed ? maintenance::Comprimi(ctx, folder, backupFolder(), file, false, 0, m_boxes)
                              : maintenance::Copia(ctx, folder, backupFolder(), file, m_boxes);
        };
        s.ripristina = [this, compressed](const QString& folder, const QString& file) {
            // Only a restore changes the mode; the save above works with the context's default.
            maintenance::CopyContext ctx;
            ctx.modalita = maintenance::Modalita::Ripristino;
            // The name is looked up when the step runs, so it finds a copy saved after steps() was
            // called. The zip routine takes it as a full path, the plain one as folder and name
            // apart.
            const QString name = maintenance::CercaCopia(backupFolder(), compressed);
            return compressed ? maintenance::GestisciRipristino(
                                    ctx, QDir(backupFolder()).filePath(name), folder, file, m_boxes)
                              : maintenance::RipristinaCopia(ctx, backupFolder(), folder, name,
                                                             file, m_boxes);
        };
        // Records the version the upgrade would start from and changes nothing, so a restored
        // archive keeps its own version in tests that use this step. ASSERT_TRUE can stand here
        // because the lambda returns nothing.
        s.aggiornaArchivi = [this](db::Database& db) {
            ASSERT_TRUE(db.isOpen());
            m_upgradedFrom << versionOf(db);
        };
        s.caricadati = [this] {
            EXPECT_TRUE(m_db.isOpen());  // the lists are rebuilt from the reopened archive
            ++m_reloads;
        };
        // Each "on" adds one and each "off" takes one away, so a balanced run ends at zero.
        s.hourglass = [this](bool on) { m_busy += on ? 1 : -1; };
        return s;
    }

    // Checks after every test of this fixture, those with errors and refusals included, that the
    // hourglass was switched off as often as on.
    void TearDown() override
    {
        EXPECT_EQ(m_busy, 0) << "hourglass left on";
        ArchiveTest::TearDown();
    }

    test::ScriptedPrompter m_boxes;
    // Stays empty as long as the upgrade step is not called.
    QStringList m_upgradedFrom;
    int m_reloads = 0;
    int m_busy = 0;
};

struct FormCase {
    const char* id;
    bool compressed;
};

const FormCase kForms[] = {{"plain", false}, {"zip", true}};

// CopieTest already is a test class, so the parameter comes from WithParamInterface. TestWithParam
// would bring in a second ::testing::Test base.
class RoundTripTest : public CopieTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(RoundTripTest, SaveThenRestoreGivesTheSameDataBack)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "restores the archive file over a file copy, keeping ordivo.old";
    const bool compressed = GetParam().compressed;
    // The save closes the archive to copy it, so the archive must be open again afterwards and the
    // lists reloaded once.
    MnCopieArchivi_Click(kSalvaArchivi, m_db, m_boxes, steps(compressed));
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(m_reloads, 1);

    // After the save the client is swapped: C001 now exists only in the backup and C002 only in
    // the live archive. The two checks at the end can then tell the restored data from the safety
    // copy.
    m_db.execute(QStringLiteral("DELETE * FROM CLIENTI"));
    m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C002', 'Due')"));
    // Only the plain restore asks before it replaces the existing file, and the user agrees.
    if (!compressed)
        m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("già esiste"));
    // A marker in the global state. If the restore did not read the parameters again, the 99 would
    // still be there.
    common::ParametriFiscali.IVA = QStringLiteral("99");  // the replaced archive's rate
    MnCopieArchivi_Click(kRipristinaArchivi, m_db, m_boxes, steps(compressed));
    EXPECT_NE(common::ParametriFiscali.IVA, "99");  // read again from the restored archive

    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(clientsOf(m_db), QStringList{"C001"});
    // One reload for the save and one for the restore.
    EXPECT_EQ(m_reloads, 2);
    // Backup and live archive have the same version, so there is nothing to upgrade.
    EXPECT_TRUE(m_upgradedFrom.isEmpty());
    db::Database old = db::Database::open(safetyCopy());  // the state just before the restore
    EXPECT_EQ(clientsOf(old), QStringList{"C002"});
}

INSTANTIATE_TEST_SUITE_P(Form, RoundTripTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.id); });

// The version of the live archive, that of the backup, and whether restoring the backup must call
// the upgrade.
struct VersionCase {
    const char* id;
    const char* current;
    const char* restored;
    bool upgraded;
};

// The order is that of the characters. "A.95" is older than "A.A001" because '9' sorts before 'A'
// at the third character, and "A.A009" is older than "A.A010" because '0' sorts before '1' at the
// fifth.
const VersionCase kVersions[] = {
    {"older_restored", "A.A001", "A.95", true},
    {"same_version", "A.A001", "A.A001", false},
    {"newer_restored", "A.A001", "A.A002", false},
    {"compared_as_text_not_numbers", "A.A010", "A.A009", true},
};

class VersionTest : public CopieTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, OnlyAnOlderRestoredArchiveIsUpgraded)
{
    const VersionCase& c = GetParam();
    // The archive is saved under the backup's version and only then given the current one, so one
    // archive serves as both sides of the comparison.
    setVersion(m_db, QString::fromLatin1(c.restored));
    MnCopieArchivi_Click(kSalvaArchivi, m_db, m_boxes, steps(true));
    setVersion(m_db, QString::fromLatin1(c.current));
    MnCopieArchivi_Click(kRipristinaArchivi, m_db, m_boxes, steps(true));
    // The recorded version must be the backup's. Finding the current one would mean the upgrade
    // had been handed the archive from before the restore.
    if (c.upgraded)
        EXPECT_EQ(m_upgradedFrom, QStringList{QString::fromLatin1(c.restored)});
    else
        EXPECT_TRUE(m_upgradedFrom.isEmpty());
    // Holds for the upgraded row too, because the upgrade step only takes note of the version.
    EXPECT_EQ(versionOf(m_db), QString::fromLatin1(c.restored));
    // The zip form asks nothing on save or restore, so no box at all may have appeared.
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Version, VersionTest, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.id); });

// The three ways a restore step can go wrong: it returns false, it throws, or it returns true over
// a file that cannot be opened as an archive.
enum class Failure { ReportsFailure, RaisesError, LeavesNoArchive };

// The boxes are listed in the order they must appear.
struct FailCase {
    const char* id;
    Failure failure;
    std::vector<const char*> messages;
};

// Closes every failed restore, whatever message came before it.
const char* const kFallBack =
    "Il ripristino non è andato a buon fine.\nVerrà pertanto ripristinata la copia precedente.";

// The last row gives only the opening of the error message and leaves open which number the
// database reports for the damaged file.
const FailCase kFailures[] = {
    {"reported_failed", Failure::ReportsFailure, {kFallBack}},
    {"error_raised", Failure::RaisesError,
     {"Si è verificato l'errore n.3043 - Errore del disco o della rete.", kFallBack}},
    // Reported as done, yet what it left is no archive.
    {"restored_file_unreadable", Failure::LeavesNoArchive,
     {"Si è verificato l'errore n.", kFallBack}},
};

class FailedRestoreTest : public CopieTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedRestoreTest, ArchiveAndSafetyCopyAreTheArchiveBeforeTheRestore)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "restores the archive file over a file copy, keeping ordivo.old";
    const FailCase& c = GetParam();
    // Closing, reloading and the hourglass stay as in the other tests; only the restore is
    // replaced.
    CopieArchiviSteps s = steps(true);
    QByteArray before;
    s.ripristina = [&](const QString&, const QString&) {
        // Read inside the step, when the archive has been closed and not yet damaged. These are
        // the bytes that both the archive and ordivo.old must have at the end.
        before = bytesOf(mainPath());
        QFile file(mainPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("half-written restore");
        // Closing writes the text out before the throw or return below, so the fallback meets the
        // damaged file on disk.
        file.close();
        // Number and text reappear in the expected message as "n.3043 - Errore del disco o della
        // rete."
        if (c.failure == Failure::RaisesError)
            throw db::Error(3043, "Errore del disco o della rete.");
        // True only for the case that claims success over a damaged file; the plain failure
        // returns false.
        return c.failure == Failure::LeavesNoArchive;
    };
    for (const char* message : c.messages)
        m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(message));

    MnCopieArchivi_Click(kRipristinaArchivi, m_db, m_boxes, s);

    // Without this, an unread archive would give empty bytes and the comparisons below could pass
    // on nothing.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(bytesOf(mainPath()), before);
    // The archive comes back as a copy of ordivo.old, which must still be there afterwards.
    EXPECT_EQ(bytesOf(safetyCopy()), before);
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(clientsOf(m_db), QStringList{"C001"});
    // The lists are rebuilt after a failed restore too, because the archive was closed and opened
    // again.
    EXPECT_EQ(m_reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(Failure, FailedRestoreTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.id); });

// An old program's plain copy: its archive restored beside the data folder's, which is kept as
// ordivo.old, then imported under the windows given and handed to the upgrade at its version.
TEST_F(CopieTest, OldBackupIsRestoredBesideImportedAndUpgraded)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "an old archive is a file beside the data folder's archive";
    test::FakeJetTools tools;
    // The extension is in capitals here, yet the file is expected in the data folder as
    // Ordivo.mdb: the search must not depend on the case of the name.
    const QString backup = QDir(backupFolder()).filePath(QStringLiteral("ordivo.MDB"));
    test::ShellFolders::putOldArchiveIn(tools, m_dir.file(QStringLiteral("vecchio")) + u'/',
                                        backup);
    // Puts the live archive well ahead of the backup, whose version A.52 sorts before A.A213
    // because '5' comes before 'A'.
    setVersion(m_db, QStringLiteral("A.A213"));
    const QByteArray before = bytesOf(mainPath());
    CopieArchiviSteps s = steps(false);
    QStringList notices;
    s.importaJet.mostraNotificaAgg = [&](bool show) { notices << (show ? "on" : "off"); };
    // The version is read before the real upgrade runs, since the upgrade changes it.
    s.aggiornaArchivi = [this](db::Database& db) {
        m_upgradedFrom << versionOf(db);
        schema::AggiornaArchivi(db, m_boxes);
    };
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("richiede un aggiornamento"));
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("aggiornamento valute"));  // none in the archive

    EXPECT_TRUE(MnCopieArchivi_Click(kRipristinaArchivi, m_db, m_boxes, s));

    EXPECT_EQ(bytesOf(safetyCopy()), before);
    EXPECT_EQ(bytesOf(QDir(dataFolder()).filePath(QStringLiteral("Ordivo.mdb"))), bytesOf(backup));
    // The upgrade must see the imported archive at the old program's version, not at the A.A213
    // set above.
    EXPECT_EQ(m_upgradedFrom, QStringList{QStringLiteral("A.52")});
    ASSERT_TRUE(m_db.isOpen());
    // The program goes on working with its own archive file and not with the Ordivo.mdb restored
    // beside it.
    EXPECT_EQ(m_db.name(), mainPath());
    EXPECT_EQ(versionOf(m_db), QStringLiteral("A.A213"));
    // The import replaces the data and does not merge it: C001 from SetUp is gone and only the old
    // program's client is left.
    EXPECT_EQ(clientsOf(m_db), QStringList{"C777"});
    EXPECT_EQ(notices.value(0), QStringLiteral("on"));
    // value() gives an empty string for a place outside the list, so a run without notices fails
    // here and does not crash.
    EXPECT_EQ(notices.value(notices.size() - 1), QStringLiteral("off"));
}

// An old program's copy of another program's Jet file: restored beside, refused by the import,
// and the archive before the restore comes back.
TEST_F(CopieTest, ForeignOldBackupIsRefusedAndTheArchiveBeforeComesBack)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "an old archive is a file beside the data folder's archive";
    const QString foreign = QStringLiteral(ORDIVO_LEGACY_MDB "/nwind.mdb");
    // The sample file is optional, and without it there is nothing to refuse.
    if (!QFileInfo::exists(foreign))
        GTEST_SKIP() << "no sample Jet files";
    QFile::copy(foreign, QDir(backupFolder()).filePath(QStringLiteral("Ordivo.mdb")));
    const QByteArray before = bytesOf(mainPath());
    // The refusal names the file first; the message about going back to the previous copy follows
    // it.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Ordivo.mdb"))
        .expectMsgBox(ui::vbOK, QString::fromUtf8(kFallBack));

    EXPECT_FALSE(MnCopieArchivi_Click(kRipristinaArchivi, m_db, m_boxes, steps(false)));

    EXPECT_EQ(bytesOf(mainPath()), before);
    EXPECT_EQ(bytesOf(safetyCopy()), before);
    // The refused file stays in the data folder with its bytes unchanged, as the import only reads
    // it.
    EXPECT_EQ(bytesOf(QDir(dataFolder()).filePath(QStringLiteral("Ordivo.mdb"))),
              bytesOf(foreign));
    // No partly built archive may be left behind by the refused import.
    EXPECT_FALSE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("NEWDATA.db"))));
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(clientsOf(m_db), QStringList{"C001"});
    EXPECT_TRUE(m_upgradedFrom.isEmpty());
}

TEST_F(CopieTest, NoRestoreWithoutASafetyCopy)
{
    // A folder with something in it takes the place of ordivo.old, so the safety copy cannot be
    // written there.
    QDir().mkpath(QDir(safetyCopy()).filePath(QStringLiteral("occupato")));  // cannot be removed
    CopieArchiviSteps s = steps(true);
    bool restoreRan = false;
    // The assignment sets the flag and also returns true, so a restore that did run would count as
    // successful.
    s.ripristina = [&](const QString&, const QString&) { return restoreRan = true; };
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Il ripristino non è stato eseguito."));
    MnCopieArchivi_Click(kRipristinaArchivi, m_db, m_boxes, s);
    EXPECT_FALSE(restoreRan);
    // The archive had been closed for the restore, so it must be opened again and the lists
    // reloaded even though nothing was restored.
    EXPECT_TRUE(m_db.isOpen());
    EXPECT_EQ(m_reloads, 1);
}

TEST_F(CopieTest, SecondRestoreReplacesTheFirstSafetyCopy)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "restores the archive file over a file copy, keeping ordivo.old";
    MnCopieArchivi_Click(kSalvaArchivi, m_db, m_boxes, steps(true));
    m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C002', 'Due')"));
    // This restore leaves C001 live and keeps C001 and C002 in ordivo.old. The next one starts
    // from C001 and C003 and must put those in their place.
    MnCopieArchivi_Click(kRipristinaArchivi, m_db, m_boxes, steps(true));
    m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C003', 'Tre')"));
    MnCopieArchivi_Click(kRipristinaArchivi, m_db, m_boxes, steps(true));
    db::Database old = db::Database::open(safetyCopy());
    EXPECT_EQ(clientsOf(old), QStringList({"C001", "C003"}));
    EXPECT_EQ(clientsOf(m_db), QStringList{"C001"});
}

TEST_F(CopieTest, RefusedClosingChangesNothing)
{
    CopieArchiviSteps s = steps(true);
    // Refuses without touching m_db, so the archive is still open at the end because it was never
    // closed, and no reload is due.
    s.chiudiArchivi = [] { return false; };
    s.salva = [](const QString&, const QString&) -> bool {
        ADD_FAILURE() << "copied after a refused closing";
        return false;
    };
    MnCopieArchivi_Click(kSalvaArchivi, m_db, m_boxes, s);
    EXPECT_TRUE(m_db.isOpen());
    EXPECT_EQ(m_reloads, 0);
}

TEST_F(CopieTest, SaveErrorIsShownAndTheArchiveReopened)
{
    CopieArchiviSteps s = steps(true);
    // The body only throws, so the return type has to be written out for the lambda to fit a step
    // that returns bool.
    s.salva = [](const QString&, const QString&) -> bool {
        throw db::Error(3026, "Spazio su disco insufficiente.");
    };
    m_boxes.expectMsgBox(ui::vbOK,
                         QStringLiteral("Si è verificato l'errore n.3026 - Spazio su disco insufficiente."));
    MnCopieArchivi_Click(kSalvaArchivi, m_db, m_boxes, s);
    // An error during the copy must not leave the program with its archive closed.
    EXPECT_TRUE(m_db.isOpen());
    EXPECT_EQ(m_reloads, 1);
}

TEST_F(CopieTest, SwapRunsOnTheClosedArchiveAndTheNewFileIsReopened)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "swaps the archive file";
    const QString nuovo = m_dir.file(QStringLiteral("nuovo.db"));
    // Copied before C002 is added, so the replacement holds C001 alone and cannot be mistaken for
    // the archive it replaces.
    ASSERT_TRUE(QFile::copy(mainPath(), nuovo));
    m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C002', 'Due')"));
    CopieArchiviSteps s = steps(false);
    s.sostituisci = [&] {
        EXPECT_FALSE(m_db.isOpen());
        // QFile::rename does not overwrite an existing file, so the archive has to be removed
        // first.
        EXPECT_TRUE(QFile::remove(mainPath()));
        return QFile::rename(nuovo, mainPath());
    };
    MnCopieArchivi_Click(kSostituisciArchivio, m_db, m_boxes, s);
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(clientsOf(m_db), QStringList{"C001"});
    EXPECT_FALSE(QFileInfo::exists(safetyCopy()));  // the swap keeps its own copy
    EXPECT_EQ(m_reloads, 1);
}

}  // namespace
}  // namespace ordivo::shell
