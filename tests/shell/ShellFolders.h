// Program, data and per-user folders of one test, with the program's globals pointed at them.
#pragma once

#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

#include "common/ProgramState.h"

#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>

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

    // A current archive as folder/ordivo.db.
    static void putArchive(const QString& folder, const QString& name = QStringLiteral("ordivo.db"))
    {
        const QString target = QDir(folder).filePath(name);
        QFile::remove(target);
        QFile::copy(buildTemplateArchive(), target);
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    }

private:
    TempFolder m_dir;
};

}  // namespace ordivo::test
