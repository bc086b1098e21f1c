// What a database handle and its recordsets share: the connection, catalogue, lock file,
// transaction level and the cache of translated statements.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/internal/Catalog.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/LockFile.h"
#include "platform/db/internal/OutsideDatabases.h"
#include "platform/db/internal/sql/JetTranslator.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ordivo::db::internal {

struct StoreLayout;
class TableMirror;

class DatabaseState : public std::enable_shared_from_this<DatabaseState> {
public:
    DatabaseState(const QString& path, bool create, OpenOptions options);
    ~DatabaseState();

    // Both throw 3420 once the database was closed (recordsets may outlive it).
    Connection& connection();
    Catalog& catalog();
    // The SQL the translator writes for this archive's engine.
    sql::Dialect dialect() {
        return connection().dialect() == SqlDialect::Postgres ? sql::Dialect::Postgres
                                                               : sql::Dialect::Sqlite;
    }
    // Closes the file and frees its lock now, whoever still holds this state.
    void close();
    bool isOpen() const { return m_conn != nullptr; }
    const QString& path() const { return m_path; }
    bool readOnly() const { return m_options.readOnly; }
    // A file archive's lock file holds a live slot of another connection.
    bool lockHeldByOthers() const { return m_lock && m_lock->heldByOthers(); }

    // A translation with the lenient form of its SQL (rows that break a rule are skipped).
    struct Prepared {
        sql::Translation translation;
        std::string lenientSql;
    };
    // The translation of a Jet text, from the cache while the schema is unchanged. The
    // reference holds until the next translate().
    const Prepared& prepare(const QString& jetSql) { return *prepareShared(jetSql); }
    // The same, held by the caller for as long as it needs it: nothing is copied.
    std::shared_ptr<const Prepared> prepareShared(const QString& jetSql);
    // Brings the catalogue up to the schema as it stands and holds that reading until the
    // guard ends: a call that looks names up, translates and reads rows (opening a recordset)
    // reads the version once and takes the file's read lock once. Nothing inside may change
    // the schema. One inside another leaves the reading to the outer one.
    class SchemaRead {
    public:
        explicit SchemaRead(DatabaseState& db);
        ~SchemaRead();
        SchemaRead(const SchemaRead&) = delete;
        SchemaRead& operator=(const SchemaRead&) = delete;

    private:
        DatabaseState& m_db;
        bool m_outer;
    };
    const sql::Translation& translate(const QString& jetSql) { return prepare(jetSql).translation; }
    // The paged form of a Jet text (none when it cannot be paged), kept while the catalogue
    // stands as it was: a list opened again translates nothing. The kept definitions are
    // first brought up to the file's schema, as translate() brings them.
    std::shared_ptr<const std::optional<sql::PagedTranslation>> preparePaged(
        const QString& jetSql);
    // The tables statements name, those of outside files included.
    const SchemaLookup& lookup() const;
    // Makes the outside databases t names reachable under the aliases it uses: a file is
    // attached to a file; a server archive named here, or a file named on one, has the
    // tables t names copied in (returned; null when nothing was copied).
    std::unique_ptr<TableMirror> reach(const sql::Translation& t, bool lenient = false);
    // The two steps of reach(): attaching (before any savepoint, as a file's detaching
    // needs), then copying in.
    void attach(const std::vector<sql::Attachment>& attachments);
    std::unique_ptr<TableMirror> copyIn(const sql::Translation& t, bool lenient);
    bool copiesIn(const sql::Translation& t);
    // An outside file stays attached while it is the file attached (a staged document's
    // statements reuse the attachment) and while something reads it: a recordset holding rows
    // of it, or the transaction it took part in. Outside a transaction a file taken away or
    // put back under its name is detached; it is never memory-mapped, so one emptied under the
    // connection fails the next statement instead of ending the program.
    void holdFiles(const std::vector<sql::Attachment>& attachments);
    void releaseFiles(const std::vector<sql::Attachment>& attachments);
    // Outside a transaction: detaches the attached files nothing holds that are gone or were
    // replaced under their names.
    void detachIdleFiles();
    // Whether the engine attaches the database at location itself.
    bool attachable(const QString& location);
    OutsideDatabases& outside() { return *m_outside; }
    // The layout of a store's source (a SQLite text, a table) as found when it was last
    // described, while the catalogue stands as it was then; none when not known.
    std::shared_ptr<const StoreLayout> storeLayout(const std::string& source);
    void keepStoreLayout(const std::string& source, std::shared_ptr<const StoreLayout> layout);
    // A statement text made from the catalogue and from source (what it was made for, held
    // with it: another handle's translation), kept under key while the catalogue stands as it
    // was and for that source alone; null when none is kept.
    const std::string* keptText(const std::string& key, const std::shared_ptr<const void>& source);
    void keepText(const std::string& key, std::shared_ptr<const void> source, std::string text);
    // Ensures a write is possible here: 3027 on a read-only database.
    void requireWritable() const;

