// A copy that fails leaves the file it was to replace whole and nothing else behind.
#include "common/CopyFileReplacing.h"

#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::common {
namespace {

// The obstacle the test body sets up before the copy; None is the plain successful case.
enum class Failure { None, ReadOnlyFolder, WriteCutShort, MissingSource };

struct CopyCase {
    const char* id;
    Failure failure;
};

const CopyCase kCopies[] = {{"copied", Failure::None},
                            {"read_only_folder", Failure::ReadOnlyFolder},
                            {"write_cut_short", Failure::WriteCutShort},
                            {"missing_source", Failure::MissingSource}};

class CopyFileReplacingTest : public ::testing::TestWithParam<CopyCase> {
protected:
    static void write(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty. Both contents used in the test are
        // non-empty, so a lost target cannot pass for either of them.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ordivo::test::TempFolder m_dir;
};

TEST_P(CopyFileReplacingTest, ReplacesWholeOrLeavesThePresentFile)
{
    const Failure failure = GetParam().failure;
    const QByteArray present = "copia precedente";
    const QByteArray incoming = QByteArray(3 << 20, 'n');  // several chunks
    const QString folder = m_dir.file("dest");
    const QString target = folder + "/ordivo.db";
    ASSERT_TRUE(QDir().mkpath(folder));
    write(target, present);
    const QString source = m_dir.file("nuovo.db");
    // The source is left out only for MissingSource; the target exists beforehand in every case.
    if (failure != Failure::MissingSource)
        write(source, incoming);

    QString error;
    if (failure == Failure::ReadOnlyFolder) {
        // Without write permission no new file can be created in the folder, yet the existing
        // ordivo.db could still be overwritten in place. The error expected here therefore also
        // shows that the copy does not write straight into the target.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(folder + "/prova");
        if (probe.open(QIODevice::WriteOnly)) {  // root ignores the folder's permissions
            probe.remove();
            // The skip below leaves the test at once, so the permissions have to be restored
            // before it for the temporary folder to be removable.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            GTEST_SKIP() << "a read-only folder stays writable for this user";
        }
        error = copyFileReplacing(source, target);
        // Restored before the checks and before the fixture deletes its folder, whatever the copy
        // returned.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else if (failure == Failure::WriteCutShort) {
        // The limit is 1048576 bytes and the source 3145728, so writing fails partway, after data
        // has already gone to disk. The object is scoped to this branch, away from the checks
        // below.
        const test::FileSizeLimit limit(1 << 20);
        error = copyFileReplacing(source, target);
    } else {
        error = copyFileReplacing(source, target);
    }

    // Hidden files are listed too, so a temporary file with a dotted name would count as a
    // leftover. Exactly one file must remain, after success and failure alike.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"ordivo.db"});
    if (failure == Failure::None) {
        EXPECT_EQ(error, QString());
        EXPECT_EQ(read(target), incoming);
    } else {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(read(target), present);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyFileReplacingTest, ::testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.id); });

// The kernel's copy goes by the file's size: an empty file and one that tells no size (as the
// system's own files do) come out as they read.
TEST(CopyFileReplacingSources, EmptyAndSizelessFilesCopyAsTheyRead)
{
    ordivo::test::TempFolder dir;
    const QString empty = dir.file("vuoto.db");
    {
        // Opening for writing is enough to create the file, and the inner block closes it before
        // the loop reads it.
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // On Linux /proc/version reports size 0 but yields text when read, so a copy that relied on
    // the size would come out empty. The second round also replaces the first round's copy.
    for (const QString& source : {empty, QStringLiteral("/proc/version")}) {
        QFile in(source);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << source.toStdString();
        const QByteArray expected = in.readAll();
        const QString target = dir.file("copia");
        EXPECT_EQ(copyFileReplacing(source, target), QString()) << source.toStdString();
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << source.toStdString();
        EXPECT_EQ(out.readAll(), expected) << source.toStdString();
    }
}

}  // namespace
}  // namespace ordivo::common
