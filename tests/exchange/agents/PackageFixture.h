// Agent packages built by the test: an archive made from the schema definition, marked by one
// agent row, zipped under the package's name (or whatever entries a case needs).
#pragma once

#include "exchange/agents/InAgentiLogic.h"
#include "schema/ArchiveBuilder.h"

#include "support/FtpTestServer.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace ordivo::test {

// A fresh file archive from the schema, whatever engine the run keeps its main archive on.
inline QString packageTemplate()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("pacchetto.db"));
        schema::createMainArchive(p);
        return p;
    }();
    return path;
}

// A package database at path whose one agent is marker.
inline void writePackageArchive(const QString& path, const QString& marker)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(packageTemplate(), path));
    QFile(path).setPermissions(QFile(path).permissions() | QFileDevice::WriteOwner);
    db::Database db = db::Database::open(path);
    db.execute(QStringLiteral("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES (?, ?)"),
               db::ExecuteMode::FailOnError, {marker, marker});
    db.close();
}

// A zip at zipPath holding the files as the names given.
inline void writeZip(const QString& zipPath,
                     const std::vector<std::pair<QString, QString>>& fileAndEntry)
{
    QDir().mkpath(QFileInfo(zipPath).path());
    zip::ZipWriter writer(zipPath);
    for (const auto& [file, entry] : fileAndEntry)
        writer.addFile(file, entry);
    ASSERT_EQ(writer.write(), QString());
}

// The package zipPath holding a package archive under entry, its agent marker.
inline void writePackage(const QString& zipPath, const QString& entry, const QString& marker)
{
    const QString archive = zipPath + QStringLiteral(".src");
    writePackageArchive(archive, marker);
    writeZip(zipPath, {{archive, entry}});
    QFile::remove(archive);
}

// The agent of a package or main archive file ("" when none or not readable).
inline QString agentOf(const QString& path)
{
    db::Database db = db::Database::open(path);
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT CODAGE FROM AGENTI ORDER BY CODAGE"),
                                        db::RecordsetType::Snapshot);
    return rs.eof() ? QString() : rs.value(QStringLiteral("CODAGE")).toString();
}

// The exchange server as the test's FTP server offers it, exchange folder InOutAgenti.
inline exchange::ConnessioneScambio connectionTo(const FtpTestServer& server)
{
    exchange::ConnessioneScambio c;
    c.host = QStringLiteral("127.0.0.1");
    c.utente = QString::fromLatin1(FtpTestServer::kUser);
    c.password = QString::fromUtf8(FtpTestServer::kPassword);
    c.cartella = QStringLiteral("InOutAgenti");
    c.porta = server.port();
    return c;
}

}  // namespace ordivo::test
