// The DDL an engine needs for the layer's tables: columns that keep the field rules, indexes
// under their physical names, the triggers for values, AutoNumber counters and relations.
#pragma once

#include "platform/db/Relation.h"
#include "platform/db/TableDef.h"

#include <QString>

#include <string>
#include <vector>

namespace ordivo::db::internal {

class Connection;

class Ddl {
public:
    virtual ~Ddl() = default;

    // The catalogue tables of schema, created when missing.
    virtual std::vector<QString> catalogSql(const QString& schema) const = 0;
    virtual QString createTableSql(const TableDef& def, const QString& schema,
                                   const QString& physicalName) const = 0;
    // Whether a field added to a table with rows can take a value there in place.
    bool hasDefault(const Field& field) const { return !defaultLiteral(field).isEmpty(); }
    virtual QString addColumnSql(const TableDef& def, const Field& field,
                                 const QString& schema) const = 0;
    virtual std::vector<QString> indexSql(const TableDef& def, const QString& schema) const = 0;
    virtual QString dropIndexSql(const QString& schema, const QString& physicalName) const = 0;
    // What keeps Currency, Single and Yes/No values to what their type holds.
    virtual std::vector<QString> keepTriggerSql(const TableDef& def,
                                                const QString& schema) const = 0;
    virtual std::vector<QString> dropKeepTriggerSql(const TableDef& def,
                                                    const QString& schema) const = 0;
    // Brings the stored values of field that break its type's kept rule to what the rule
    // keeps; empty when the type has none.
    virtual QString keepStoredSql(const TableDef& def, const Field& field,
                                  const QString& schema) const = 0;
    // AutoNumber: a row without a value takes the counter's, an explicit value raises it.
    virtual std::vector<QString> counterTriggerSql(const TableDef& def, const Field& field,
                                                   const QString& schema) const = 0;
    // The triggers of a relation on its foreign table, on its primary table, or both.
    virtual std::vector<QString> relationTriggerSql(const Relation& relation,
                                                    const QString& schema, bool onForeign,
                                                    bool onPrimary) const = 0;
    virtual std::vector<QString> dropRelationTriggerSql(const Relation& relation,
                                                        const QString& schema) const = 0;
    // Sets a counter; parameters: table, field, next value.
    virtual QString setCounterSql(const QString& schema) const = 0;
    // The next number of a counter as the transaction sees it; parameters ?1 table, ?2 field.
    virtual QString peekCounterSql(const QString& schema) const;
    // The same for the main file, written once: a recordset reads it for every new row whose
    // number is asked for before saving.
    const std::string& peekMainCounterSql() const {
        if (m_peekMain.empty()) m_peekMain = peekCounterSql("main").toStdString();
        return m_peekMain;
    }
    // Around a rebuild: the old table is renamed aside without rewriting what refers to it.
    virtual std::vector<QString> rebuildBeginSql() const = 0;
    virtual std::vector<QString> rebuildEndSql() const = 0;
    virtual QString renameTableSql(const QString& schema, const QString& from,
                                   const QString& to) const = 0;
    // Changes a table without touching its rows, where the caller found that the same rows
    // serve def (fields in their places, rules only loosened, renamed fields in no index or
    // relation, a type changed only to one stored alike). False, having changed nothing, where
    // the engine cannot: the caller rebuilds.
    virtual bool redefineInPlace(Connection& connection, const TableDef& old,
                                 const TableDef& def, const QString& schema) const;
    // Whether a column of type from holds a value of type to as it is stored: Single, Double
    // and Currency are one floating column on both engines (REAL on the file, double precision
    // on the server) with no rule of the column's own, the keep triggers rounding what is
    // written. A change among them leaves every stored row readable and within the rules.
    static bool storedAlike(FieldType from, FieldType to);
    // Drops a column that no index or relation names, leaving the other columns and their
    // indexes as they are; def is the table without it. False as above.
    virtual bool dropColumnInPlace(Connection& connection, const TableDef& def,
                                   const Field& dropped, const QString& schema) const;
    // After rows came in with row identities of their own: what makes a new row's identity
    // next or above; empty where the engine takes one above the highest by itself.
    virtual QString rowidFromSql(const QString& schema, const QString& table,
                                 qint64 next) const;
    // A parameter standing for a value of field, compared as the stored column would be (text
    // without regard to case); noCase names the engine's collation.
    virtual QString valueMark(const QString& mark, const Field& field,
                              const QString& noCase) const;

protected:
    // What both engines write alike. A column: its type as the engine names it, then the rules
    // (NOT NULL, the collation where it comes after it, DEFAULT, the named CHECKs); length
    // names the engine's function counting characters. sizedIntegers: the engine's types for
    // Integer and Long refuse a value past their range themselves, so they need no CHECK (the
    // server reads and plans each CHECK afresh for every statement).
    QString columnSql(const TableDef& def, const Field& field, const QString& type,
                      const QString& collation, const QString& length,
                      bool sizedIntegers = false) const;
    // A literal default as SQL, or empty when the default is an expression we do not store.
    static QString defaultLiteral(const Field& field);
    // An index's statement around its columns: head is "CREATE [UNIQUE] INDEX … ON …".
    // nullsAsJet: the engine is told where Nulls go (first ascending, last descending), as
    // Jet and SQLite sort them.
    static QString indexSql(const Index& index, const QString& head, bool nullsAsJet = false);

private:
    mutable std::string m_peekMain;
};

// The conditions of a relation's row triggers, alike on both engines but for how a table is
// named and how "differs, Null included" is written.
struct RelationConditions {
    const Relation& r;
    QString (*table)(const QString& schema, const QString& name);
    QString schema;
    const char* differs;  // "IS NOT" (SQLite) or "IS DISTINCT FROM"