    int transactionLevel = 0;
    int recordsAffected = 0;
    // Rollbacks so far: rows read before the last one may show changes it undid.
    int rollbacks = 0;
    // Ids of the open transaction levels, outermost first; each level's id is above any given
    // before it, so a level still open with an id up to that of the innermost level open when
    // a change was made was open around that change.
    std::vector<qint64> openLevels;
    qint64 lastLevelId = 0;
    // The id of the level each rollback closed, in order (rollbacks entries).
    std::vector<qint64> rolledBackLevels;

private:
    class Lookup;

    QString m_path;
    OpenOptions m_options;
    std::unique_ptr<LockFile> m_lock;
    std::unique_ptr<Connection> m_conn;
    std::pair<quint64, quint64> m_ownFile{};  // the file held as an own archive (holdOwnFile)
    std::unique_ptr<Catalog> m_catalog;
    std::unique_ptr<OutsideDatabases> m_outside;
    std::unique_ptr<Lookup> m_lookup;
    struct CachedTranslation {
        int schemaVersion;
        bool reusable;
        std::shared_ptr<const Prepared> prepared;
    };
    std::unordered_map<std::string, CachedTranslation> m_translations;
    // alias -> file (kInMemory for copied-in tables). A map: it is walked after every
    // statement, and a hash of a few names is walked through all its empty buckets.
    QMap<QString, QString> m_attached;
    QHash<QString, std::pair<quint64, quint64>> m_attachedIdentity;  // alias -> file's identity
    QSet<QString> m_attachedUnchecked;  // aliases attached while their own handle held the file
    QHash<QString, int> m_fileHolds;  // alias -> recordsets holding rows of it
    QHash<QString, int> m_attachedSchema;  // alias -> the file's schema version last seen
    QSet<QString> m_usedInTransaction;     // aliases the open transaction has reached
    QSet<QString> m_everAttached;          // aliases attached at some time since opening
    QHash<QString, QString> m_fileAliases;  // a file's canonical path -> the alias it keeps
    QMap<QString, QString> m_refused;  // alias -> why: refused, still attached while read
    void noteSchemaOf(const QString& alias);
    void makeRoom(const std::vector<sql::Attachment>& named);
    void holdRefused(const QString& alias, const Error& refusal);

    void detachFiles(bool all);
    struct KeptLayout {
        int catalogGeneration;
        std::shared_ptr<const StoreLayout> layout;
    };
    std::unordered_map<std::string, KeptLayout> m_layouts;
    struct KeptText {
        int catalogGeneration;
        std::shared_ptr<const void> source;
        std::string text;
    };
    std::unordered_map<std::string, KeptText> m_texts;
    struct KeptPaged {
        int schemaVersion;
        int catalogGeneration;
        std::shared_ptr<const std::optional<sql::PagedTranslation>> paged;
    };
    std::unordered_map<std::string, KeptPaged> m_pagedTranslations;

};

// The state an open handle shares; 3420 when the handle is closed or was never opened.
std::shared_ptr<DatabaseState> openStateOf(const Database& db);

}  // namespace ordivo::db::internal
