// One build of the archives per test binary; each test works on copies.
#include "support/ArchiveFixture.h"

#include "support/PgServer.h"
#include "support/TestBackend.h"

#include "schema/ArchiveBuilder.h"
#include "schema/ArchivePaths.h"
#include "schema/SchemaAtVersion.h"

#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <memory>

namespace ordivo::test {

namespace {

// What names one start of the server: its pid file holds the process and its start time. The
// marks outlive a restart of the run's server on a fresh cluster; the templates do not.
QByteArray serverStart(const PgServer& server)
{
    QFile pid(QDir(server.socketFolder()).filePath(QStringLiteral("data/postmaster.pid")));
    if (!pid.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the test server's pid file");
    QByteArray start;
    for (int line = 0; line < 3 && !pid.atEnd(); ++line)
        start += pid.readLine();
    return start;
}

// The server template is built once per test binary and server start: the first process builds
// it under a lock in the server's folder and leaves a mark there, the others only copy it. The
// binary's time stamp is in its name, so a rebuilt binary gets a template of its own.
QString serverTemplate()
{
    const PgServer& server = PgServer::shared();
    const QFileInfo binary(QCoreApplication::applicationFilePath());
    const QByteArray key = binary.absoluteFilePath().toUtf8() + serverStart(server) +
                           QByteArray::number(binary.lastModified().toMSecsSinceEpoch());
    const QString name = QStringLiteral("tpl_") + QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Md5).toHex().left(16));
    const QString mark = QDir(server.socketFolder()).filePath(name + QStringLiteral(".built"));
    QLockFile lock(mark + QStringLiteral(".lock"));
    lock.setStaleLockTime(10 * 60 * 1000);  // a build under a loaded run takes seconds
    if (!lock.lock())
        throw std::runtime_error("cannot lock the server template's mark");
    if (!QFile::exists(mark)) {
        server.run(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
        server.run(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
        schema::createMainArchive(server.location(name));
        QFile built(mark);
        if (!built.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot mark the server template as built");
    }
    return name;
}

struct Templates {
    QTemporaryDir dir;
    QString serverName;  // the main template's database on a run on the server
    QString main;
    QString scratch;

    Templates()
    {
        if (archivesOnServer()) {
            serverName = serverTemplate();
            main = PgServer::shared().location(serverName);
        } else {
            main = dir.filePath(QString::fromLatin1(schema::kMainArchiveName));
            schema::createMainArchive(main);
        }
        scratch = dir.filePath(QString::fromLatin1(schema::kScratchName));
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
    if (built.serverName.isEmpty() || templateArchive != built.main)
        throw std::runtime_error("only the server template archive can be copied on the server");
    auto copy = std::make_shared<PgDatabase>(built.serverName);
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

QString installMainArchive(const QString& folder)
{
    if (!archivesOnServer()) {
        const QString file = schema::archiveIn(folder, QString::fromLatin1(schema::kMainArchiveName));
        copyWritable(buildTemplateArchive(), file);
        return file;
    }
    settings::ServerArchive = serverCopy(buildTemplateArchive());
    afterCurrentTest([] { settings::ServerArchive.clear(); });
    return settings::ServerArchive;
}

QString archiveAtVersion(const QString& version)
{
    QString location;
    if (archivesOnServer()) {
        auto fresh = std::make_shared<PgDatabase>();
        afterCurrentTest([fresh]() mutable { fresh.reset(); });
        location = fresh->location();
        settings::ServerArchive = location;
        afterCurrentTest([] { settings::ServerArchive.clear(); });
    } else {
        location = schema::archiveIn(settings::PathArchivi,
                                     QString::fromLatin1(schema::kMainArchiveName));
        QFile::remove(location);
    }
    const schema::ArchiveShape shape = schema::schemaAtVersion(version);
    db::Database target = db::Database::create(location);
    schema::createArchiveShape(target, shape);
    target.execute(QStringLiteral("INSERT INTO AGENZIA (VERSDB) VALUES (?)"),
                   db::ExecuteMode::FailOnError, {version});
    const db::TableDef* types = shape.table(QStringLiteral("TIPOINT"));
    if (types && types->field(QStringLiteral("COD")))
        target.execute(QStringLiteral("INSERT INTO TIPOINT (COD, DESCR, COSTO_DEF, DURATA_V, "
                                      "DURATA_U) VALUES ('000', ?, 0, 0, '')"),
                       db::ExecuteMode::FailOnError, {QStringLiteral("Attività sconosciuta")});
    target.close();
    return location;
}

void installArchives(const QString& root)
{
    const QDir base(root);
    for (const char* sub : {"dati", "programma", "locale"})
        base.mkpath(QString::fromLatin1(sub));
    settings::PathArchivi = base.filePath(QStringLiteral("dati")) + QLatin1Char('/');
    settings::setProgramFolder(base.filePath(QStringLiteral("programma")));
    settings::PathLocale = base.filePath(QStringLiteral("locale"));
    installMainArchive(settings::PathArchivi);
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