    // The dependants of a primary row (OLD or NEW).
    QString match(const char* row) const;
    // A foreign row (NEW) naming a primary row that does not exist.
    QString parentMissing() const;
    QString keyChanged() const;
    // The foreign key set to the primary row's new key.
    QString childSets() const;
    QString children() const;
};

// A relation's triggers on the sides asked for, from an engine's statements for each side.
template <class Sides>
std::vector<QString> relationSides(const Sides& sides, bool onForeign, bool onPrimary) {
    std::vector<QString> result;
    if (onForeign)
        for (const QString& t : sides.onForeign()) result.push_back(t);
    if (onPrimary)
        for (const QString& t : sides.onPrimary()) result.push_back(t);
    return result;
}

// A sort key with Nulls where Jet puts them: the server must be told (it sorts them last).
QString sortKey(const QString& key, bool descending, bool nullsAsJet);

// The physical name of a table's index: index names are per table in Jet.
QString physicalIndexName(const QString& table, const QString& index);

}  // namespace ordivo::db::internal

// What every engine's Ddl writes its own way, declared once: an engine's class adds only what
// it alone has.
#define ORDIVO_DDL_ENGINE_MEMBERS                                                              \
    std::vector<QString> catalogSql(const QString& schema) const override;                     \
    QString createTableSql(const TableDef& def, const QString& schema,                         \
                           const QString& physicalName) const override;                        \
    QString addColumnSql(const TableDef& def, const Field& field, const QString& schema)       \
        const override;                                                                        \
    std::vector<QString> indexSql(const TableDef& def, const QString& schema) const override;  \
    QString dropIndexSql(const QString& schema, const QString& physicalName) const override;   \
    std::vector<QString> keepTriggerSql(const TableDef& def, const QString& schema)            \
        const override;                                                                        \
    std::vector<QString> dropKeepTriggerSql(const TableDef& def, const QString& schema)        \
        const override;                                                                        \
    QString keepStoredSql(const TableDef& def, const Field& field, const QString& schema)      \
        const override;                                                                        \
    std::vector<QString> counterTriggerSql(const TableDef& def, const Field& field,            \
                                           const QString& schema) const override;              \
    std::vector<QString> relationTriggerSql(const Relation& relation, const QString& schema,   \
                                            bool onForeign, bool onPrimary) const override;    \
    std::vector<QString> dropRelationTriggerSql(const Relation& relation,                      \
                                                const QString& schema) const override;         \
    QString setCounterSql(const QString& schema) const override;                               \
    QString renameTableSql(const QString& schema, const QString& from, const QString& to)      \
        const override;                                                                        \
    bool redefineInPlace(Connection& connection, const TableDef& old, const TableDef& def,     \
                         const QString& schema) const override;                                \
    bool dropColumnInPlace(Connection& connection, const TableDef& def, const Field& dropped,  \
                           const QString& schema) const override
