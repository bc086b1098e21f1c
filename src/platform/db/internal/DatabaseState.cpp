// Opening order matters: the lock file first, so an exclusive holder is found before SQLite
// waits on its file locks.
#include "platform/db/internal/DatabaseState.h"

#include "platform/db/internal/ForeignTriggers.h"

#include "platform/db/Error.h"
#include "platform/db/internal/TableMirror.h"

#include <QFileInfo>

#include <utility>


namespace ordivo::db::internal {

namespace {
constexpr size_t kMaxTranslations = 4000;
// What an alias is attached to where tables of a server archive are copied in.
const QString kInMemory = QStringLiteral(":memory:");
}  // namespace

// Answers the translator about tables of the main file, of attached files, and of outside
// databases named by path or location before they are reached.
class DatabaseState::Lookup : public SchemaLookup {
public:
    explicit Lookup(DatabaseState& state) : m_state(state) {}

    std::optional<TableInfo> table(const QString& schema, const QString& name) const override {
        if (schema.compare("main", Qt::CaseInsensitive) == 0 || schema.isEmpty() ||
            m_state.m_attached.contains(schema.toLower()))
            return m_state.catalog().table(schema.isEmpty() ? "main" : schema, name);
        // A file this transaction writes through its attachment is described there: a
        // connection of its own would wait on this one's lock once the writes reach the file.
        if (m_state.transactionLevel > 0)
            for (auto it = m_state.m_attached.cbegin(); it != m_state.m_attached.cend(); ++it)
                if (it.value() == schema && m_state.m_usedInTransaction.contains(it.key()))
                    return m_state.catalog().table(it.key(), name);
        // A file is attached as its statements will reach it and described there: the engine
        // reads its schema once, not on a connection of its own too. A transaction attaches
        // none, but describes one attached before it, as it stands.
        if (m_state.attachable(schema) && QFileInfo::exists(schema) &&
            (m_state.transactionLevel == 0 || attachedAsIs(schema))) {
            const QString alias = outsideAlias(schema);
            sql::Attachment a;
            a.file = schema;
            a.alias = alias;
            m_state.attach({a});
            return m_state.catalog().table(alias, name);
        }
        const OutsideDatabases::Outside* o = m_state.outside().find(schema);
        if (!o) return std::nullopt;
        return o->catalog->table("main", name);
    }
    // One name per file for the handle's life, so that a file described under its name is
    // the file the statement reaches by it.
    QString outsideAlias(const QString& location) const override {
        if (!m_state.attachable(location)) return {};
        const QFileInfo info(location);
        const QString key = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        auto it = m_state.m_fileAliases.find(key);
        if (it == m_state.m_fileAliases.end())
            it = m_state.m_fileAliases.insert(
                key, QStringLiteral("jet_file%1").arg(m_state.m_fileAliases.size() + 1));
        return *it;
    }
    bool onServer(const QString& location) const override {
        return isServerLocation(location);
    }

private:
    bool attachedAsIs(const QString& file) const {
        const QString alias = outsideAlias(file);
        return m_state.m_attached.value(alias) == file &&
               m_state.m_attachedIdentity.value(alias) == fileIdentity(file);
    }

