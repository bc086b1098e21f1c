// Stand-ins for the mdbtools programs, answering with texts a test gives in the programs' own
// output forms, so a Jet file of any shape and content can be "read" without one existing.
#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <vector>

namespace ordivo::db { class Database; }

namespace ordivo::test {

// While it lives, a folder of small scripts named mdb-ver, mdb-tables, mdb-schema,
// mdb-export and mdb-count comes first on PATH (PATH is restored when it goes). Each answers whatever file
// it is given with the texts set here, the catalogue (MSysObjects) listing the tables set; a question it has no answer for fails as the real
// program does on a file it cannot read (exit code 1, a line on standard error).
class FakeJetTools {
public:
    FakeJetTools();
    ~FakeJetTools();
    FakeJetTools(const FakeJetTools&) = delete;
    FakeJetTools& operator=(const FakeJetTools&) = delete;

    // What mdb-ver prints ("JET4" until set).
    void setVersion(const QString& version);
    // A table, listed by mdb-tables after those set before: mdb-schema's "access" and "mysql"
    // forms of it and mdb-export's CSV of its rows (mdb-count tells their number).
    void setTable(const QString& name, const QString& accessSchema, const QString& mysqlSchema,
                  const QString& csv);
    // The same table built from a definition and rows (values as a recordset gives them).
    void setTable(const db::TableDef& def, const std::vector<QVariantList>& rows);
    // What mdb-count tells of a table from now on, whatever its rows.
    void setRowCount(const QString& table, qint64 rows);
    // The table's counter kept as a file keeps it: a catalogue row (mdb-export of MSysObjects)
    // naming a definition page, and that page in the file at jetPath (a writeJetFile one) with
    // the table's row count as mdb-count tells it and last.
    void setCounter(const QString& jetPath, const QString& table, qint64 last);
    // program fails from now on (for one table only when table is given), with message on
    // standard error.
    void fail(const QString& program, const QString& table = {},
              const QString& message = QStringLiteral("Couldn't open database."));
    // program answers as set and exits 0, but writes message on standard error too, as the
    // real ones do on a damaged file.
    void complain(const QString& program, const QString& message);
    // program never answers (as on a file whose pages loop) until it is killed.
    void hang(const QString& program);
    // Every call made so far, one line each: the program's name and its arguments, joined by
    // tabs.
    QStringList calls() const;

    // The programs' output forms for a definition and its rows.
    static QString accessSchema(const db::TableDef& def);
    static QString mysqlSchema(const db::TableDef& def);
    static QString exportCsv(const db::TableDef& def, const std::vector<QVariantList>& rows);

    // A small file whose header is a Jet 4 file's, so isJetFile takes it; the fakes never
    // read it.
    static void writeJetFile(const QString& path);

private:
    QString answerFile(const QString& program, const QString& table,
                       const QString& backend = {}) const;
    void write(const QString& path, const QString& text) const;
    void writeCatalogue() const;

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    bool m_hadPath = false;
    QStringList m_tables;
    QStringList m_counted;  // tables with a counter, in the order of their pages
    QString m_version;
};

// Every table of archive with its rows, as mdbtools would print them from the Jet file the
// archive was once.
void fakeJetFrom(db::Database& archive, FakeJetTools& tools);

}  // namespace ordivo::test
