// The database handle: statements through the translator, the catalogue through the builder.
#include "platform/db/Database.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/FieldValue.h"
#include "platform/db/internal/LenientChange.h"
#include "platform/db/internal/LockFile.h"
#include "platform/db/internal/PlanRunner.h"
#include "platform/db/internal/RemoteInsert.h"
#include "platform/db/internal/RowStore.h"
#include "platform/db/internal/Savepoint.h"
#include "platform/db/internal/TableBuilder.h"
#include "platform/db/internal/TableMirror.h"
#include "platform/db/internal/pg/PgConnection.h"
#include "platform/db/internal/sqlite/SqliteConnection.h"
#include "platform/vb/Dates.h"

#include <QDateTime>

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace ordivo::db {

using internal::DatabaseState;
using internal::TableBuilder;
namespace sql = internal::sql;

namespace {

[[noreturn]] void itemNotFound(const QString& name) {
    throw Error(err::ItemNotFound,
                QString("Elemento non trovato in questo insieme: '%1'.").arg(name));
}

// The property list of the table (fieldName empty) or of one of its fields.
const std::vector<Property>& propertiesOf(const TableDef& def, const QString& fieldName) {
    if (fieldName.isEmpty()) return def.properties;
    const Field* f = def.field(fieldName);
    if (!f) itemNotFound(fieldName);
    return f->properties;
}

std::vector<Property>& propertiesOf(TableDef& def, const QString& fieldName) {
    return const_cast<std::vector<Property>&>(propertiesOf(std::as_const(def), fieldName));
}

bool isDatabaseItself(const QString& table, const QString& fieldName) {
    return table.isEmpty() && fieldName.isEmpty();
}

bool isBuiltInRule(const QString& name) {
    return name.compare("AllowZeroLength", Qt::CaseInsensitive) == 0 ||
           name.compare("Required", Qt::CaseInsensitive) == 0 ||
           name.compare("DefaultValue", Qt::CaseInsensitive) == 0;
}

}  // namespace

Database::Database() = default;
Database::~Database() = default;
Database::Database(const Database&) = default;
Database& Database::operator=(const Database&) = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::Database(std::shared_ptr<DatabaseState> state) : m_state(std::move(state)) {}

Database Database::open(const QString& path, OpenOptions options) {
    return Database(std::make_shared<DatabaseState>(path, false, options));
}

Database Database::create(const QString& path) {
    Database created(std::make_shared<DatabaseState>(path, true, OpenOptions{}));
    created.live().catalog().saveDatabaseProperty(
        {kCreatedProperty, FieldType::Date, vb::toSerial(QDateTime::currentDateTime())});
    return created;
}

bool Database::isOpen() const { return m_state && m_state->isOpen(); }

// As the old engine did: closing ends the connection for every holder, recordsets included,
// so the lock file goes at once.
void Database::close() {
    if (m_state) m_state->close();
    m_state.reset();
}

QString Database::name() const { return live().path(); }

bool isServerLocation(const QString& location) { return internal::isServerLocation(location); }

DatabaseState& Database::live() const {
    if (!m_state || !m_state->isOpen())
        throw Error(err::ObjectClosed, "Oggetto non valido o non più impostato.");
    return *m_state;
}

namespace {

// An INSERT, UPDATE or DELETE; one statement stands or falls whole in SQLite.
int change(DatabaseState& s, const DatabaseState::Prepared& prepared, ExecuteMode mode,
           const QVariantList& parameters) {
    const sql::Translation& t = prepared.translation;
    internal::Statement& st =
        s.connection().cached(mode == ExecuteMode::Lenient ? prepared.lenientSql : t.sql);
    for (int i = 0; i < t.parameterCount; ++i) st.bind(i + 1, parameters[i]);
    try {
        st.step();
    } catch (const Error& e) {
        // Without fail-on-error the old engine changed the rows it could and left those
        // a relation keeps or a rule refuses.
        const bool related = e.number() == err::RelatedRecordsExist ||
                             e.number() == err::RelatedRecordRequired;
        const bool rule = internal::breaksARule(e.number());
        const bool insert = t.kind == sql::StatementKind::Insert;
        if (mode != ExecuteMode::Lenient || !(insert ? rule : related || rule)) throw;
        if (insert)
            return internal::insertRowByRow(s, prepared.lenientSql, t.parameterCount, parameters);
        return internal::changeRowByRow(s, prepared.lenientSql, t.parameterCount, parameters);
    }
    const int rows = s.connection().changes();
    st.reset();
    return rows;
}

int run(DatabaseState& s, const DatabaseState::Prepared& prepared, ExecuteMode mode,
        const QVariantList& parameters, internal::TableMirror* outside) {
    const sql::Translation& t = prepared.translation;
    switch (t.kind) {
    case sql::StatementKind::Insert:
    case sql::StatementKind::Update:
    case sql::StatementKind::Delete: return change(s, prepared, mode, parameters);
    case sql::StatementKind::Select:
    case sql::StatementKind::Transform:
        throw Error(err::NotSelectQuery, "Impossibile eseguire una query di selezione.");
    default: {
        const sql::Translation plan = t;  // the plan may translate again
        internal::Savepoint sp(s.connection());
        const int rows = internal::runPlan(s, plan, parameters, outside);
        sp.release();
        return rows;
    }
    }
}

}  // namespace

int Database::executeAsWritten(const QString& sql, const QVariantList& parameters) {
    DatabaseState& s = live();
    s.requireWritable();
    internal::Connection& c = s.connection();
    if (c.dialect() != internal::SqlDialect::Sqlite)
        throw Error(err::OperationNotSupported, "Operazione non supportata per questo tipo di oggetto.");
    // A text run with values is mostly run again with others (rows written a batch at a
    // time): it keeps its plan. One run bare (a script's line, VACUUM) is prepared for once.
    if (parameters.isEmpty()) {
        const std::unique_ptr<internal::Statement> st = c.prepare(sql.toStdString());
        while (st->step()) {}
    } else {
        internal::Statement& st = c.cached(sql.toStdString());
        st.bindAll(parameters);
        while (st.step()) {}
        st.reset();
    }
    s.recordsAffected = c.changes();
    return s.recordsAffected;
}

int Database::execute(const QString& jetSql, ExecuteMode mode, const QVariantList& parameters) {
    DatabaseState& s = live();
    s.requireWritable();
    const auto held = s.prepareShared(jetSql);  // attaching may translate again
    const DatabaseState::Prepared& prepared = *held;
    const sql::Translation& t = prepared.translation;
    if (parameters.size() < t.parameterCount)
        throw Error(err::TooFewParameters,
                    QString("Parametri insufficienti. Previsto %1.").arg(t.parameterCount));
    // Tables copied in from another database: the copy, the statement and what goes back
    // stand or fall together on both sides.
    const bool lenient = mode == ExecuteMode::Lenient;
    s.attach(t.attachments);
    // Rows all from a database the engine cannot attach: selected there, only they move.
    const bool remote = t.remote && !s.attachable(t.remote->file);
    std::optional<internal::Savepoint> both;
    if (s.copiesIn(t)) both.emplace(s.connection());
    const auto outside = remote ? nullptr : s.copyIn(t, lenient);
    const int rows = remote ? internal::insertRemoteRows(s, *t.remote, lenient, parameters)
                            : run(s, prepared, mode, parameters, outside.get());
    if (outside) outside->writeBack();
    if (both) both->release();
    if (outside) outside->release();
    s.recordsAffected = rows;
    if (!t.attachments.empty()) s.detachIdleFiles();
    return rows;
}

int Database::recordsAffected() const { return live().recordsAffected; }

QStringList Database::queryPlan(const QString& jetSql, const QVariantList& parameters) {
    DatabaseState& s = live();
    const sql::Translation t = s.translate(jetSql);  // attaching may translate again
    if (t.kind != sql::StatementKind::Select)
        throw Error(err::NotSelectQuery, "Il piano si legge solo per una query di selezione.");
    const auto outside = s.reach(t);
    QVariantList values;
    for (int i = 0; i < t.parameterCount; ++i) values << parameters.value(i);
    return s.connection().queryPlan(t.sql, values);
}

void Database::refreshStatistics() {
    DatabaseState& s = live();
    s.requireWritable();
    s.connection().analyze();
}

void Database::setInterrupt(Interrupt* interrupt) { live().connection().setInterrupt(interrupt); }

Interrupt* Database::interrupt() const { return live().connection().interrupt(); }

void Database::beginTrans(TransactionUse use) {
    DatabaseState& s = live();
    if (s.transactionLevel > 0) {
        s.connection().savepoint("ordivo_trans" + std::to_string(s.transactionLevel));
    } else {
        s.connection().beginTransaction(use == TransactionUse::ManyRowWrites);
    }
    ++s.transactionLevel;
    s.openLevels.push_back(++s.lastLevelId);
}

void Database::commitTrans() {
    DatabaseState& s = live();
    if (s.transactionLevel == 0)
        throw Error(err::CommitWithoutBegin, "Commit o Rollback senza BeginTrans.");
    --s.transactionLevel;
    s.openLevels.pop_back();
    if (s.transactionLevel == 0) s.connection().commit();
    else s.connection().release("ordivo_trans" + std::to_string(s.transactionLevel));
    s.outside().committed(s.transactionLevel);
    s.detachIdleFiles();
}

void Database::rollback() {
    DatabaseState& s = live();
    if (s.transactionLevel == 0)
        throw Error(err::CommitWithoutBegin, "Commit o Rollback senza BeginTrans.");
    --s.transactionLevel;
    const qint64 level = s.openLevels.back();
    s.openLevels.pop_back();
    if (s.transactionLevel == 0) {
        s.connection().rollbackAll();
    } else {
        const std::string name = "ordivo_trans" + std::to_string(s.transactionLevel);
        s.connection().rollbackTo(name);
    }
    s.outside().rolledBack(s.transactionLevel);
    s.detachIdleFiles();
    // Rows the catalogue cached may describe tables the rollback removed.
    s.catalog().invalidate();
    s.rolledBackLevels.push_back(level);
    ++s.rollbacks;
}

int Database::transactionLevel() const { return live().transactionLevel; }

QStringList Database::tableNames() const {
    live().catalog().refresh();
    return live().catalog().tableNames();
}

QStringList Database::tableNamesInCreationOrder() const {
    live().catalog().refresh();
    return live().catalog().tableNamesByCreation();
}

// A question about the catalogue reads the version and its answer in one reading of the file:
// the engine's read lock is taken once, not once for each.
bool Database::hasTable(const QString& table) const {
    const DatabaseState::SchemaRead schema(live());
    return live().catalog().exists(table);
}

bool Database::hasField(const QString& table, const QString& field) const {
    const DatabaseState::SchemaRead schema(live());
    return live().catalog().hasField(table, field);
}

std::optional<Index> Database::findIndex(const QString& table, const QString& index) const {
    const DatabaseState::SchemaRead schema(live());
    return live().catalog().findIndex(table, index);
}

std::optional<QVariant> Database::firstRowValue(const QString& table,
                                                const QString& field) const {
    DatabaseState& s = live();
    const DatabaseState::SchemaRead schema(s);
    if (!s.catalog().exists(table))
        throw Error(err::NoSuchTable, QString("Impossibile trovare la tabella '%1'.").arg(table));
    const std::optional<Field> f = s.catalog().fieldShape(table, field);
    if (!f) itemNotFound(field);
    internal::Connection& c = s.connection();
    internal::Statement& st = c.cached(QString("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                                           .arg(internal::quoteId(f->name),
                                                internal::quoteId(f->sourceTable), c.rowidName())
                                           .toStdString());
    const internal::ResetOnExit done(st);  // no read lock left behind
    if (!st.step()) return std::nullopt;
    return internal::fromStorage(st.column(0), f->type);
}

TableDef Database::tableShape(const QString& table) const {
    const DatabaseState::SchemaRead schema(live());
    auto shape = live().catalog().shape(table);
    if (!shape) itemNotFound(table);
    return *shape;
}

TableDef Database::tableDef(const QString& table) const {
    const DatabaseState::SchemaRead schema(live());
    auto def = live().catalog().find(table);
    if (!def) itemNotFound(table);
    return *def;
}

void Database::createTable(const TableDef& def) {
    DatabaseState& s = live();
    s.requireWritable();
    TableBuilder(s.connection(), s.catalog()).create(def);
}

void Database::createTableToFill(const TableDef& def) {
    DatabaseState& s = live();
    s.requireWritable();
    TableBuilder(s.connection(), s.catalog()).create(def, TableBuilder::Parts::ThoseRefusingRows);
}

void Database::completeTable(const QString& table) {
    DatabaseState& s = live();
    s.requireWritable();
    TableBuilder(s.connection(), s.catalog()).complete(table);
}

void Database::dropTable(const QString& table) {
    DatabaseState& s = live();
    s.requireWritable();
    TableBuilder(s.connection(), s.catalog()).drop(table);
}

void Database::addField(const QString& table, const Field& field) {
    DatabaseState& s = live();
    s.requireWritable();
    TableBuilder(s.connection(), s.catalog()).addField(table, field);
}

void Database::addField(const QString& table, const Field& field, const QString& values) {
    DatabaseState& s = live();
    s.requireWritable();
    TableBuilder(s.connection(), s.catalog()).addField(table, field, [&] {
        execute(QString("UPDATE [%1] SET [%2] = %3").arg(table, field.name, values),
                ExecuteMode::FailOnError);
    });
}

namespace {

// def with field in the place of the one named fieldName; the name that one had.
QString replaceField(TableDef& def, const QString& fieldName, const Field& field) {
    Field* current = def.field(fieldName);
    if (!current) itemNotFound(fieldName);
    const QString oldName = current->name;
    *current = field;
    return oldName;
}

}  // namespace

void Database::alterField(const QString& table, const QString& fieldName, const Field& field) {
    DatabaseState& s = live();
    s.requireWritable();
    TableDef def = tableDef(table);
    const QString oldName = replaceField(def, fieldName, field);
    if (field.name.compare(oldName, Qt::CaseInsensitive) != 0) {
        for (Index& ix : def.indexes)
            for (IndexField& f : ix.fields)
                if (f.name.compare(oldName, Qt::CaseInsensitive) == 0) f.name = field.name;
    }
    TableBuilder(s.connection(), s.catalog()).rebuild(def, {{field.name.toLower(), oldName}});
}

bool Database::retypeFieldInPlace(const QString& table, const QString& fieldName,
                                  const Field& field, const QString& values) {
    DatabaseState& s = live();
    s.requireWritable();
    TableDef def = tableDef(table);
    const QString name = replaceField(def, fieldName, field);
    def.field(field.name)->name = name;
    // A Null keeps its Null, so the rows to write are those where the two values differ.
    return TableBuilder(s.connection(), s.catalog()).retypeInPlace(def, [&] {
        execute(QString("UPDATE [%1] SET [%2] = %3 WHERE [%2] <> (%3)").arg(table, name, values),
                ExecuteMode::FailOnError);
    });
}

void Database::dropField(const QString& table, const QString& fieldName) {
    DatabaseState& s = live();
    s.requireWritable();
    TableDef def = tableDef(table);
    const int pos = def.fieldPosition(fieldName);
    if (pos < 0) itemNotFound(fieldName);
    for (const Index& ix : def.indexes)
        for (const IndexField& f : ix.fields)
            if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
                throw Error(3280, QString("Impossibile eliminare il campo '%1': fa parte di un "
                                          "indice.").arg(fieldName));
    TableBuilder(s.connection(), s.catalog()).dropField(table, def.fields[pos].name);
}

namespace {

// A change of one AutoNumber field's counter, standing alone: the field as the catalogue
// names it, or 3265.
template <typename Change>
void changeCounter(DatabaseState& s, const QString& table, const QString& field, Change change) {
    s.requireWritable();
    const TableDef def = s.catalog().get(table);
    const int pos = def.fieldPosition(field);
    if (pos < 0 || !def.fields[pos].autoIncrement) itemNotFound(field);
    internal::Savepoint sp(s.connection());
    internal::WholeStatements whole(s.connection());
    TableBuilder builder(s.connection(), s.catalog());
    change(builder, def.name, def.fields[pos].name);
    sp.release();
}

}  // namespace

qint64 Database::useCounterNumber(const QString& table, const QString& field, qint64 floor) {
    qint64 used = 0;
    changeCounter(live(), table, field, [&](TableBuilder& b, const QString& t, const QString& f) {
        used = b.seedCounter(t, f, floor);
        b.seedCounter(t, f, used + 1);
    });
    return used;
}

void Database::raiseCounter(const QString& table, const QString& field, qint64 next) {
    changeCounter(live(), table, field, [&](TableBuilder& b, const QString& t, const QString& f) {
        b.seedCounter(t, f, next);
    });
}

void Database::createIndex(const QString& table, const Index& index) {
    DatabaseState& s = live();
    s.requireWritable();
    TableBuilder(s.connection(), s.catalog()).createIndex(table, index);
}

void Database::dropIndex(const QString& table, const QString& indexName) {
    DatabaseState& s = live();
    s.requireWritable();
    TableBuilder(s.connection(), s.catalog()).dropIndex(table, indexName);
}

std::vector<Relation> Database::relations() const { return live().catalog().relations(); }

void Database::createRelation(const Relation& relation) {
    DatabaseState& s = live();
    s.requireWritable();
    for (const Relation& r : relations())
        if (r.name.compare(relation.name, Qt::CaseInsensitive) == 0)
            throw Error(3012, QString("L'oggetto '%1' esiste già.").arg(relation.name));
    const TableDef primary = tableDef(relation.table);
    const TableDef foreign = tableDef(relation.foreignTable);
    for (const RelationField& f : relation.fields)
        if (!primary.field(f.name) || !foreign.field(f.foreignName)) itemNotFound(f.name);
    internal::Savepoint sp(s.connection());
    internal::WholeStatements whole(s.connection());
    s.catalog().saveRelation(relation);
    TableBuilder(s.connection(), s.catalog()).createRelationTriggers(relation);
    sp.release();
}

void Database::dropRelation(const QString& name) {
    DatabaseState& s = live();
    s.requireWritable();
    for (const Relation& r : relations()) {
        if (r.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        internal::Savepoint sp(s.connection());
        internal::WholeStatements whole(s.connection());
        s.catalog().removeRelation(r.name);
        TableBuilder(s.connection(), s.catalog()).dropRelationTriggers(r);
        sp.release();
        return;
    }
    itemNotFound(name);
}

void Database::setProperty(const QString& table, const QString& fieldName,
                           const Property& property) {
    DatabaseState& s = live();
    s.requireWritable();
    if (isDatabaseItself(table, fieldName)) {
        Property stored = property;
        if (stored.type == FieldType::Date && !stored.value.isNull())
            stored.value = vb::toSerial(stored.value.toDateTime());
        s.catalog().saveDatabaseProperty(stored);
        return;
    }
    TableDef def = tableDef(table);
    std::vector<Property>& list = propertiesOf(def, fieldName);
    // The built-in rules are attributes of the field, not stored properties.
    if (!fieldName.isEmpty() && isBuiltInRule(property.name)) {
        Field changed = *def.field(fieldName);
        if (property.name.compare("AllowZeroLength", Qt::CaseInsensitive) == 0)
            changed.allowZeroLength = property.value.toBool();
        else if (property.name.compare("Required", Qt::CaseInsensitive) == 0)
            changed.required = property.value.toBool();
        else
            changed.defaultValue = property.value.toString();
        alterField(table, fieldName, changed);
        return;
    }
    std::erase_if(list, [&](const Property& p) {
        return p.name.compare(property.name, Qt::CaseInsensitive) == 0;
    });
    list.push_back(property);
    s.catalog().save(def);
}

std::optional<Property> Database::property(const QString& table, const QString& fieldName,
                                           const QString& name) const {
    if (isDatabaseItself(table, fieldName)) {
        for (Property p : live().catalog().databaseProperties()) {
            if (p.name.compare(name, Qt::CaseInsensitive) != 0) continue;
            if (p.type == FieldType::Date && !p.value.isNull())
                p.value = vb::toDateTime(p.value.toDouble());
            return p;
        }
        throw Error(err::PropertyNotFound, QString("Proprietà non trovata: '%1'.").arg(name));
    }
    // Read in the kept definition: a copy of the whole of it for one property costs more
    // than the reading (the start asks the password store's switches one by one).
    const DatabaseState::SchemaRead schema(live());
    const TableDef* def = live().catalog().lookup(table);
    if (!def) itemNotFound(table);
    for (const Property& p : propertiesOf(*def, fieldName))
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p;
    return std::nullopt;
}

void Database::deleteProperty(const QString& table, const QString& fieldName,
                              const QString& name) {
    DatabaseState& s = live();
    s.requireWritable();
    if (isDatabaseItself(table, fieldName)) {
        if (!s.catalog().removeDatabaseProperty(name))
            throw Error(err::PropertyNotFound, QString("Proprietà non trovata: '%1'.").arg(name));
        return;
    }
    TableDef def = tableDef(table);
    const auto removed = std::erase_if(propertiesOf(def, fieldName), [&](const Property& p) {
        return p.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (removed == 0) itemNotFound(name);
    s.catalog().save(def);
}

void Database::compact(const QString& source, const QString& target) {
    if (internal::isServerLocation(source)) {
        // The server reclaims space and gathers its figures where the archive stands.
        internal::PgConnection conn(source, false, false, false);
        conn.exec("VACUUM (ANALYZE)");
        return;
    }
    if (QFileInfo::exists(target))
        throw Error(err::DatabaseExists, QString("Il database '%1' esiste già.").arg(target));
    // Read-write, though nothing is written: from a read-only connection SQLite fills the new
    // file's indexes entry by entry, several times slower than copying them whole.
    internal::SqliteConnection conn(source, false, false, false);
    conn.vacuumInto(target);
    // Every table's pages were laid out anew: the planner's figures are gathered again.
    internal::SqliteConnection compacted(target, false, false, false);
    compacted.analyze();
}

QStringList Database::integrityProblems(const QString& path) {
    if (!QFileInfo::exists(path))
        throw Error(err::FileNotFound, QString("Impossibile trovare il file '%1'.").arg(path));
    // Writable, so a journal left by a writer that died is rolled back before the check.
    internal::SqliteConnection conn(path, false, false, false);
    QStringList problems;
    try {
        problems = conn.integrityCheck();
    } catch (const Error& e) {  // a file too damaged to walk is a fault found, not a failed check
        problems << QString::fromStdString(e.what());
    }
    if (problems == QStringList{QStringLiteral("ok")}) problems.clear();
    return problems;
}

QString Database::lockFilePath(const QString& databasePath) {
    return internal::LockFile::pathFor(databasePath);
}

// A server archive answers from its sessions: another Ordivo connected, or one holding it
// exclusively (which refuses even this look).
bool Database::isInUse(const QString& databasePath) {
    if (!internal::isServerLocation(databasePath))
        return internal::LockFile::inUse(databasePath);
    try {
        internal::PgConnection look(databasePath, false, true, false);
        return !look.otherSessions().isEmpty();
    } catch (const Error& e) {
        if (e.number() == err::FileInUse) return true;
        throw;
    }
}

bool Database::heldByOthers() const {
    internal::DatabaseState& state = live();
    if (state.connection().dialect() == internal::SqlDialect::Postgres)
        return !static_cast<internal::PgConnection&>(state.connection()).otherSessions().isEmpty();
    return state.lockHeldByOthers();
}

// A server archive has no lock file: nothing is left behind by a workstation that died.
bool Database::deleteLockFile(const QString& databasePath) {
    if (internal::isServerLocation(databasePath)) return !isInUse(databasePath);
    return internal::LockFile::remove(databasePath);
}

void Database::removeJournal(const QString& databasePath) {
    if (internal::isServerLocation(databasePath)) return;
    for (const char* beside : {"-journal", "-wal", "-shm"})
        QFile::remove(databasePath + QLatin1String(beside));
}

}  // namespace ordivo::db

namespace ordivo::db {

Recordset Database::openRecordset(const QString& source, RecordsetType type,
                                  const QVariantList& parameters) {
    const internal::DatabaseState::SchemaRead schema(live());
    auto store = std::make_shared<internal::RowStore>(live().shared_from_this(), source,
                                                      parameters, type == RecordsetType::Table);
    if (type == RecordsetType::ForwardOnly) store->openForwardOnly();
    else store->open();
    return Recordset(std::move(store), type);
}

Recordset Database::openPagedDynaset(const QString& jetSelect, const QVariantList& parameters) {
    const internal::DatabaseState::SchemaRead schema(live());
    auto store = std::make_shared<internal::RowStore>(live().shared_from_this(), jetSelect,
                                                      parameters, false);
    store->openPaged();
    return Recordset(std::move(store), RecordsetType::Dynaset);
}

}  // namespace ordivo::db
