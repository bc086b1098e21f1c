// Resetting the scratch database from its template and the main archive's live shape: a file
// copy and, on an archive whose tables match the template's copies, nothing more.
#include "schema/SvuotaLogic.h"

#include "schema/ArchiveBuilder.h"
#include "schema/ArchivePaths.h"
#include "schema/SchemaDefinition.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace ordivo::schema {

namespace {

// The staged copies the reset makes, in the order it makes them.
const char* const kResetCopies[] = {
    "VENDITE", "FATTURE", "DETT_ORD", "DETT_FAT", "LISTINI_DETT", "PRODOTTI", "NOTECLI",
    "FILTRODOC", "CLIENTI",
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

constexpr int kFileNotFound = 53;
constexpr int kPathFileAccess = 75;

// What makes a staged copy fit for the main table's rows: fields with their types and sizes,
// indexes with their keys and marks. Names compare without regard to case, as Jet's do.
int textWidth(const db::Field& f)
{
    // A definition leaves fixed sizes and the default text width unset.
    return f.type != db::FieldType::Text ? 0 : f.size > 0 ? f.size : 50;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameField(const db::Field& a, const db::Field& b)
{
    return sameName(a.name, b.name) && a.type == b.type && textWidth(a) == textWidth(b);
}

bool sameIndex(const db::Index& a, const db::Index& b)
{
    return sameName(a.name, b.name) && a.primary == b.primary
        && (a.unique || a.primary) == (b.unique || b.primary)
        && std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end(),
                      [](const db::IndexField& x, const db::IndexField& y) {
                          return sameName(x.name, y.name);
                      });
}

bool sameShape(const db::TableDef& a, const db::TableDef& b)
{
    return std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end(),
                      sameField)
        && std::equal(a.indexes.begin(), a.indexes.end(), b.indexes.begin(), b.indexes.end(),
                      sameIndex);
}

bool copyFits(db::Database& main, db::Database& scratch, const QString& table)
{
    return main.hasTable(table) && scratch.hasTable(table)
        && sameShape(scratchCopyOf(main.tableDef(table)), scratch.tableDef(table));
}

// A definition's name against the archive's, without regard to case; the definition's names
// are nearly all ASCII, compared so without building a string.
bool sameName(const QString& name, std::string_view defined)
{
    const auto size = static_cast<qsizetype>(defined.size());
    if (std::all_of(defined.begin(), defined.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return name.compare(QLatin1String(defined.data(), size), Qt::CaseInsensitive) == 0;
    return sameName(name, QString::fromUtf8(defined.data(), size));
}

// The width a definition's field gives its copy, as textWidth reads a built one.
int textWidth(const FieldSpec& f)
{
    return f.type != db::FieldType::Text ? 0 : f.size > 0 ? f.size : 50;
}

// A main table's shape against its definition where both have as many fields: the copies'
// rules (texts taking the empty text, FATTURE's share added to both or to neither) change
// neither side then, so the two are compared as they stand, the definition's copy not built.
bool sameAsDefinition(const db::TableDef& shape, const TableSpec& spec)
{
    const auto fieldFits = [](const db::Field& f, const FieldSpec& d) {
        return sameName(f.name, d.name) && f.type == d.type && textWidth(f) == textWidth(d);
    };
    const auto keyFits = [](const db::IndexField& f, const IndexFieldSpec& d) {
        return sameName(f.name, d.name);
    };
    const auto indexFits = [&](const db::Index& i, const IndexSpec& d) {
        return sameName(i.name, d.name) && i.primary == d.primary
            && (i.unique || i.primary) == (d.unique || d.primary)
            && std::equal(i.fields.begin(), i.fields.end(), d.fields.begin(), d.fields.end(),
                          keyFits);
    };
    return std::equal(shape.fields.begin(), shape.fields.end(), spec.fields.begin(),
                      spec.fields.end(), fieldFits)
        && std::equal(shape.indexes.begin(), shape.indexes.end(), spec.indexes.begin(),
                      spec.indexes.end(), indexFits);
}

// The template's copies are written from the schema definition when the program is built, so
// a main table of the definition's shape needs no look into the scratch database. The check
// runs at every start: it reads the main table's shape only.
bool definitionFits(db::Database& main, const QString& table)
{
    const TableSpec* spec = findTable(table.toStdString());
    if (!spec || !main.hasTable(table))
        return false;
    const db::TableDef shape = main.tableShape(table);
    if (shape.fields.size() == spec->fields.size())
        return sameAsDefinition(shape, *spec);
    return sameShape(scratchCopyOf(shape), scratchCopyOf(toTableDef(*spec)));
}

void mix(quint64& h, std::string_view text)
{
    for (const char c : text) {
        h ^= static_cast<unsigned char>(QChar::toUpper(static_cast<unsigned char>(c)));
        h *= 1099511628211ull;
    }
    h ^= 0xff;
    h *= 1099511628211ull;
}

void mix(quint64& h, int n)
{
    mix(h, std::to_string(n));
}

// What the comparison with main reads of the definition (names, types, widths, indexes),
// as one number.
QString definitionStamp()
{
    quint64 h = 14695981039346656037ull;
    for (const char* name : kResetCopies) {
        const TableSpec* spec = findTable(name);
        mix(h, name);
        if (!spec)
            continue;
        for (const FieldSpec& f : spec->fields) {
            mix(h, f.name);
            mix(h, static_cast<int>(f.type));
            mix(h, textWidth(f));
        }
        for (const IndexSpec& i : spec->indexes) {
            mix(h, i.name);
            mix(h, (i.primary ? 2 : 0) + (i.unique || i.primary ? 1 : 0));
            for (const IndexFieldSpec& k : i.fields)
                mix(h, k.name);
        }
    }
    return QString::number(h, 16);
}

}  // namespace

void CopiaTabella(db::Database& main, db::Database& dest, const QString& table,
                  RegoleCopia regole)
{
    passOver([&] {
        if (dest.hasTable(table))
            dest.dropTable(table);
    });
    const db::TableDef def = main.tableDef(table);
    dest.createTable(regole == RegoleCopia::Trasferimento ? transferCopyOf(def)
                                                          : scratchCopyOf(def));
}

void CreaTabQueryTessutiInStampe(const QString& scratchPath)
{
    recreateInOwnConnection(scratchPath, "TMP_TESSUTI");
}

void CreaTabellaVozivurica(const QString& scratchPath)
{
    recreateInOwnConnection(scratchPath, "VOZIVURICA");
}

void copyScratchTemplate(const QString& scratchPath)
{
    const QString source = scratchTemplatePath();
    if (!QFileInfo::exists(source))
        throw vb::Error(kFileNotFound, ("File non trovato: " + source).toStdString());
    // Copied beside the target first, so a failing copy leaves the old file whole; the
    // system's copy moves the file in one call where Qt's goes block by block.
    const QString partial = scratchPath + QStringLiteral(".partial");
    QFile::remove(partial);
    std::error_code failed;
    std::filesystem::copy_file(source.toStdString(), partial.toStdString(), failed);
    if (failed)
        throw vb::Error(kPathFileAccess, ("Errore di accesso: " + scratchPath).toStdString());
    QFile(partial).setPermissions(QFile(partial).permissions() | QFileDevice::WriteOwner);
    if ((QFileInfo::exists(scratchPath) && !QFile::remove(scratchPath))
        || !QFile::rename(partial, scratchPath)) {
        QFile::remove(partial);
        throw vb::Error(kPathFileAccess, ("Errore di accesso: " + scratchPath).toStdString());
    }
    // A journal a killed program left belongs to the file just replaced.
    db::Database::removeJournal(scratchPath);
}

namespace {

// The copies made again where main's table differs; true when none differed.
bool alignCopies(db::Database& main, const QString& scratchPath)
{
    QStringList differing;
    for (const char* name : kResetCopies) {
        if (!definitionFits(main, QString::fromLatin1(name)))
            differing << QString::fromLatin1(name);
    }
    if (differing.isEmpty())
        return true;
    db::Database scratch = db::Database::open(scratchPath);
    for (const QString& table : differing) {
        if (!copyFits(main, scratch, table))
            passOver([&] { CopiaTabella(main, scratch, table); });
    }
    return false;
}

// Beside the per-user scratch file: which archive, at which version, was last found of which
// definition's shape. The archive itself is not written at a start.
QString markPath(const QString& scratchPath)
{
    return scratchPath + QStringLiteral(".copie");
}

QByteArray markFor(const db::Database& main, const QString& archiveVersion)
{
    return (definitionStamp() + QLatin1Char('|') + archiveVersion + QLatin1Char('|')
            + main.name())
        .toUtf8();
}

}  // namespace

void alignScratchCopies(db::Database& main, const QString& scratchPath)
{
    QFile::remove(markPath(scratchPath));
    alignCopies(main, scratchPath);
}

void alignScratchCopiesAtStart(db::Database& main, const QString& scratchPath,
                               const QString& archiveVersion)
{
    const QByteArray mark = markFor(main, archiveVersion);
    QFile file(markPath(scratchPath));
    if (file.open(QIODevice::ReadOnly) && file.readAll() == mark)
        return;
    file.close();
    file.remove();
    if (alignCopies(main, scratchPath) && file.open(QIODevice::WriteOnly))
        file.write(mark);
}

void resetScratchDatabase(db::Database& main, const QString& scratchPath)
{
    copyScratchTemplate(scratchPath);
    alignScratchCopies(main, scratchPath);
}

}  // namespace ordivo::schema
