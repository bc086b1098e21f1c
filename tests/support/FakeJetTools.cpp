// The scripts find their answer by program, table (hex of its UTF-8 name) and back end, so any
// name passes whole; the texts mirror mdbtools 1.0's own.
#include "support/FakeJetTools.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Dates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ordivo::test {

namespace {

// The same script is written once under each of these names and tells by the name it was called
// with which program it plays. Each name also gets its own folder under answers, where the setters
// leave the files that the script prints. The folder is put at the front of PATH, so code under
// test that runs these programs by name reaches the script. A new program needs its name here and,
// if it takes a table, a branch in the script.
const char* const kPrograms[] = {"mdb-ver", "mdb-tables", "mdb-schema", "mdb-export",
                                 "mdb-count"};

// Each call is logged first, even one that then fails. The table comes from -T or, for mdb-export
// and mdb-count, from the last argument; for mdb-schema the last argument is the back end. The
// order of the checks matters: a failure wins over a hang, and a complaint is printed before the
// normal answer. The exec makes sleep take the shell's place, so killing the process leaves no
// sleep behind. With no answer file the call ends in an error.
const char* const kScript = R"(#!/bin/sh
# A stand-in for an mdbtools program: answers from the files beside it.
D='@DIR@'
P=$(basename "$0")
{ printf '%s' "$P"; for a in "$@"; do printf '\t%s' "$a"; done; printf '\n'; } >> "$D/calls.log"
prev=""; T=""; last=""
for a in "$@"; do
  if [ "$prev" = "-T" ]; then T="$a"; fi
  prev="$a"; last="$a"
done
B=""
case "$P" in
  mdb-export|mdb-count) T="$last" ;;
  mdb-schema) B=".$last" ;;
  *) T="" ;;
esac
K=_$(printf '%s' "$T" | od -An -v -tx1 | tr -d ' \n')
for f in "$D/answers/$P/fail" "$D/answers/$P/$K.fail"; do
  if [ -f "$f" ]; then cat "$f" >&2; exit 1; fi
done
if [ -f "$D/answers/$P/hang" ]; then exec sleep 600; fi
if [ -f "$D/answers/$P/stderr" ]; then cat "$D/answers/$P/stderr" >&2; fi
if [ -f "$D/answers/$P/$K$B" ]; then cat "$D/answers/$P/$K$B"; exit 0; fi
echo "Couldn't read $T" >&2
exit 1
)";

// Both kinds of schema answer open with this block, so a reader has to step over comment lines and
// a blank one before it meets CREATE TABLE.
const char* const kSchemaHeader =
    "-- ----------------------------------------------------------\n"
    "-- MDB Tools - A library for reading MS Access database files\n"
    "-- Copyright (C) 2000-2011 Brian Bruns and others.\n"
    "-- Files in libmdb are licensed under LGPL and the utilities under\n"
    "-- the GPL, see COPYING.LIB and COPYING files respectively.\n"
    "-- Check out http://mdbtools.sourceforge.net\n"
    "-- ----------------------------------------------------------\n"
    "\n"
    "-- That file uses encoding UTF-8\n"
    "\n";

// Type names of the "access" back end. An autoincrement field shows as a plain "Long Integer"
// here; the "mysql" answer is the one that tells it apart. Text and Binary carry their size, so a
// text of 50 gives "Text (50)".
QString accessType(const db::Field& f) {
    switch (f.type) {
    case db::FieldType::Boolean: return "Boolean";
    case db::FieldType::Byte: return "Byte";
    case db::FieldType::Integer: return "Integer";
    case db::FieldType::Long: return "Long Integer";
    case db::FieldType::Currency: return "Currency";
    case db::FieldType::Single: return "Single";
    case db::FieldType::Double: return "Double";
    case db::FieldType::Date: return "DateTime";
    case db::FieldType::Text: return QString("Text (%1)").arg(f.size);
    case db::FieldType::Binary: return QString("Binary (%1)").arg(f.size);
    case db::FieldType::LongBinary: return "OLE (255)";
    default: return "Memo/Hyperlink (255)";
    }
}

