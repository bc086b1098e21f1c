// One prepared statement of the back end: binding QVariant values, stepping, reading columns.
#pragma once

#include "platform/db/Field.h"
#include "platform/db/internal/Cell.h"

#include <QString>
#include <QVariant>

#include <string>
#include <utility>
#include <vector>

namespace ordivo::db::internal {

class Statement {
public:
    virtual ~Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const std::string& sql() const { return m_sql; }

    // Position is 1-based. Null QVariant binds NULL; dates bind day numbers, Yes/No -1/0.
    virtual void bind(int position, const QVariant& value) = 0;
    void bindAll(const QVariantList& values);
    // A value for a column of field: the engine may write it in the form that column reads.
    virtual void bindStored(int position, const QVariant& value, const Field& field) {
        (void)field;
        bind(position, value);
    }
    // A write's values from position 1 on, each stored for the field it names (its position
    // in fields): one call for a row of many fields, most of them Null.
    virtual void bindStoredAll(const std::vector<std::pair<int, QVariant>>& values,
                               const std::vector<Field>& fields) {
        for (size_t i = 0; i < values.size(); ++i)
            bindStored(int(i + 1), values[i].second, fields[size_t(values[i].first)]);
    }
    // True while a row is available; throws db::Error on failure.
    virtual bool step() = 0;
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant column(int column) const = 0;
    virtual qint64 columnInt64(int column) const = 0;
    virtual bool columnIsNull(int column) const = 0;
    // Table and column a result column comes from; empty for expressions.
    virtual QString originTable(int column) const = 0;
    virtual QString originColumn(int column) const = 0;
    virtual QString originDatabase(int column) const = 0;  // "main" or an attached alias
    virtual int parameterCount() const = 0;
    // Appends the current row's columns first .. first + count - 1 to cells, text and blob
    // bytes to bytes: a whole row per call, so reading many rows costs no call per value.
    virtual void readCells(int first, int count, std::vector<Cell>& cells,
                           std::string& bytes) const = 0;

protected:
    explicit Statement(std::string sql) : m_sql(std::move(sql)) {}

private:
    std::string m_sql;
};

}  // namespace ordivo::db::internal

// What every engine's statement defines its own way, declared once: an engine's class adds only
// what it alone has.
#define ORDIVO_STATEMENT_ENGINE_MEMBERS                                                        \
    void bind(int position, const QVariant& value) override;                                   \
    bool step() override;                                                                      \
    void reset() override;                                                                     \
    int columnCount() const override;                                                          \
    QString columnName(int column) const override;                                             \
    QVariant column(int column) const override;                                                \
    qint64 columnInt64(int column) const override;                                             \
    bool columnIsNull(int column) const override;                                              \
    QString originTable(int column) const override;                                            \
    QString originColumn(int column) const override;                                           \
    QString originDatabase(int column) const override;                                         \
    int parameterCount() const override;                                                       \
    void readCells(int first, int count, std::vector<Cell>& cells, std::string& bytes)         \
        const override
