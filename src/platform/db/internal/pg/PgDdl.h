// PostgreSQL's DDL for the layer's tables: the one storage mapping of the SQLite side (text
// without regard to case, Yes/No -1/0, dates as day numbers), and row triggers in PL/pgSQL for
// kept values, the text fields' rules and AutoNumber counters (Byte's range stays a CHECK).
#pragma once

#include "platform/db/internal/Ddl.h"

namespace ordivo::db::internal {

class PgDdl : public Ddl {
public:
    ORDIVO_DDL_ENGINE_MEMBERS;

    // Drops the CHECKs of def's fields that earlier archives have and the row function now
    // stands for; empty when def has none of those fields.
    static QString dropFormerChecksSql(const TableDef& def, const QString& schema);
    QString peekCounterSql(const QString& schema) const override;
    // The statements keeping the counters of schema: made with the catalogue, and on an
    // archive made before them when it is opened for writing.
    static std::vector<QString> counterTableSql(const QString& schema);
    // The next number of a counter (?1 table, ?2 field) in this transaction: the one it holds,
    // or the committed one with the counter's row locked to the end, as a first new row
    // locks it. Null when the table has no counter.
    static QString reserveCounterSql(const QString& schema);
    // Sets the number a counter (?1 table, ?2 field) holds in this transaction to ?3: after a
    // reservation, rows numbered below it then need no trigger call.
    static QString holdCounterSql(const QString& schema);
    // The row trigger's condition: a row the counter's body would leave alone never calls it.
    static QString counterCondition(const QString& schema, const QString& table,
                                    const QString& field);
    std::vector<QString> rebuildBeginSql() const override { return {}; }
    std::vector<QString> rebuildEndSql() const override { return {}; }
    QString rowidFromSql(const QString& schema, const QString& table,
                         qint64 next) const override;

    // The column type a field is stored as.
    static QString columnType(const Field& field);
    // Whether that column is double precision (the date domain's included).
    static bool storedAsDouble(const Field& field);
    // The server types a parameter by what it meets: it is cast to the column's own type.
    QString valueMark(const QString& mark, const Field& field,
                      const QString& noCase) const override;

private:
    // The name of the setting holding a counter's next number in a transaction, as SQL over
    // the SQL expressions table and field.
    static QString counterKey(const QString& schema, const QString& table, const QString& field);
    QString columnSql(const TableDef& def, const Field& field) const;
};

}  // namespace ordivo::db::internal
