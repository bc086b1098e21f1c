// Rows seeded into a test archive and counted back, for the repair and the deletion by period.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace ordivo::test {

// The map is sorted by field name, and keys() and values() follow the same order, so each value
// lands on its own column. Values are bound as parameters, so an apostrophe needs no doubling;
// table and field names go into the SQL as written.
inline void seed(db::Database& db, const QString& table, const QVariantMap& fields)
{
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    // FailOnError makes a wrong field or a rejected row stop the test at the seeding.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, fields.keys().join(u','), marks.join(u',')),
               db::ExecuteMode::FailOnError, fields.values());
}

// Reads the first column of the first row without testing for an end, so the query must return a
// row, as SELECT COUNT(*) does.
inline int count(db::Database& db, const QString& jetSql, const QVariantList& parameters = {})
{
    db::Recordset rs = db.openRecordset(jetSql, db::RecordsetType::Snapshot, parameters);
    return rs.value(0).toInt();
}

// An order (or offer) header with its rows, keyed by id.
inline void seedOrder(db::Database& db, int id, const QDate& date, int rows,
                      const QString& kind = QStringLiteral("Ordine"))
{
    seed(db, QStringLiteral("VENDITE"),
         {{"ID_KEY", id}, {"NUMORD", QString::number(id)}, {"DATA", date}, {"TIPODEP", kind},
          {"CODCLI", "C1"}, {"DITTA", "F1"}});
    // Row numbers start at 1. With rows at 0 only the header is written, which gives an order
    // without detail.
    for (int r = 1; r <= rows; ++r)
        seed(db, QStringLiteral("DETT_ORD"),
             {{"ID_KEY", id}, {"NUMORD", QString::number(id)}, {"DATA", date}, {"RIGA", r},
              {"CODCLI", "C1"}, {"DITTA", "F1"}, {"LIB3", kind}});
}

inline void seedInvoice(db::Database& db, int id, const QDate& date, int rows)
{
    seed(db, QStringLiteral("FATTURE"),
         {{"ID_KEY", id}, {"NUMFAT", QString::number(id)}, {"DATA", date}, {"CODCLI", "C1"},
          {"CODDITTA", "F1"}});
    // The firm is CODDITTA in the header but DITTA in the rows.
    for (int r = 1; r <= rows; ++r)
        seed(db, QStringLiteral("DETT_FAT"),
             {{"ID_KEY", id}, {"NUMFAT", QString::number(id)}, {"DATA", date}, {"RIGA", r},
              {"CODCLI", "C1"}, {"DITTA", "F1"}});
}

}  // namespace ordivo::test