// Type names of the "mysql" back end, which lose some detail: Currency and Single both become
// float, Binary and LongBinary both blob. The access answer for the same field keeps them
// distinct.
QString mysqlType(const db::Field& f) {
    if (f.autoIncrement) return "int not null auto_increment unique";
    switch (f.type) {
    case db::FieldType::Boolean: return "boolean";
    case db::FieldType::Byte: return "tinyint";
    case db::FieldType::Integer: return "smallint";
    case db::FieldType::Long: return "int";
    case db::FieldType::Currency: case db::FieldType::Single: return "float";
    case db::FieldType::Double: return "double";
    case db::FieldType::Date: return "datetime";
    case db::FieldType::Text: return QString("varchar (%1)").arg(f.size);
    case db::FieldType::Binary: case db::FieldType::LongBinary: return "blob";
    default: return "text";
    }
}

// Writes the column lines for either dialect; the caller chooses the name quotes and the type
// function. Lines are parted by a comma, a space and a line break, and the last one has no comma.
QString columns(const db::TableDef& def, QChar open, QChar close,
                QString (*type)(const db::Field&)) {
    QString out;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const db::Field& f = def.fields[i];
        // All four values go into one arg() call, which replaces the places in a single pass, so a
        // field name that itself contains %1 or %2 comes through unchanged.
        out += QString("\t%1%2%3\t\t\t%4").arg(open, f.name, close, type(f));
        // An autoincrement field is left out because its mysql type already says "not null".
        if (f.required && !f.autoIncrement) out += " NOT NULL";
        out += i + 1 < def.fields.size() ? ", \n" : "\n";
    }
    return out;
}

// The rows of an export: its line breaks outside quotes, less the header's.
int rowsIn(const QString& csv) {
    int breaks = 0;
    bool inQuotes = false;
    for (QChar c : csv) {
        // A doubled quote inside a text flips the state twice and so changes nothing. For a header
        // line and one row holding "x, line break, y" in quotes, two breaks count and the result
        // is 1.
        if (c == '"') inQuotes = !inQuotes;
        else if (c == '\n' && !inQuotes) ++breaks;
    }
    // An empty text gives 0, not -1. The last row must end in a line break to be counted, as
    // exportCsv() writes it.
    return breaks > 0 ? breaks - 1 : 0;
}

// A quote inside the text is doubled, as CSV asks: 3" becomes "3""".
QString quoted(const QString& text) {
    QString out = text;
    out.replace('"', "\"\"");
    return '"' + out + '"';
}

// mdbtools prints a date it cannot place (before 30/12/1899, far ahead) from an empty struct:
// day 0 of January 1900.
QString exportedDate(double serial) {
    // Serial 0 is 30/12/1899, so a negative one lies before it. The text returned has day 00 and
    // is no valid date, which a reader of the export has to cope with.
    if (serial < 0 || serial > 1e6) return "1900-01-00 00:00:00";
    return vb::toDateTime(serial).toString("yyyy-MM-dd HH:mm:ss");
}

QString exportedValue(const db::Field& f, const QVariant& v) {
    // Null gives an empty cell with no quotes, while an empty text gives a pair of quotes, so the
    // two stay distinguishable in the export.
    if (v.isNull()) return {};
    switch (f.type) {
    case db::FieldType::Boolean: return v.toLongLong() != 0 ? "1" : "0";
    case db::FieldType::Byte: case db::FieldType::Integer: case db::FieldType::Long:
        return QString::number(v.toLongLong());
    case db::FieldType::Currency: return QString::number(v.toDouble(), 'f', 4);
    // Narrowed to float first so that the digits are those a Single holds: 0.1 gives 0.100000001.
    // Nine significant digits are enough to restore a float, and the 17 used below a double.
    case db::FieldType::Single: return QString::number(double(float(v.toDouble())), 'g', 9);
    case db::FieldType::Double: return QString::number(v.toDouble(), 'g', 17);
    case db::FieldType::Date:
        // A QDateTime is turned into a serial too, so that the range check in exportedDate()
        // covers both forms.
        return quoted(exportedDate(v.typeId() == QMetaType::QDateTime
                                       ? vb::toSerial(v.toDateTime())
                                       : v.toDouble()));
    case db::FieldType::Binary: case db::FieldType::LongBinary:
        return quoted(QString::fromLatin1(v.toByteArray().toHex().toUpper()));
    default: return quoted(v.toString());
    }
}

}  // namespace

