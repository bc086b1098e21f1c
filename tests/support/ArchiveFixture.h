// Tests that start from a real archive: the archives are built once per test binary through the
// program's own creation path and copied for each test into its own folders.
#pragma once

#include "support/TempFolder.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QString>

namespace ordivo::test {

// Paths of the templates built once for this test binary (main archive, scratch database). On
// a run on the server (test::archivesOnServer()) the main template is a server database.
QString buildTemplateArchive();
QString buildTemplateScratch();

// A copy of the template archive as folder/ordivo.db, opened shared; for tests that need only
// the main archive and no program folders. A server template gives a fresh server database,
// dropped when the test ends.
db::Database openCopy(const QString& templateArchive, const QString& folder);

// A fresh main archive for the data folder folder, its location returned: folder/ordivo.db, or
// on a run on the server a fresh server database, settings::ServerArchive until the test ends.
QString installMainArchive(const QString& folder);

// Replaces the main archive of the data folder (PathArchivi, or on a run on the server
// settings::ServerArchive, a fresh server database until the test ends) by one built through
// the program's creation path in the shape schemaAtVersion(version) gives: its tables,
// relations and properties, one agency row whose VERSDB is version, and the unknown activity
// type where the activity types have their codes. Nothing may hold the old archive open. Its
// location returned.
QString archiveAtVersion(const QString& version);

// Lays out root as data folder (root/dati with ordivo.db), program folder (root/programma
// with the scratch template) and per-user folder (root/locale with stampe.db), and points
// PathArchivi, PathProgramma and PathLocale at them. On a run on the server the main archive is
// a fresh server database instead (settings::ServerArchive, until the test ends).
void installArchives(const QString& root);

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataFolder() const;
    QString programFolder() const;
    QString localFolder() const;
    QString mainPath() const;
    QString scratchFile() const;

    TempFolder m_dir;
    db::Database m_db;  // the main archive, open shared
};

}  // namespace ordivo::test
