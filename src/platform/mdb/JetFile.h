// Reading an old Jet database file (read only) through the mdbtools programs, and the one way a
// transfer file is opened: our own SQLite files as outside files, old Jet files converted into
// a read-only SQLite copy first.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QProcess;
class QTemporaryDir;

namespace ordivo::mdb {

// Bits of a catalogue entry's flags that mark the engine's own tables.
inline constexpr qint64 kSystemTableMask = 0x80000002;

// Whether the file starts as a Jet (or its successor's) database does.
bool isJetFile(const QString& path);

struct JetTable {
    QString name;
    std::vector<db::Field> fields;  // in definition order
    // As the file declares them; the primary key named "PrimaryKey", as the engine names it.
    std::vector<db::Index> indexes;
    // The number the AutoNumber field gave last, where the file tells it plainly.
    std::optional<qint64> lastCounter;
};

// mdbtools prints a date it cannot render (years past its range, years before 1900) as day 0
// of January 1900: the text says nothing of the value.
inline constexpr const char* kUnrenderedDate = "1900-01-00";

// One Jet file. Every call runs one mdbtools program with an argument list; a file the
// programs cannot read raises db::Error 3343 naming the file (and the table, where one).
class JetFile {
public:
    explicit JetFile(QString path);

    // Called often while a program runs; returning false stops it, raising db::Error 3059
    // (err::Cancelled). The programs' own limit of 120 s stays.
    void setKeepGoing(std::function<bool()> keepGoing) { m_keepGoing = std::move(keepGoing); }

    QString path() const { return m_path; }
    // "JET3", "JET4", "ACE12"…, as mdb-ver names the format.
    QString version() const;
    // The data tables, system tables left out, in the order the file's catalogue lists them.
    // A file listing no table, or whose catalogue cannot be read or holds no table, raises 3343.
    QStringList tableNames() const;
    // When the first entry of the file's catalogue was made; none when it cannot be read.
    std::optional<QDateTime> created() const;
    // Fields with types, sizes and counters, the indexes with the primary key, and the
    // counter's last number.
    JetTable table(const QString& name) const;
    // How many rows the file holds in the table.
    qint64 rowCount(const QString& table) const;
    // Each row of the table, values typed as the fields are (Null where the file has none,
    // an empty text where it has one; dates with four-digit years, a time alone on
    // 30/12/1899); stops early when row returns false. A date mdbtools could not render
    // raises 3343 naming row and field, unless unrendered is given: it is then told the
    // field's position, the value is Null, and the reading goes on. A text cut short (the
    // program stopped midway) raises 3343.
    void readRows(const JetTable& table,
                  const std::function<bool(const QVariantList& values)>& row,
                  const std::function<void(int field)>& unrendered = {}) const;

private:
    // The file's catalogue (MSysObjects) as mdb-export prints it.
    QString catalogue() const;
    std::optional<qint64> lastCounter(const QString& table) const;
    QByteArray run(const QString& program, const QStringList& arguments,
                   const QString& table = {}) const;
    // Raises 3343 when the program failed or wrote error text.
    void refuseOnFailure(QProcess& process, const QString& program, const QString& table) const;
    // Runs the program handing its output over piece by piece; chunk returning false ends it.
    void stream(const QString& program, const QStringList& arguments, const QString& table,
                const std::function<bool(QByteArrayView chunk)>& chunk) const;
    // Waits on the program as long as the limit allows, asking keepGoing meanwhile; false
    // when the limit passed. output: wait for output rather than for the end.
    bool wait(QProcess& process, bool output, const QString& program,
              const QString& table) const;

    [[noreturn]] void cancel(QProcess& process, const QString& program,
                             const QString& table) const;

    QString m_path;
    std::function<bool()> m_keepGoing;
};

// A transfer file opened for reading. An SQLite file is opened as it is, as an outside file;
// an old Jet file is first converted into a temporary SQLite copy (its creation moment kept),
// opened read only and removed with this object.
class TransferFile {
public:
    // Raises db::Error 3024 when the file is missing, 3343 when it is no database.
    static TransferFile open(const QString& path);

    db::Database& database() { return *m_db; }
    bool converted() const { return m_copyFolder != nullptr; }

private:
    std::shared_ptr<QTemporaryDir> m_copyFolder;  // outlives the database opened in it
    std::shared_ptr<db::Database> m_db;
};

}  // namespace ordivo::mdb
