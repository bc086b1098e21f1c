// The order-row table the database benchmarks write and read, and the layer's side of each
// pair, the same on either back end.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace ordivo::bench {

constexpr int kRows = 100000;
constexpr int kLookups = 10000;

inline QString code(int i) { return QString("P%1").arg(i, 6, 10, QChar('0')); }

inline db::Field field(const char* name, db::FieldType type, int size = 0) {
    db::Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.allowZeroLength = true;
    return f;
}

// Order rows as the order-entry tables hold them: ten fields, keyed by header and row number.
inline db::TableDef orderRows() {
    using T = db::FieldType;
    db::TableDef def;
    def.name = "DETT_ORD";
    def.fields = {field("ID_KEY", T::Long),      field("RIGA", T::Long),
                  field("CODCLI", T::Text, 8),   field("CODPRO", T::Text, 30),
                  field("DESCR", T::Text, 60),   field("QTA", T::Double),
                  field("PREZZO", T::Currency),  field("SCONTO", T::Single),
                  field("DATA", T::Date),        field("EVASO", T::Boolean)};
    def.indexes = {db::Index{"PrimaryKey", {{"ID_KEY", false}, {"RIGA", false}}, true, true,
                             false, true},
                   db::Index{"CODPRO", {{"CODPRO", false}}, false, false, false, false}};
    return def;
}

inline const char* const kWalkSql =
    "SELECT ID_KEY, RIGA, CODCLI, CODPRO, DESCR, QTA, PREZZO, SCONTO, DATA, EVASO FROM DETT_ORD";

// kRows order rows added through a recordset in one transaction.
inline void insertOrders(db::Database& d) {
    db::Transaction tx(d);
    db::Recordset rs = d.openRecordset("DETT_ORD");
    for (int i = 0; i < kRows; ++i) {
        rs.addNew();
        rs.setValue(0, i / 10 + 1);
        rs.setValue(1, i % 10 + 1);
        rs.setValue(2, QString("C%1").arg(i % 500));
        rs.setValue(3, code(i));
        rs.setValue(4, QStringLiteral("Articolo di prova"));
        rs.setValue(5, 1 + i % 7);
        rs.setValue(6, 12.5 + i % 100);
        rs.setValue(7, 0.1);
        rs.setValue(8, 45000.0 + i % 365);
        rs.setValue(9, false);
        rs.update();
    }
    tx.commit();
}

constexpr int kCountedRows = 50000;

// Due dates as the instalment tables hold them: an AutoNumber key and a few fields.
inline db::TableDef countedRows() {
    using T = db::FieldType;
    db::TableDef def;
    def.name = "SCADENZE";
    db::Field id = field("ID", T::Long);
    id.autoIncrement = true;
    def.fields = {id, field("CODCLI", T::Text, 8), field("DATA", T::Date),
                  field("IMPORTO", T::Currency), field("PAGATO", T::Boolean)};
    def.indexes = {db::Index{"PrimaryKey", {{"ID", false}}, true, true, false, true},
                   db::Index{"CODCLI", {{"CODCLI", false}}, false, false, false, false}};
    return def;
}

// kCountedRows rows numbered by the counter, added through a recordset in one transaction.
inline void insertCounted(db::Database& d) {
    db::Transaction tx(d);
    db::Recordset rs = d.openRecordset("SCADENZE");
    for (int i = 0; i < kCountedRows; ++i) {
        rs.addNew();
        rs.setValue(1, QString("C%1").arg(i % 500));
        rs.setValue(2, 45000.0 + i % 365);
        rs.setValue(3, 100.25 + i % 1000);
        rs.setValue(4, false);
        rs.update();
    }
    tx.commit();
}

// Every field of every row read by name, as callers write them: string literals.
inline void walkOrders(db::Database& d) {
    const QString names[] = {QStringLiteral("ID_KEY"), QStringLiteral("RIGA"),
                             QStringLiteral("CODCLI"), QStringLiteral("CODPRO"),
                             QStringLiteral("DESCR"),  QStringLiteral("QTA"),
                             QStringLiteral("PREZZO"), QStringLiteral("SCONTO"),
                             QStringLiteral("DATA"),   QStringLiteral("EVASO")};
    db::Recordset rs = d.openRecordset(kWalkSql);
    for (; !rs.eof(); rs.moveNext())
        for (const QString& n : names) benchmark::DoNotOptimize(rs.value(n));
}

// kLookups seeks on the product index of a table-type recordset.
inline void seekOrders(db::Recordset& table) {
    for (int i = 0; i < kLookups; ++i) {
        table.seek("=", {code((i * 7919) % kRows)});
        benchmark::DoNotOptimize(table.value(4));
    }
}

// kLookups finds with a criterion built at run time, as callers write it, on an indexed key.
inline void findOrders(db::Recordset& rs) {
    for (int i = 0; i < kLookups; ++i) {
        rs.findFirst("CODPRO = " + db::jetText(code((i * 7919) % kRows)));
        benchmark::DoNotOptimize(rs.value(4));
    }
}

// kLookups small parameterised updates in one transaction.
inline void updateOrders(db::Database& d) {
    db::Transaction tx(d);
    for (int i = 0; i < kLookups; ++i)
        d.execute("UPDATE DETT_ORD SET QTA = QTA + 1 WHERE CODPRO = ?",
                  db::ExecuteMode::FailOnError, {code((i * 7919) % kRows)});
    tx.commit();
}

}  // namespace ordivo::bench
