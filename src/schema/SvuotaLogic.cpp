// Rebuilding the scratch database from the definitions and the main archive's live shape.
#include "schema/SvuotaLogic.h"

#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::schema {

namespace {

// The staged copies the reset makes, in the order it makes them.
const char* const kResetCopies[] = {
    "VENDITE", "FATTURE", "DETT_ORD", "DETT_FAT", "LISTINI_DETT", "PRODOTTI", "NOTECLI",
    "FILTRODOC",
};

// Each step of the reset stands alone: one that fails is passed over and the next runs.
template <typename Action> void passOver(Action action)
{
    try {
        action();
    } catch (const ordivo::Error&) {
        // passed over on purpose; the reset reports nothing
    }
}

void recreateFixedTable(db::Database& scratch, std::string_view name)
{
    const TableSpec* spec = findTable(name, DatabaseFile::Scratch);
    Q_ASSERT(spec);
    const QString table = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    passOver([&] {
        if (scratch.hasTable(table))
            scratch.dropTable(table);
    });
    passOver([&] { createTableFromSpec(scratch, *spec); });
}

void recreateInOwnConnection(const QString& scratchPath, std::string_view name)
{
    db::Database scratch = db::Database::open(scratchPath);
    recreateFixedTable(scratch, name);
}

// Compacts into a sibling file and puts it in place; on any failure the old file stays.
void compactInPlace(const QString& scratchPath)
{
    const QFileInfo info(scratchPath);
    const QString old = info.dir().filePath(info.completeBaseName() + QStringLiteral(".old"));
    if (QFile::exists(old) && !QFile::remove(old))
        return;
    passOver([&] { db::Database::compact(scratchPath, old); });
    if (!QFile::exists(old))
        return;
    const QString aside = scratchPath + QStringLiteral(".bak");
    QFile::remove(aside);
    if (!QFile::rename(scratchPath, aside))
        return;
    if (QFile::rename(old, scratchPath))
        QFile::remove(aside);
    else
        QFile::rename(aside, scratchPath);
}

}  // namespace

void CopiaTabella(db::Database& main, db::Database& dest, const QString& table)
{
    passOver([&] {
        if (dest.hasTable(table))
            dest.dropTable(table);
    });
    dest.createTable(scratchCopyOf(main.tableDef(table)));
}

void CreaTabQueryTessutiInStampe(const QString& scratchPath)
{
    recreateInOwnConnection(scratchPath, "TMP_TESSUTI");
}

void CreaTabellaVozivurica(const QString& scratchPath)
{
    recreateInOwnConnection(scratchPath, "VOZIVURICA");
}

void resetScratchDatabase(db::Database& main, const QString& scratchPath)
{
    db::Database scratch = db::Database::open(scratchPath);
    recreateFixedTable(scratch, "CONFIG");
    passOver([&] { scratch.execute(QStringLiteral("INSERT INTO CONFIG (TITOLO) VALUES(' ')")); });
    recreateFixedTable(scratch, "TESTI");
    recreateFixedTable(scratch, "APPO1");
    passOver([&] { CreaTabellaVozivurica(scratchPath); });
    passOver([&] { CreaTabQueryTessutiInStampe(scratchPath); });
    passOver([&] { scratch.execute(QStringLiteral("DELETE * FROM APPO1")); });
    for (const char* table : kResetCopies)
        passOver([&] { CopiaTabella(main, scratch, QString::fromLatin1(table)); });
    scratch.close();
    compactInPlace(scratchPath);
}

}  // namespace ordivo::schema
