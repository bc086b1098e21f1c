// A column rebuilt through a copy column, killed at random moments in a child process: the
// table must come back whole, either as it was or as it was meant to become.
#include "schema/ArchivePaths.h"
#include "schema/SampleArchive.h"
#include "schema/VersioneDB.h"

#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace ordivo::schema {
namespace {

constexpr const char* kChildFolder = "ORDIVO_CRASH_CHILD_FOLDER";
const QString kTable = QStringLiteral("PRODOTTI");
const QString kField = QStringLiteral("CODICE");
constexpr int kWidth = 50;

// In the child (the same binary started with the folder in its environment): run the change
// on that folder's archive and leave without running any test.
class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty())
            return;
        settings::PathArchivi = folder + QLatin1Char('/');
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        AllargaCampoIndicizzato(kField, kTable, kWidth);
        std::_Exit(0);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

// The table as a text: its fields, its indexes and its rows.
QString snapshot(const QString& path)
{
    db::Database archive = db::Database::open(path);
    const db::TableDef def = archive.tableDef(kTable);
    QString out;
    for (const db::Field& f : def.fields)
        out += QStringLiteral("%1 %2 %3 %4\n")
                   .arg(f.name)
                   .arg(int(f.type))
                   .arg(f.size)
                   .arg(f.allowZeroLength);
    for (const db::Index& ix : def.indexes) {
        out += ix.name + (ix.primary ? u'P' : u'-') + (ix.unique ? u'U' : u'-');
        for (const db::IndexField& f : ix.fields)
            out += u' ' + f.name.toUpper();
        out += u'\n';
    }
    db::Recordset rs = archive.openRecordset(
        QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(kTable, kField),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            out += rs.field(i).name + u'=' + rs.value(i).toString() + u';';
        out += u'\n';
    }
    return out;
}

class SchemaEditCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file(QStringLiteral("esempio.db"));
        createSampleArchive(m_template, QStringLiteral(ORDIVO_SAMPLE_DATA));
    }

    // A fresh copy of the sample as a data folder's archive; the folder is returned.
    QString freshCopy(int run)
    {
        const QString folder = m_dir.file(QStringLiteral("run%1").arg(run));
        QDir().mkpath(folder);
        const QString target = QDir(folder).filePath(QString::fromLatin1(kMainArchiveName));
        EXPECT_TRUE(QFile::copy(m_template, target));
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        return folder;
    }

    // Starts the child on folder and waits until it is about to begin the change.
    void start(QProcess& child, const QString& folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFolder), folder);
        child.setProcessEnvironment(env);
        child.setProgram(QDir(QStringLiteral("/proc/self/exe")).canonicalPath());
        child.start();
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForReadyRead(20000));
    }

    test::TempFolder m_dir;
    QString m_template;
};

TEST_F(SchemaEditCrash, KilledRebuildLeavesTheTableWhole)
{
    const QString before = snapshot(m_template);

    // One run to the end gives the state after the change and how long the change takes.
    const QString whole = freshCopy(0);
    QProcess child;
    start(child, whole);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(child.waitForFinished(60000));
    const qint64 changeUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QString wholePath = QDir(whole).filePath(QString::fromLatin1(kMainArchiveName));
    const QString after = snapshot(wholePath);
    ASSERT_NE(after, before);
    ASSERT_EQ(db::Database::open(wholePath).tableDef(kTable).field(kField)->size, kWidth);

    std::random_device seed;
    const unsigned seedValue = seed();
    RecordProperty("seed", int(seedValue));
    std::mt19937 random(seedValue);
    std::uniform_int_distribution<qint64> moment(0, changeUs + changeUs / 10);
    int asBefore = 0, asAfter = 0;
    QElapsedTimer budget;
    budget.start();
    for (int run = 1; run <= 40 && budget.elapsed() < 90000; ++run) {
        const QString folder = freshCopy(run);
        QProcess killed;
        start(killed, folder);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(10000));
        const QString path = QDir(folder).filePath(QString::fromLatin1(kMainArchiveName));
        ASSERT_EQ(db::Database::integrityProblems(path), QStringList()) << "run " << run;
        const QString now = snapshot(path);
        if (now == before)
            ++asBefore;
        else if (now == after)
            ++asAfter;
        else
            FAIL() << "run " << run << " left the table half-changed:\n" << now.toStdString();
    }
    RecordProperty("before", asBefore);
    RecordProperty("after", asAfter);
}

}  // namespace
}  // namespace ordivo::schema
