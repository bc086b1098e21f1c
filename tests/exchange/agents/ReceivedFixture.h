// A received package beside a main archive (file or server), both from the schema, and the few
// rows each case seeds: documents with their rows, firms, due dates and collections.
#pragma once

#include "PackageFixture.h"

#include "support/ArchiveFixture.h"
#include "support/RigaTabella.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <QVariantMap>

namespace ordivo::test {

inline QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// The fields given over the defaults.
inline QVariantMap with(QVariantMap base, const QVariantMap& fields)
{
    for (auto it = fields.begin(); it != fields.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

inline QVariantMap anOrder(const QVariantMap& fields = {})
{
    return with({{"CODCLI", "C1"}, {"DATA", day(2024, 3, 5)}, {"DITTA", "F1"},
                 {"NUMORD", "0007"}, {"TIPODEP", "Ordine"}, {"IMPORTO", 100.10},
                 {"CODAGE", "AB"}},
                fields);
}

inline QVariantMap anInvoice(const QVariantMap& fields = {})
{
    return with({{"CODCLI", "C1"}, {"DATA", day(2024, 3, 20)}, {"CODDITTA", "F1"},
                 {"NUMFAT", "12"}, {"NUMORD", "0007"}, {"IMP1", 250.0}, {"CODAGE", "AB"}},
                fields);
}

// Adds the row and gives the key the table gave it (its highest).
inline qint64 addRow(db::Database& db, const QString& table, const QString& key,
                     const QVariantMap& fields)
{
    RigaTabella(db, table, fields);
    db::Recordset rs = db.openRecordset("SELECT MAX(" + key + ") AS K FROM " + table,
                                        db::RecordsetType::Snapshot);
    return rs.value(0).toLongLong();
}

inline QVariant valueOf(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, params);
    return rs.eof() ? QVariant() : rs.value(0);
}

inline int countOf(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    return valueOf(db, "SELECT COUNT(*) AS N FROM " + sql, params).toInt();
}

class ReceivedTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        m_packagePath = m_dir.file("Q7321_AB.mdb");
        ASSERT_TRUE(QFile::copy(packageTemplate(), m_packagePath));
        QFile(m_packagePath).setPermissions(QFile(m_packagePath).permissions() |
                                            QFileDevice::WriteOwner);
        db::OpenOptions options;
        options.outsideFile = true;
        m_package = db::Database::open(m_packagePath, options);
        for (const auto& [code, last] : {std::pair("F1", "0099"), std::pair("F2", "A12")})
            RigaTabella(m_db, "FORNIT", {{"COD", code}, {"RAGSOC", code}, {"ULTNUM", last},
                                         {"ULTOFF", "0500"}});
        RigaTabella(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Bar Sport"}});
        RigaTabella(m_db, "CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Caffè Roma"}});
    }
    void TearDown() override
    {
        m_package.close();
        ArchiveTest::TearDown();
    }

    QString m_packagePath;
    db::Database m_package;
};

}  // namespace ordivo::test
