// One build of the archives per test binary; each test works on copies.
#include "support/ArchiveFixture.h"

#include "support/PgServer.h"
#include "support/TestBackend.h"

#include "schema/ArchiveBuilder.h"
#include "schema/ArchivePaths.h"

#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace ordivo::test {

namespace {

struct Templates {
    QTemporaryDir dir;
    std::unique_ptr<PgDatabase> server;  // the main template of a run on the server
    QString main;
    QString scratch;

    Templates()
    {
        if (archivesOnServer()) {
            server = std::make_unique<PgDatabase>();
            main = server->location();
        } else {
            main = dir.filePath(QString::fromLatin1(schema::kMainArchiveName));
        }
        scratch = dir.filePath(QString::fromLatin1(schema::kScratchName));
        schema::createMainArchive(main);
        schema::createScratchDatabase(scratch);
    }
};

const Templates& templates()
{
    static const Templates built;
    return built;
}

void copyWritable(const QString& source, const QString& target)
{
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the template archive");
    QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
}

// A fresh database copied from the server template, dropped once the current test has ended.
QString serverCopy(const QString& templateArchive)
{
    const Templates& built = templates();
    if (!built.server || templateArchive != built.main)
        throw std::runtime_error("only the server template archive can be copied on the server");
    auto copy = std::make_shared<PgDatabase>(built.server->name());
    afterCurrentTest([copy]() mutable { copy.reset(); });
    return copy->location();
}

}  // namespace

QString buildTemplateArchive()
{
    return templates().main;
}

QString buildTemplateScratch()
{
    return templates().scratch;
}

db::Database openCopy(const QString& templateArchive, const QString& folder)
{
    if (settings::isServerLocation(templateArchive))
        return db::Database::open(serverCopy(templateArchive));
    const QString target = QDir(folder).filePath(QString::fromLatin1(schema::kMainArchiveName));
    copyWritable(templateArchive, target);
    return db::Database::open(target);
}

void installArchives(const QString& root)
{
    const QDir base(root);
    for (const char* sub : {"dati", "programma", "locale"})
        base.mkpath(QString::fromLatin1(sub));
    settings::PathArchivi = base.filePath(QStringLiteral("dati")) + QLatin1Char('/');
    settings::setProgramFolder(base.filePath(QStringLiteral("programma")));
    settings::PathLocale = base.filePath(QStringLiteral("locale"));
    if (archivesOnServer()) {
        settings::ServerArchive = serverCopy(buildTemplateArchive());
        afterCurrentTest([] { settings::ServerArchive.clear(); });
    } else {
        copyWritable(buildTemplateArchive(), schema::mainArchivePath());
    }
    copyWritable(buildTemplateScratch(), schema::scratchTemplatePath());
    copyWritable(buildTemplateScratch(), schema::scratchPath());
}

void ArchiveTest::SetUp()
{
    installArchives(m_dir.path());
    m_db = db::Database::open(mainPath());
}

void ArchiveTest::TearDown()
{
    m_db.close();
}

QString ArchiveTest::dataFolder() const
{
    return settings::PathArchivi;
}

QString ArchiveTest::programFolder() const
{
    return settings::PathProgramma;
}

QString ArchiveTest::localFolder() const
{
    return settings::PathLocale;
}

QString ArchiveTest::mainPath() const
{
    return schema::mainArchivePath();
}

QString ArchiveTest::scratchFile() const
{
    return schema::scratchPath();
}

}  // namespace ordivo::test