FakeJetTools::FakeJetTools() {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for the fake tools");
    QString dir = m_dir.path();
    // The path ends up between single quotes in the script, so a quote in it is written as: close,
    // escaped quote, open again.
    dir.replace("'", "'\\''");
    const QByteArray script = QString::fromUtf8(kScript).replace("@DIR@", dir).toUtf8();
    for (const char* program : kPrograms) {
        QDir(m_dir.path()).mkpath(QStringLiteral("answers/") + QLatin1String(program));
        QFile file(m_dir.filePath(QLatin1String(program)));
        if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
            throw std::runtime_error("cannot write the fake tools");
        file.close();
        // Without the execute permission the script would not be run from PATH.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Gives a new object a version and an empty catalogue at once, so it answers like a Jet 4 file
    // without tables until a test sets more.
    setVersion("JET4");
    writeCatalogue();
    // qgetenv() returns an empty value both for an unset and for an empty PATH, so the difference
    // is kept separately for the destructor.
    m_hadPath = qEnvironmentVariableIsSet("PATH");
    m_oldPath = qgetenv("PATH");
    // In front, so these scripts win over installed tools, while the old entries stay because the
    // script needs basename, od, tr and cat. PATH belongs to the whole process: of two objects
    // alive together, the later one must be destroyed first.
    qputenv("PATH", QFile::encodeName(m_dir.path()) + (m_hadPath ? ":" + m_oldPath : ""));
}

FakeJetTools::~FakeJetTools() {
    if (m_hadPath) qputenv("PATH", m_oldPath);
    else qunsetenv("PATH");
}

// Must give the same path as the script works out by itself: an underscore, then the name's UTF-8
// bytes in lower-case hex. Table T1 of mdb-schema for mysql is answers/mdb-schema/_5431.mysql.
// Programs without a table use the bare underscore.
QString FakeJetTools::answerFile(const QString& program, const QString& table,
                                 const QString& backend) const {
    return m_dir.filePath("answers/" + program + "/_" +
                          QString::fromLatin1(table.toUtf8().toHex()) +
                          (backend.isEmpty() ? QString() : '.' + backend));
}

// Opening for writing empties an existing file, so the last answer set for a table is the one
// given.
void FakeJetTools::write(const QString& path, const QString& text) const {
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write an answer of the fake tools");
}

// As a file lists them: the catalogue first, flagged as the engine's own; a counted table's Id
// names its definition page, any other's none.
void FakeJetTools::writeCatalogue() const {
    write(answerFile("mdb-tables", {}), "MSysObjects\n" + m_tables.join('\n') +
                                            (m_tables.isEmpty() ? "" : "\n"));
    QString catalogue = "Id,ParentId,Name,Type,DateCreate,DateUpdate,Owner,Flags\n"
                        "1,251658241,MSysObjects,1,,,,-2147483648\n";
    // Counted tables go first and keep their order, since a table's place in m_counted decides its
    // page. The others follow once each.
    QStringList listed = m_counted;
    for (const QString& t : m_tables)
        if (!listed.contains(t)) listed << t;
    for (const QString& t : listed) {
        // The first counted table gets Id 2, the next 3; indexOf() gives -1 for one without a
        // counter, which becomes Id 0. setCounter() uses the same + 2 for the page it writes.
        const qsizetype page = m_counted.indexOf(t);
        catalogue += QString("%1,251658241,%2,1,,,,0\n").arg(page < 0 ? 0 : page + 2)
                         .arg(quoted(t));
    }
    write(answerFile("mdb-export", "MSysObjects"), catalogue);
}

// The version also decides the page size and offsets in setCounter(), so it has to be set before
// any counter is written.
void FakeJetTools::setVersion(const QString& version) {
    m_version = version;
    write(answerFile("mdb-ver", {}), version + '\n');
}

// Needs the table's answers in place, because the row count is read back from the mdb-count answer
// and its absence throws. Later changes to that answer do not reach the page.
void FakeJetTools::setCounter(const QString& jetPath, const QString& table, qint64 last) {
    if (!m_counted.contains(table)) m_counted << table;
    writeCatalogue();
    QFile count(answerFile("mdb-count", table));
    if (!count.open(QIODevice::ReadOnly)) throw std::runtime_error("no rows set for the table");
    const qint32 rows = QString::fromUtf8(count.readAll()).trimmed().toInt();
    const bool jet3 = m_version == "JET3";
    // For the second counted table of a Jet 4 file the page is 3, so it starts at 3 x 4096 =
    // 12288, with the rows at 12304 and the last counter value at 12308.
    const qint64 pageSize = jet3 ? 2048 : 4096;
    const int rowsAt = jet3 ? 12 : 16;
    QByteArray head(rowsAt + 8, '\0');
    head[0] = 0x02;
    head[1] = 0x01;
    qToLittleEndian<qint32>(rows, head.data() + rowsAt);
    qToLittleEndian<qint32>(qint32(last), head.data() + rowsAt + 4);
    QFile file(jetPath);
    const qint64 page = m_counted.indexOf(table) + 2;
    // ReadWrite keeps what the file holds, and max() lets it grow to the end of the page but never
    // shrink, so the header and other counters' pages survive.
    if (!file.open(QIODevice::ReadWrite) || !file.resize(std::max(file.size(),
                                                                   (page + 1) * pageSize)) ||
        !file.seek(page * pageSize) || file.write(head) != head.size())
        throw std::runtime_error("cannot write the counter's page");
}

// Setting a name again replaces its answers without listing it twice. The row count is worked out
// from the export, so the two agree unless setRowCount() is called afterwards.
void FakeJetTools::setTable(const QString& name, const QString& accessSchema,
                            const QString& mysqlSchema, const QString& csv) {
    if (!m_tables.contains(name)) m_tables << name;
    writeCatalogue();
    write(answerFile("mdb-schema", name, "access"), accessSchema);
    write(answerFile("mdb-schema", name, "mysql"), mysqlSchema);
    write(answerFile("mdb-export", name), csv);
    write(answerFile("mdb-count", name), QString::number(rowsIn(csv)) + '\n');
}

void FakeJetTools::setTable(const db::TableDef& def, const std::vector<QVariantList>& rows) {
    setTable(def.name, accessSchema(def), mysqlSchema(def), exportCsv(def, rows));
}

// Overrides the count that setTable() derived, which lets a test make count and export disagree; a
// later setTable() overwrites it again.
void FakeJetTools::setRowCount(const QString& table, qint64 rows) {
    write(answerFile("mdb-count", table), QString::number(rows) + '\n');
}

// An empty table name makes every call of the program fail, otherwise just those for that table.
// The mark has no back end in its name, so for mdb-schema it covers both dialects.
void FakeJetTools::fail(const QString& program, const QString& table, const QString& message) {
    write(table.isEmpty() ? m_dir.filePath("answers/" + program + "/fail")
                          : answerFile(program, table) + ".fail",
          message + '\n');
}

// Goes to standard error only: the normal answer still follows, with exit code 0 when there is
// one.
void FakeJetTools::complain(const QString& program, const QString& message) {
    write(m_dir.filePath("answers/" + program + "/stderr"), message + '\n');
}

void FakeJetTools::hang(const QString& program) {
    write(m_dir.filePath("answers/" + program + "/hang"), {});
}

// One entry per call in the order they were made, the program's name and its arguments parted by
// tabs. Before the first call there is no log, and the list is empty.
QStringList FakeJetTools::calls() const {
    QFile log(m_dir.filePath("calls.log"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

QString FakeJetTools::accessSchema(const db::TableDef& def) {
    return QString::fromLatin1(kSchemaHeader) + "CREATE TABLE [" + def.name + "]\n (\n" +
           columns(def, '[', ']', accessType) + ");\n\n\n";
}

// Unlike the access answer, this one also carries the indexes, as ALTER TABLE lines after the
// columns.
QString FakeJetTools::mysqlSchema(const db::TableDef& def) {
    QString out = QString::fromLatin1(kSchemaHeader) + "CREATE TABLE `" + def.name + "`\n (\n" +
                  columns(def, '`', '`', mysqlType) + ");\n\n-- CREATE INDEXES ...\n";
    for (const db::Index& ix : def.indexes) {
        QStringList fields;
        for (const db::IndexField& f : ix.fields)
            fields << '`' + f.name + '`' + (f.descending ? " DESC" : "");
        // Primary is tested first, so a key that is also unique is written once, and without its
        // name. A primary index on COD gives ADD PRIMARY KEY (`COD`).
        const QString what = ix.primary  ? QString("PRIMARY KEY")
                             : ix.unique ? "UNIQUE INDEX `" + ix.name + '`'
                                         : "INDEX `" + ix.name + '`';
        out += "ALTER TABLE `" + def.name + "` ADD " + what + " (" + fields.join(", ") + ");\n";
    }
    return out + "\n\n-- CREATE Relationships ...\n-- relationships are not implemented for "
                 "mysql\n";
}

QString FakeJetTools::exportCsv(const db::TableDef& def, const std::vector<QVariantList>& rows) {
    QStringList names;
    for (const db::Field& f : def.fields) names << f.name;
    QString out = names.join(',') + '\n';
    for (const QVariantList& row : rows) {
        QStringList cells;
        // The definition sets the number of cells: a row that is too short is filled up with
        // nulls, and values beyond the last field are dropped.
        for (size_t i = 0; i < def.fields.size(); ++i)
            cells << exportedValue(def.fields[i], i < size_t(row.size()) ? row[int(i)]
                                                                         : QVariant());
        out += cells.join(',') + '\n';
    }
    return out;
}

// Writes a bare header from scratch, so it has to come before setCounter(), whose pages it would
// otherwise wipe out.
void FakeJetTools::writeJetFile(const QString& path) {
    QByteArray head(2048, '\0');
    head[0] = 0x00;
    head[1] = 0x01;
    // The name is exactly 15 bytes, so replacing 15 keeps the length and the version byte stays at
    // offset 20.
    head.replace(4, 15, "Standard Jet DB");
    head[20] = 0x01;  // the version byte of a Jet 4 file
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size())
        throw std::runtime_error("cannot write the Jet file");
}

// Makes the tools answer as if the archive were a Jet file: tables in creation order, with their
// definitions and rows. No counter is set here; a test that needs one calls setCounter()
// afterwards.
void fakeJetFrom(db::Database& archive, FakeJetTools& tools) {
    for (const QString& table : archive.tableNamesInCreationOrder()) {
        const db::TableDef def = archive.tableDef(table);
        // The fields are named in the definition's order rather than taken with *, because
        // exportCsv() pairs values and fields by position. The brackets let names with spaces
        // through.
        QStringList fields;
        for (const db::Field& f : def.fields) fields << '[' + f.name + ']';
        std::vector<QVariantList> rows;
        for (db::Recordset rs = archive.openRecordset(
                 "SELECT " + fields.join(',') + " FROM [" + table + "]",
                 db::RecordsetType::Snapshot);
             !rs.eof(); rs.moveNext()) {
            QVariantList values;
            for (int i = 0; i < rs.fieldCount(); ++i) values << rs.value(i);
            rows.push_back(values);
        }
        tools.setTable(def, rows);
    }
}

}  // namespace ordivo::test
