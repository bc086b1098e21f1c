// DDL goes through the same table builder as the objects, so both keep the catalogue whole.
#include "platform/db/internal/PlanRunner.h"

#include "platform/db/Error.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Savepoint.h"
#include "platform/db/internal/TableBuilder.h"
#include "platform/db/internal/TableMirror.h"

namespace ordivo::db::internal {

namespace {

// A column's notNull becomes the field's required.
Field toField(const sql::ColumnDef& c) {
    Field f;
    f.name = c.name;
    f.type = c.type;
    f.size = c.size;
    f.required = c.notNull;
    f.autoIncrement = c.autoIncrement;
    // Fields made by statements accept the empty text.
    f.allowZeroLength = true;
    return f;
}

// Gives an unnamed constraint a name made from its parts: a unique one on (Code, Year) becomes
// Index_Code, after its first column only, and a foreign key from Orders to Customers becomes
// CustomersOrders. A unique constraint must therefore have at least one column.
QString constraintName(const sql::ConstraintDef& c, const QString& table) {
    if (!c.name.isEmpty()) return c.name;
    switch (c.kind) {
    case sql::ConstraintDef::Kind::PrimaryKey: return "PrimaryKey";
    case sql::ConstraintDef::Kind::Unique: return "Index_" + c.columns.front();
    case sql::ConstraintDef::Kind::ForeignKey: return c.refTable + table;
    }
    return table;
}

// A foreign key is kept as a relation; the other two kinds become a unique index, marked primary
// for a primary key.
void addConstraint(Database& db, const QString& table, const sql::ConstraintDef& c) {
    if (c.kind == sql::ConstraintDef::Kind::ForeignKey) {
        Relation r{constraintName(c, table), c.refTable, table, {}, c.cascadeUpdate,
                   c.cascadeDelete};
        // A referenced column that is not given takes the name of the referring one: columns (A,
        // B) with only Id referenced pair as Id with A and B with B.
        for (size_t i = 0; i < c.columns.size(); ++i)
            r.fields.push_back({i < c.refColumns.size() ? c.refColumns[i] : c.columns[i],
                                c.columns[i]});
        db.createRelation(r);
        return;
    }
    Index ix;
    ix.name = constraintName(c, table);
    ix.primary = c.kind == sql::ConstraintDef::Kind::PrimaryKey;
    ix.unique = true;
    for (const QString& col : c.columns) ix.fields.push_back({col, false});
    db.createIndex(table, ix);
}

void createTable(Database& db, const sql::CreateTablePlan& plan) {
    TableDef def;
    def.name = plan.table;
    for (const sql::ColumnDef& c : plan.columns) def.fields.push_back(toField(c));
    // The table must exist before its constraints, since they are added to it by name as indexes
    // and relations.
    db.createTable(def);
    for (const sql::ConstraintDef& c : plan.constraints) addConstraint(db, plan.table, c);
}

// Adding, dropping or altering a column goes on to the constraints at the end, so a column and its
// constraint can come in one statement. AddConstraint has no work of its own and relies wholly on
// that last loop.
void alterTable(Database& db, const sql::AlterTablePlan& plan) {
    using Action = sql::AlterTablePlan::Action;
    switch (plan.action) {
    case Action::AddColumn:
        for (const sql::ColumnDef& c : plan.columns) db.addField(plan.table, toField(c));
        break;
    case Action::DropColumn: db.dropField(plan.table, plan.name); break;
    case Action::AlterColumn: {
        const sql::ColumnDef& c = plan.columns.front();
        const TableDef def = db.tableDef(plan.table);
        const Field* current = def.field(c.name);
        if (!current)
            throw Error(err::ItemNotFound,
                        QString("Elemento non trovato in questo insieme: '%1'.").arg(c.name));
        // Starts from the field as it stands, so what the statement does not carry, such as
        // allowZeroLength, is kept. Required can be switched on here but not off: a column without
        // notNull leaves it as it was.
        Field f = *current;
        f.type = c.type;
        f.size = c.size;
        f.autoIncrement = c.autoIncrement;
        if (c.notNull) f.required = true;
        db.alterField(plan.table, c.name, f);
        break;
    }
    case Action::AddConstraint: break;
    case Action::DropConstraint: {
        const TableDef def = db.tableDef(plan.table);
        // The name may belong to an index or to a relation. Indexes are tried first, and a name
        // that is not among them is left to dropRelation.
        if (def.index(plan.name)) db.dropIndex(plan.table, plan.name);
        else db.dropRelation(plan.name);
        return;
    }
    }
    for (const sql::ConstraintDef& c : plan.constraints) addConstraint(db, plan.table, c);
}

// Runs the SELECT twice: one step to learn the column types from the first row, then in full as
// the source of the INSERT. Both statements need the parameters bound, as bindings belong to a
// single statement.
int selectInto(DatabaseState& state, const sql::SelectIntoPlan& plan,
               const QVariantList& parameters) {
    Connection& conn = state.connection();
    const auto owned = conn.prepare(plan.selectSql);
    Statement& probe = *owned;
    probe.bindAll(parameters);
    const TableDef def = selectIntoTable(plan, probe.step() ? &probe : nullptr);
    // Ends the read before the table is made, so that no cursor stays open across the DDL and the
    // insert.
    probe.reset();
    // Covers both the table and its rows: if the insert fails, the new table goes as well.
    Savepoint sp(conn);
    TableBuilder(conn, state.catalog(), plan.schema).create(def);
    QStringList cols;
    for (const Field& f : def.fields) cols << quoteId(f.name);
    // Values go in by position, so the column list must keep the order of the SELECT's columns, as
    // def does.
    const auto insert = conn.prepare(QString("INSERT INTO %1.%2 (%3) ")
                                         .arg(quoteId(plan.schema), quoteId(plan.target),
                                              cols.join(", ")).toStdString() + plan.selectSql);
    insert->bindAll(parameters);
    insert->step();
    // Taken straight after the insert, while the connection's count is still that statement's.
    const int rows = conn.changes();
    sp.release();
    return rows;
}

}  // namespace

namespace {

Field resultField(const sql::ResultColumn& c, const QVariant& sample) {
    Field f;
    f.name = c.name;
    f.allowZeroLength = true;
    if (c.type) {
        f.type = *c.type;
        f.size = c.size;
        return f;
    }
    switch (sample.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: f.type = FieldType::Long; break;
    case QMetaType::Double: f.type = FieldType::Double; break;
    case QMetaType::QByteArray: f.type = FieldType::LongBinary; break;
    default: f.type = FieldType::Text; f.size = 255;
    }
    return f;
}

}  // namespace

// firstRow must be standing on a row, with its columns in the plan's order. Null means the SELECT
// gave no rows, and columns without a known type then become Text.
TableDef selectIntoTable(const sql::SelectIntoPlan& plan, const Statement* firstRow) {
    TableDef def;
    def.name = plan.target;
    for (size_t i = 0; i < plan.columns.size(); ++i)
        def.fields.push_back(
            resultField(plan.columns[i], firstRow ? firstRow->column(int(i)) : QVariant()));
    return def;
}

// Returns the rows written by a SELECT INTO and 0 for DDL. The kind must match the plan held in t,
// or std::get throws. The state must already be owned by a shared pointer, as Database takes a
// share in it.
int runPlan(DatabaseState& state, const sql::Translation& t, const QVariantList& parameters,
            TableMirror* outside) {
    Database db(state.shared_from_this());
    using Kind = sql::StatementKind;
    switch (t.kind) {
    case Kind::CreateTable: createTable(db, std::get<sql::CreateTablePlan>(t.plan)); return 0;
    case Kind::CreateIndex: {
        const auto& p = std::get<sql::CreateIndexPlan>(t.plan);
        // A primary index is made unique even when the statement does not say so.
        Index ix{p.index, {}, p.primary, p.unique || p.primary, p.ignoreNull, p.disallowNull};
        for (const sql::IndexColumn& c : p.columns) ix.fields.push_back({c.name, c.descending});
        db.createIndex(p.table, ix);
        return 0;
    }
    case Kind::AlterTable: alterTable(db, std::get<sql::AlterTablePlan>(t.plan)); return 0;
    case Kind::DropTable: db.dropTable(std::get<sql::DropTablePlan>(t.plan).table); return 0;
    case Kind::DropIndex: {
        const auto& p = std::get<sql::DropIndexPlan>(t.plan);
        db.dropIndex(p.table, p.index);
        return 0;
    }
    case Kind::SelectInto: {
        const auto& plan = std::get<sql::SelectIntoPlan>(t.plan);
        // A target schema held by the mirror is written through it; without a mirror, or for other
        // schemas, the handle's own connection does the work.
        if (outside && outside->holds(plan.schema)) return outside->selectInto(plan, parameters);
        return selectInto(state, plan, parameters);
    }
    default:
        throw Error(err::NotSelectQuery, "Impossibile eseguire una query di selezione.");
    }
}

}  // namespace ordivo::db::internal
