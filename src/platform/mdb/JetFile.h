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

class QTemporaryDir;

namespace ordivo::mdb {

// Bits of a catalogue entry's flags that mark the engine's own tables.
inline constexpr qint64 kSystemTableMask = 0x80000002;

// Whether the file starts as a Jet (or its successor's) database does.
bool isJetFile(const QString& path);

struct JetTable {
    QString name;
    std::vector<db::Field> fields;  // in definition order
};

// One Jet file. Every call runs one mdbtools program with an argument list; a file the
// programs cannot read raises db::Error 3343 naming the file (and the table, where one).
class JetFile {
public:
    explicit JetFile(QString path);

    QString path() const { return m_path; }
    // "JET3", "JET4", "ACE12"…, as mdb-ver names the format.
    QString version() const;
    // The data tables, system tables left out, in the order the file's catalogue lists them.
    QStringList tableNames() const;
    // When the first entry of the file's catalogue was made; none when it cannot be read.
    std::optional<QDateTime> created() const;
    JetTable table(const QString& name) const;
    // Each row of the table, values typed as the fields are (Null where the file has none,
    // an empty text where it has one); stops early when row returns false.
    void readRows(const JetTable& table,
                  const std::function<bool(const QVariantList& values)>& row) const;

private:
    QByteArray run(const QString& program, const QStringList& arguments,
                   const QString& table = {}) const;

    QString m_path;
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
