// Program, data and per-user folders of one test, with the program's globals pointed at them.
#pragma once

#include "support/ArchiveFixture.h"
#include "support/FakeJetTools.h"
#include "support/TempFolder.h"
#include "support/TestBackend.h"

#include "common/ProgramState.h"

#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

namespace ordivo::test {

class ShellFolders {
public:
    ShellFolders()
    {
        QDir root(m_dir.path());
        for (const char* sub : {"programma", "dati", "config", "share"})
            root.mkpath(QString::fromLatin1(sub));
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("share")).toUtf8());
        settings::setProgramFolder(root.filePath(QStringLiteral("programma")));
        settings::PathArchivi = dati();
        settings::ServerArchive.clear();
        settings::ParametriIni = {};
        common::Login = {};
        common::ModoApertura = 0;
        common::DbPrincipale = db::Database();
    }
    ~ShellFolders()
    {
        if (common::DbPrincipale.isOpen())
            common::DbPrincipale.close();
        common::DbPrincipale = db::Database();
        settings::ServerArchive.clear();
    }

    QString root() const { return m_dir.path(); }
    QString programma() const { return settings::PathProgramma; }
    QString dati() const { return m_dir.path() + QStringLiteral("/dati/"); }

    // The main archive the program finds at its start: dati/ordivo.db, or on a run on the
    // server a fresh server database named by the server keys of ordivo.ini, as an installation
    // on a server names it (settings::ServerArchive too, for tests that do not start the
    // program). The location the program opens.
    QString putMainArchive() const
    {
        if (!archivesOnServer()) {
            putArchive(dati());
            return dati() + QStringLiteral("ordivo.db");
        }
        const QString location = installMainArchive(dati());
        const QUrl url(location);
        settings::writeServerConnection({QUrlQuery(url).queryItemValue(QStringLiteral("host")),
                                         settings::kDefaultServerPort, url.path().mid(1),
                                         url.userName()});
        if (settings::configuredServerArchive() != location)
            throw std::runtime_error("the server keys do not name the test's archive");
        return location;
    }

    // A current archive as the file folder/ordivo.db, for what only a file archive does (folders
    // chosen, the sample installed, the file's own lock): a run on the server skips such tests.
    static void putArchive(const QString& folder, const QString& name = QStringLiteral("ordivo.db"))
    {
        if (archivesOnServer())
            throw std::logic_error("a file archive asked for on a run on the server");
        const QString target = QDir(folder).filePath(name);
        QFile::remove(target);
        QFile::copy(buildTemplateArchive(), target);
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    }

    // An old archive at version with one client, as the file mdb whose contents tools
    // prints (built in a folder of its own below root).
    void putOldArchive(FakeJetTools& tools, const QString& mdb,
                       const QString& version = QStringLiteral("A.52")) const
    {
        putOldArchiveIn(tools, m_dir.path() + QStringLiteral("/vecchio/"), mdb, version);
    }
    static void putOldArchiveIn(FakeJetTools& tools, const QString& scratch, const QString& mdb,
                                const QString& version = QStringLiteral("A.52"))
    {
        QDir().mkpath(scratch);
        const QString saved = settings::PathArchivi;
        settings::PathArchivi = scratch;
        db::Database old = db::Database::open(archiveAtVersion(version));
        settings::PathArchivi = saved;
        old.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, ?)"),
                    db::ExecuteMode::FailOnError,
                    {QStringLiteral("C777"), QStringLiteral("L'Antica Bottega")});
        fakeJetFrom(old, tools);
        old.close();
        FakeJetTools::writeJetFile(mdb);
    }

private:
    TempFolder m_dir;
};

}  // namespace ordivo::test