    DatabaseState& m_state;
};

const SchemaLookup& DatabaseState::lookup() const { return *m_lookup; }

DatabaseState::DatabaseState(const QString& path, bool create, OpenOptions options)
    : m_path(path), m_options(options) {
    // A server archive answers for its own sessions: no file, no lock file.
    if (!isServerLocation(path)) {
        if (create && QFileInfo::exists(path))
            throw Error(err::DatabaseExists, QString("Il database '%1' esiste già.").arg(path));
        if (!create && !QFileInfo::exists(path))
            throw Error(err::FileNotFound,
                        QString("Impossibile trovare il file '%1'.").arg(path));
        m_lock = std::make_unique<LockFile>(path, options.exclusive);
    }
    const bool outside = options.outsideFile || options.plainFile;
    m_conn = openConnection(path, create, options.readOnly, options.exclusive, outside);
    m_conn->setPlainFile(options.plainFile);
    m_conn->registerFunctions();
    m_catalog = std::make_unique<Catalog>(*m_conn);
    // The file's schema version first: read after the look for the catalogue, it would drop
    // the list of tables that look has just read, and the next question would read it again.
    m_catalog->refresh();
    // A new file gets its catalogue with its first property, in one commit (Database::create).
    if (!options.readOnly && !options.plainFile && !create) m_catalog->ensure();
    if (outside && m_conn->dialect() == SqlDialect::Sqlite)
        refuseForeignTriggers(*m_conn, *m_catalog, "main", path);
    m_outside = std::make_unique<OutsideDatabases>(options.readOnly);
    m_lookup = std::make_unique<Lookup>(*this);
    // Taken last: a constructor that throws runs no close() to let it go.
    if (!outside && m_conn->dialect() == SqlDialect::Sqlite) {
        m_ownFile = fileIdentity(path);
        holdOwnFile(m_ownFile);
    }
}

DatabaseState::~DatabaseState() { close(); }

void DatabaseState::close() {
    if (m_conn && transactionLevel == 0) {
        m_fileHolds.clear();
        detachFiles(true);  // whatever became of them, no outside file is read at closing
    }
    if (m_conn) m_conn->optimize();
    m_translations.clear();
    m_pagedTranslations.clear();
    m_texts.clear();
    m_attached.clear();
    m_attachedIdentity.clear();
    m_attachedUnchecked.clear();
    m_attachedSchema.clear();
    m_refused.clear();
    m_usedInTransaction.clear();
    m_lookup.reset();
    m_outside.reset();
    m_catalog.reset();
    // Let go while the connection still keeps the file's inode taken.
    releaseOwnFile(std::exchange(m_ownFile, {}));
    m_conn.reset();
    m_lock.reset();
}

Connection& DatabaseState::connection() {
    if (!m_conn) throw Error(err::ObjectClosed, "Oggetto non valido o non più impostato.");
    return *m_conn;
}

Catalog& DatabaseState::catalog() {
    if (!m_catalog) throw Error(err::ObjectClosed, "Oggetto non valido o non più impostato.");
    return *m_catalog;
}

DatabaseState::SchemaRead::SchemaRead(DatabaseState& db)
    : m_db(db), m_outer(!db.connection().schemaReadHeld()) {
    const int version = db.connection().holdSchemaRead();
    try {
        db.catalog().refresh(version);
    } catch (...) {
        if (m_outer) db.connection().releaseSchemaRead();
        throw;
    }
}

DatabaseState::SchemaRead::~SchemaRead() {
    if (m_outer && m_db.isOpen()) m_db.connection().releaseSchemaRead();
}

std::shared_ptr<const DatabaseState::Prepared> DatabaseState::prepareShared(
    const QString& jetSql) {
    const std::string key = jetSql.toStdString();
    const int version = connection().schemaVersion();
    catalog().refresh(version);
    auto it = m_translations.find(key);
    if (it != m_translations.end() && it->second.schemaVersion == version && it->second.reusable)
        return it->second.prepared;
    sql::Translation t = sql::translate(key, *m_lookup, dialect());
    std::string lenient = connection().lenientForm(t);
    // A database the engine cannot attach is described through a connection of its own, and
    // its tables may change with nothing here to tell: a text naming one is translated anew.
    const bool reusable = !copiesIn(t);
    if (m_translations.size() >= kMaxTranslations) m_translations.clear();
    auto& slot = m_translations[key];
    slot = CachedTranslation{
        version, reusable,
        std::make_shared<const Prepared>(Prepared{std::move(t), std::move(lenient)})};
    return slot.prepared;
}

std::shared_ptr<const std::optional<sql::PagedTranslation>> DatabaseState::preparePaged(
    const QString& jetSql) {
    const std::string key = jetSql.toStdString();
    const int version = connection().schemaVersion();
    catalog().refresh(version);  // a list read again may not have asked since another's change
    const int generation = catalog().generation();
    const auto it = m_pagedTranslations.find(key);
    if (it != m_pagedTranslations.end() && it->second.schemaVersion == version &&
        it->second.catalogGeneration == generation)
        return it->second.paged;
    auto paged = std::make_shared<const std::optional<sql::PagedTranslation>>(
        sql::translatePaged(key, *m_lookup, dialect()));
    constexpr std::size_t kMaxPaged = 256;
    if (m_pagedTranslations.size() >= kMaxPaged) m_pagedTranslations.clear();
    m_pagedTranslations[key] = KeptPaged{version, generation, paged};
    return paged;
}

bool DatabaseState::attachable(const QString& location) {
    return connection().dialect() == SqlDialect::Sqlite && !isServerLocation(location);
}

void DatabaseState::attach(const std::vector<sql::Attachment>& attachments) {
    for (const sql::Attachment& a : attachments) {
        const QString alias = a.alias.toLower();
        const bool copied = !attachable(a.file);
        if (copied && connection().dialect() != SqlDialect::Sqlite) continue;  // temporary
        const QString file = copied ? kInMemory : a.file;
        const auto identity = fileIdentity(file);
        // A file stays attached between statements; one put back under its name since is
        // attached afresh, unless this transaction already reads or writes the old one.
        if (m_attached.value(alias) == file &&
            (m_usedInTransaction.contains(alias) || m_attachedIdentity.value(alias) == identity)) {
            // One attached unchecked while its own handle held it is checked once none does.
            if (m_attachedUnchecked.contains(alias) && !ownFileHeld(identity)) {
                try {
                    refuseForeignTriggers(connection(), catalog(), alias, file);
                } catch (const Error& refusal) {
                    m_attached.remove(alias);
                    m_attachedIdentity.remove(alias);
                    m_attachedSchema.remove(alias);
                    m_attachedUnchecked.remove(alias);
                    try {
                        connection().detach(alias);
                    } catch (const Error&) {
                        holdRefused(alias, refusal);
                    }
                    throw;
                }
                m_attachedUnchecked.remove(alias);
            }
            if (!copied) noteSchemaOf(alias);
            if (transactionLevel > 0) m_usedInTransaction.insert(alias);
            continue;
        }
        if (m_attached.contains(alias)) {
            connection().detach(alias);
            m_attached.remove(alias);
            m_attachedIdentity.remove(alias);
            m_attachedSchema.remove(alias);
        }
        if (!copied && !QFileInfo::exists(a.file))
            throw Error(err::FileNotFound,
                        QString("Impossibile trovare il file '%1'.").arg(a.file));
        // The connection that described the file for the statement's translation checked its
        // triggers already, unless the file changed since. Inside a transaction the file is
        // read through a connection of its own first: a refused file the transaction has read
        // could not be let go before it ends. A file this program holds open as its own
        // archive runs its triggers through that handle anyway.
        const bool held = !copied && ownFileHeld(identity);
        const bool check = !copied && !held && !outside().triggersChecked(a.file, identity);
        const bool checkAttached = transactionLevel == 0;
        if (check && !checkAttached) {
            const auto own = openConnection(a.file, false, true, false, true);
            const Catalog described(*own);
            refuseForeignTriggers(*own, described, "main", a.file);
        }
        if (m_refused.contains(alias)) {  // refused while a statement read: let go first
            try {
                connection().detach(alias);
            } catch (const Error&) {
                throw Error(err::UnrecognizedFormat, m_refused.value(alias));
            }
            m_refused.remove(alias);
        }
        makeRoom(attachments);
        try {
            connection().attach(alias, file);
        } catch (const Error& refusal) {
            holdRefused(alias, refusal);
            throw;
        }
        // What was described under this name was of another file; a name never attached
        // before has nothing described under it.
        if (m_everAttached.contains(alias)) catalog().invalidate();
        m_everAttached.insert(alias);
        if (check && checkAttached) {
            try {
                refuseForeignTriggers(connection(), catalog(), alias, file);
            } catch (const Error& refusal) {
                try {
                    connection().detach(alias);
                } catch (const Error&) {
                    holdRefused(alias, refusal);
                }
                throw;
            }
        }
        m_attached.insert(alias, file);
        m_attachedIdentity.insert(alias, identity);
        if (held) m_attachedUnchecked.insert(alias);
        else m_attachedUnchecked.remove(alias);
        if (!copied) noteSchemaOf(alias);
        if (transactionLevel > 0) m_usedInTransaction.insert(alias);
    }
}

// A file refused while a statement still read held it attached: no statement reaches it under
// that name, and it is let go as soon as nothing reads.
void DatabaseState::holdRefused(const QString& alias, const Error& refusal) {
    const QVariant held = connection().scalar(
        "SELECT count(*) FROM pragma_database_list WHERE name = ?1", {alias});
    if (held.toInt() > 0) m_refused.insert(alias, QString::fromUtf8(refusal.what()));
}

// The engine attaches ten databases at most, and a file keeps its name between statements:
// past eight, those nothing holds and the statement does not name are let go, to be attached
// again when named.
void DatabaseState::makeRoom(const std::vector<sql::Attachment>& named) {
    constexpr int kMostAttached = 8;
    if (transactionLevel > 0 || m_attached.size() < kMostAttached) return;
    const auto isNamed = [&](const QString& alias) {
        for (const sql::Attachment& a : named)
            if (a.alias.compare(alias, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    for (auto it = m_attached.begin(); it != m_attached.end();) {
        if (it.value() == kInMemory || m_fileHolds.contains(it.key()) || isNamed(it.key())) {
            ++it;
            continue;
        }
        try {
            m_conn->detach(it.key());
        } catch (const Error&) {
            ++it;  // a statement still reads it
            continue;
        }
        m_attachedIdentity.remove(it.key());
        m_attachedSchema.remove(it.key());
        it = m_attached.erase(it);
    }
}

// Another connection may have changed the attached file's tables since they were described.
void DatabaseState::noteSchemaOf(const QString& alias) {
    if (m_usedInTransaction.contains(alias)) return;  // this transaction holds it as it was
    const int version =
        connection().scalar("PRAGMA " + quoteIdUtf8(alias) + ".schema_version").toInt();
    const auto it = m_attachedSchema.find(alias);
    if (it != m_attachedSchema.end() && *it == version) return;
    if (it != m_attachedSchema.end()) catalog().invalidate();
    m_attachedSchema.insert(alias, version);
}

void DatabaseState::holdFiles(const std::vector<sql::Attachment>& attachments) {
    for (const sql::Attachment& a : attachments) ++m_fileHolds[a.alias.toLower()];
}

void DatabaseState::releaseFiles(const std::vector<sql::Attachment>& attachments) {
    if (attachments.empty()) return;  // a store of this file's rows alone lets nothing go
    for (const sql::Attachment& a : attachments) {
        const QString alias = a.alias.toLower();
        if (--m_fileHolds[alias] <= 0) m_fileHolds.remove(alias);
    }
    detachIdleFiles();
}

void DatabaseState::detachIdleFiles() { detachFiles(false); }

void DatabaseState::detachFiles(bool all) {
    if (!m_conn || transactionLevel > 0 || m_conn->dialect() != SqlDialect::Sqlite) return;
    m_usedInTransaction.clear();
    for (auto it = m_refused.begin(); it != m_refused.end();) {
        try {
            m_conn->detach(it.key());
            it = m_refused.erase(it);
        } catch (const Error&) {
            ++it;
        }
    }
    for (auto it = m_attached.begin(); it != m_attached.end();) {
        // Kept while it is the file that was attached: attaching reads its whole schema, on
        // every statement naming it. One taken away or put back under its name is let go.
        const bool kept = it.value() == kInMemory || m_fileHolds.contains(it.key()) ||
                          (!all && fileIdentity(it.value()) == m_attachedIdentity.value(it.key()));
        if (kept) {
            ++it;
            continue;
        }
        try {
            m_conn->detach(it.key());
        } catch (const Error&) {
            ++it;  // a statement still reads it (one that failed midway): detached next time
            continue;
        }
        m_attachedIdentity.remove(it.key());
        m_attachedSchema.remove(it.key());
        it = m_attached.erase(it);
    }
}

bool DatabaseState::copiesIn(const sql::Translation& t) {
    for (const sql::Attachment& a : t.attachments)
        if (!attachable(a.file)) return true;
    return false;
}

std::unique_ptr<TableMirror> DatabaseState::copyIn(const sql::Translation& t, bool lenient) {
    if (!copiesIn(t)) return nullptr;
    return std::make_unique<TableMirror>(*this, t, lenient);
}

std::unique_ptr<TableMirror> DatabaseState::reach(const sql::Translation& t, bool lenient) {
    attach(t.attachments);
    return copyIn(t, lenient);
}

std::shared_ptr<const StoreLayout> DatabaseState::storeLayout(const std::string& source) {
    const auto it = m_layouts.find(source);
    if (it == m_layouts.end() || it->second.catalogGeneration != catalog().generation())
        return nullptr;
    return it->second.layout;
}

void DatabaseState::keepStoreLayout(const std::string& source,
                                    std::shared_ptr<const StoreLayout> layout) {
    constexpr std::size_t kMaxLayouts = 256;
    if (m_layouts.size() >= kMaxLayouts) m_layouts.clear();
    m_layouts[source] = KeptLayout{catalog().generation(), std::move(layout)};
}

const std::string* DatabaseState::keptText(const std::string& key,
                                           const std::shared_ptr<const void>& source) {
    const auto it = m_texts.find(key);
    if (it == m_texts.end() || it->second.catalogGeneration != catalog().generation() ||
        it->second.source != source)
        return nullptr;
    return &it->second.text;
}

void DatabaseState::keepText(const std::string& key, std::shared_ptr<const void> source,
                             std::string text) {
    constexpr std::size_t kMaxTexts = 256;
    if (m_texts.size() >= kMaxTexts) m_texts.clear();
    m_texts[key] = KeptText{catalog().generation(), std::move(source), std::move(text)};
}

void DatabaseState::requireWritable() const {
    if (m_options.readOnly)
        throw Error(err::ReadOnlyDatabase,
                    "Impossibile aggiornare. Il database o l'oggetto è di sola lettura.");
}

std::shared_ptr<DatabaseState> openStateOf(const Database& db) {
    auto state = db.state();
    if (!state || !state->isOpen())
        throw Error(err::ObjectClosed, "Oggetto non valido o non più impostato.");
    return state;
}

}  // namespace ordivo::db::internal
