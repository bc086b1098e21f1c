// The archive file swap: the new file in place with the old kept, and every failure leaving a
// whole file under the archive's name, the old one first.
#include "archivecopy/ArchiveSwap.h"

#include "schema/ArchiveBuilder.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::archivecopy {
namespace {

// Reads back the mark archiveMarked wrote, telling which archive now sits under a name. It takes
// the first row only, and an empty table gives an empty string.
QString marker(const QString& path)
{
    db::Database db = db::Database::open(path);
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT CODAGE FROM AGENTI"),
                                        db::RecordsetType::Snapshot);
    return rs.eof() ? QString() : rs.value(QStringLiteral("CODAGE")).toString();
}

// Overwrites the first 4096 bytes in place. ReadWrite does not truncate, so the rest of a longer
// file stays and only its start is ruined.
void damage(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(4096, 'x'));
}

// Built on the first call and then copied by each test, so the schema is created once per run. The
// folder is declared before the path because the path's initialiser writes into it.
const QString& templateArchive()
{
    static test::TempFolder dir;
    static const QString path = [] {
        const QString p = dir.file("modello.db");
        schema::createMainArchive(p);
        return p;
    }();
    return path;
}

// QFile::copy refuses an existing destination, so a path can be marked only once. A failed ASSERT
// leaves just this helper, not the calling test.
void archiveMarked(const QString& path, const QString& mark)
{
    ASSERT_TRUE(QFile::copy(templateArchive(), path));
    db::Database db = db::Database::open(path);
    db.execute(QStringLiteral("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES (?, ?)"),
               db::ExecuteMode::FailOnError, {mark, mark});
}

enum class Fault { None, NewMissing, RenameRefused, RenameFailsOldDamaged, BackupTaken };

struct SwapCase {
    const char* id;
    Fault fault;
    ArchiveInUse inUse;
    bool swapped;
    const char* archiveMark;  // what the archive's name holds afterwards
    const char* backupMark;   // what the backup holds ("" none)
    const char* messagePart;
};
const SwapCase kSwap[] = {
    {"new_in_place_old_kept", Fault::None, ArchiveInUse::New, true, "NEW", "OLD", ""},
    {"new_file_missing_old_back", Fault::NewMissing, ArchiveInUse::Old, false, "OLD", "OLD",
     "archivio precedente"},
    // Another file system: rename refused, the replacing copy serves.
    {"rename_refused_copy_used", Fault::RenameRefused, ArchiveInUse::New, true, "NEW", "OLD", ""},
    {"old_damaged_new_used", Fault::RenameFailsOldDamaged, ArchiveInUse::New, false, "NEW", "",
     "quello ricevuto"},
    {"backup_name_taken", Fault::BackupTaken, ArchiveInUse::Old, false, "OLD", "LEFT",
     "esiste già"},
};

// Each case gets a fresh fixture and so its own folder, which lets the cases share fixed file
// names.
class SwapTest : public ::testing::TestWithParam<SwapCase> {
protected:
    test::TempFolder m_dir;
};

TEST_P(SwapTest, LeavesAWholeFileUnderTheArchiveName)
{
    const SwapCase& c = GetParam();
    const QString archive = m_dir.file("ordivo.db");
    const QString incoming = m_dir.file("Q7321_AB.mdb");
    const QString backup = m_dir.file("2024_3_7ordivo.db");
    archiveMarked(archive, "OLD");
    if (c.fault != Fault::NewMissing)
        archiveMarked(incoming, "NEW");
    if (c.fault == Fault::BackupTaken)
        archiveMarked(backup, "LEFT");

    // The faults replace single operations in ops, while real stays untouched so that the
    // replacements can still hand calls on to it.
    SwapOps ops = defaultSwapOps();
    const SwapOps real = defaultSwapOps();
    int renames = 0;
    if (c.fault == Fault::RenameRefused)
        ops.rename = [](const QString&, const QString&) { return false; };
    if (c.fault == Fault::RenameFailsOldDamaged) {
        // The first call ruins its destination and reports failure, leaving renames at 1; later
        // calls really rename.
        ops.rename = [&](const QString& from, const QString& to) {
            if (renames++ > 0)
                return real.rename(from, to);
            damage(to);
            return false;
        };
        // Fails only for the incoming file and only while exactly one rename has been tried.
        // Copies made before that, or after a second rename, go through.
        ops.copy = [&](const QString& from, const QString& to) {
            return from == incoming && renames == 1 ? QStringLiteral("disco pieno")
                                                    : real.copy(from, to);
        };
    }

    const SwapOutcome outcome = swapInArchive(archive, incoming, backup, ops);
    EXPECT_EQ(outcome.inUse, c.inUse) << outcome.message.toStdString();
    EXPECT_EQ(outcome.swapped(), c.swapped) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.messagePart))) << outcome.message.toStdString();
    // marker reads a single table, so it could succeed on a file damaged elsewhere; the whole file
    // is checked first.
    EXPECT_EQ(db::Database::integrityProblems(archive), QStringList());
    EXPECT_EQ(marker(archive), QString::fromUtf8(c.archiveMark));
    if (*c.backupMark) {
        EXPECT_EQ(marker(backup), QString::fromUtf8(c.backupMark));
    }
    // This holds for rename_refused_copy_used too: a copy leaves its source behind, so the swap
    // has to remove the incoming file itself.
    if (c.swapped) {
        EXPECT_FALSE(QFile::exists(incoming));
    }
}

// The id becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SwapTest, ::testing::ValuesIn(kSwap),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(KeepArchiveCopy, AWholeCopyTheArchivesLaterChangesNeverReach)
{
    test::TempFolder dir;
    const QString archive = dir.file(QStringLiteral("ordivo.db"));
    const QString copy = dir.file(QStringLiteral("copia.db"));
    archiveMarked(archive, QStringLiteral("OLD"));
    db::Database open = db::Database::open(archive);  // the archive stays in use
    EXPECT_EQ(keepArchiveCopy(archive, copy), QString());
    // Written through the connection opened before the copy was made. Were both names to share one
    // file, the copy would now read NEW.
    open.execute(QStringLiteral("UPDATE AGENTI SET CODAGE='NEW'"), db::ExecuteMode::FailOnError);
    open.close();
    EXPECT_EQ(marker(copy), QStringLiteral("OLD"));
    EXPECT_EQ(marker(archive), QStringLiteral("NEW"));
    // A name already taken is never overwritten.
    EXPECT_FALSE(keepArchiveCopy(archive, copy).isEmpty());
    // The archive holds NEW by now, so an overwritten copy would show it here.
    EXPECT_EQ(marker(copy), QStringLiteral("OLD"));
}

}  // namespace
}  // namespace ordivo::archivecopy
