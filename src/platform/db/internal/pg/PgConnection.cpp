// A server archive: the session names itself and holds a shared advisory lock (exclusive for
// exclusive opening), the archive's schema, collation and date domain are made when missing.
#include "platform/db/internal/pg/PgConnection.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Interrupt.h"
#include "platform/db/internal/Catalog.h"
#include "platform/db/internal/pg/PgError.h"
#include "platform/db/internal/pg/PgGuardedConnect.h"
#include "platform/db/internal/pg/PgStatement.h"
#include "platform/db/internal/pg/functions/JetFunctionsScript.h"
#include "platform/db/internal/sql/JetTranslator.h"
#include "platform/db/internal/sql/PgNames.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <libpq-fe.h>
#include <poll.h>
#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace ordivo::db {

namespace {
std::function<QString(const QString&)>& passwordProvider() {
    static std::function<QString(const QString&)> provider;
    return provider;
}
}  // namespace

void setServerPasswordProvider(std::function<QString(const QString& location)> provider) {
    passwordProvider() = std::move(provider);
}

namespace {

// The connection keys of a location as libpq reads it, with the defaults it takes.
struct ServerKeys {
    std::string host, port, dbname, user;
};

std::optional<ServerKeys> serverKeys(const QString& location) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location.toUtf8().constData(), &error);
    if (error) PQfreemem(error);
    if (!options) return std::nullopt;
    ServerKeys k;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        const std::string key = o->keyword;
        const std::string value = o->val ? o->val : "";
        if (key == "host" || (key == "hostaddr" && k.host.empty())) k.host = value;
        else if (key == "port") k.port = value;
        else if (key == "dbname") k.dbname = value;
        else if (key == "user") k.user = value;
    }
    PQconninfoFree(options);
    if (k.port.empty()) k.port = "5432";
    if (k.user.empty()) k.user = internal::PgConnection::osUser().toStdString();
    if (k.dbname.empty()) k.dbname = k.user;
    return k;
}

}  // namespace

bool sameServer(const QString& a, const QString& b) {
    const auto ka = serverKeys(a), kb = serverKeys(b);
    return ka && kb && ka->host == kb->host && ka->port == kb->port &&
           ka->dbname == kb->dbname && ka->user == kb->user;
}

std::function<QString(const QString&)> passwordForStoredServer(
    std::function<QString()> storedFor, std::function<QString()> storedPassword) {
    return [storedFor = std::move(storedFor),
            storedPassword = std::move(storedPassword)](const QString& location) {
        return sameServer(location, storedFor()) ? storedPassword() : QString();
    };
}

QString shownLocation(const QString& location) {
    static const QRegularExpression inAuthority(QStringLiteral("(://[^/?@:]*):[^/?@]*@"));
    static const QRegularExpression inQuery(QStringLiteral("([?&]password=)[^&]*"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString shown = location;
    shown.replace(inAuthority, QStringLiteral("\\1:***@"));
    shown.replace(inQuery, QStringLiteral("\\1***"));
    return shown;
}

}  // namespace ordivo::db

namespace ordivo::db::internal {

namespace {

// The advisory lock standing for the archive's use: shared by every session, exclusive for
// exclusive opening. Advisory locks are per database, so one key serves every archive.
constexpr const char* kUseLock = "7305510213517111";
// Held by a writing transaction until it ends: writers of one archive follow one another, as
// they do on a file archive, so a number read and checked inside a transaction is still free
// when the transaction stores it.
constexpr const char* kWriteLock = "7305510213517112";

// What an archive needs before the layer's tables: its schema, the collation comparing text
// without regard to case, the date domain, and the schema version the catalogue is kept by.
const char* const kArchiveSql[] = {
    "CREATE SCHEMA IF NOT EXISTS main",
    "CREATE COLLATION IF NOT EXISTS main.ordivo_nocase (provider = icu, "
    "locale = 'und-u-ks-level2', deterministic = false)",
    "DO $$ BEGIN CREATE DOMAIN main.jet_date AS double precision; "
    "EXCEPTION WHEN duplicate_object THEN NULL; END $$",
    "CREATE TABLE IF NOT EXISTS main._ordivo_schema(version integer NOT NULL)",
    "INSERT INTO main._ordivo_schema(version) SELECT 1 "
    "WHERE NOT EXISTS (SELECT 1 FROM main._ordivo_schema)",
};

// The change is told to this session by a notice with the statement, to the others by a
// notification once it is committed: neither has to ask for the version before each statement.
constexpr const char* kSchemaChangedBody =
    " BEGIN UPDATE main._ordivo_schema SET version = version + 1; "
    "PERFORM pg_notify('ordivo_schema', ''); "
    "RAISE NOTICE USING MESSAGE = 'ordivo_schema_changed', ERRCODE = '01OR1'; "
    "RETURN NULL; END ";

constexpr std::string_view kSchemaChangedState = "01OR1";

// Bumped whenever a connection of this process changes the schema or commits such a change: the
// process's other connections to the archive (an upgrade step's, say) do not wait for the
// server's notification to know their version is stale.
std::atomic<quint64> g_localSchemaChanges{0};

bool ok(pg_result* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The layer's own texts as the server takes them: ?n marks become $n, and every quoted name
// is folded (and shortened) through pgIdentifier, as the translator writes names, so Jet's
// case-insensitive names meet whoever wrote them. Quoted text is left as it stands.
std::string serverText(const std::string& sql) {
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'') {
            const size_t end = sql.find('\'', i + 1);
            const size_t stop = end == std::string::npos ? sql.size() : end + 1;
            out.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '"') {
            std::string name;
            size_t j = i + 1;
            for (; j < sql.size(); ++j) {
                if (sql[j] != '"') name += sql[j];
                else if (j + 1 < sql.size() && sql[j + 1] == '"') name += sql[++j];
                else break;
            }
            out += quoteIdUtf8(pgIdentifier(QString::fromStdString(name)));
            i = j;
        } else if (c == '?' && i + 1 < sql.size() &&
                   std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            out += '$';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QString PgConnection::osUser() {
    if (const passwd* pw = getpwuid(getuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString PgConnection::applicationName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = osUser();
    return "Ordivo " + user;
}

PgConnection::PgConnection(const QString& location, bool create, bool readOnly, bool exclusive)
    : Connection(location, readOnly, "jet_rowid", '$') {
    m_noCase = "main.ordivo_nocase";
    m_returning = " RETURNING jet_rowid";
    m_isSame = "IS NOT DISTINCT FROM";
    m_exclusive = exclusive;
    connect(location);
    try {
        takeSessionLock(exclusive);
        if (!readOnly || create) prepareArchive();
        m_hasSchemaTable = !storedTableName("main", "_ordivo_schema").isEmpty();
        // A read-only session may meet an archive whose trigger does not tell of changes yet.
        m_toldOfChanges = m_hasSchemaTable &&
            ((!readOnly || create) ||
             scalar("SELECT position('pg_notify' in p.prosrc) > 0 FROM pg_catalog.pg_proc p "
                    "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
                    "WHERE n.nspname = 'main' AND p.proname = '_ordivo_schema_changed'")
                 .toBool());
    } catch (...) {
        clearCache();
        PQfinish(m_conn);
        m_conn = nullptr;
        throw;
    }
}

PgConnection::~PgConnection() {
    m_batch.endTransaction();  // rows of a transaction never committed
    if (m_conn) collectQuietly();
    m_batch.dropStatements();
    clearCache();
    // The server ends a session a moment after the client leaves: the session lock is given
    // back first, so that whoever asks next who is connected no longer counts this one.
    if (PQstatus(m_conn) == CONNECTION_OK) {
        if (PQtransactionStatus(m_conn) != PQTRANS_IDLE) PQclear(PQexec(m_conn, "ROLLBACK"));
        PQclear(PQexec(m_conn, "SELECT pg_advisory_unlock_all()"));
    }
    PQfinish(m_conn);
}

// Opens a connection to location; every failure throws, its message told apart for a first
// opening (a missing password too, so that the caller may ask for one) and a reconnection.
pg_conn* PgConnection::open(const QString& location, bool again) {
    const QByteArray uri = location.toUtf8();
    const QByteArray name = applicationName().toUtf8();
    const auto& provider = passwordProvider();
    const QByteArray password = provider ? provider(location).toUtf8() : QByteArray();
    const char* keys[] = {"dbname", "application_name", "client_encoding",
                          password.isEmpty() ? nullptr : "password", nullptr};
    const char* values[] = {uri.constData(), name.constData(), "UTF8", password.constData(),
                            nullptr};
    const GuardedConnect opened = connectGuarded(keys, values);
    if (opened.refusedClear)
        throw Error(err::ConnectionFailed,
                    QString("Connessione all'archivio '%1' rifiutata: il server chiede la "
                            "password in chiaro su una connessione non cifrata.")
                        .arg(shownLocation(location)));
    pg_conn* conn = opened.conn;
    if (PQstatus(conn) == CONNECTION_OK) return conn;
    const QString message = opened.timedOut ? QString("tempo scaduto")
                            : conn          ? QString::fromUtf8(PQerrorMessage(conn)).trimmed()
                                            : QString("memoria esaurita");
    // Told apart so that the caller may ask for one and try again.
    const bool passwordWanted = conn && PQconnectionNeedsPassword(conn) && password.isEmpty();
    PQfinish(conn);
    if (again)
        throw Error(err::ConnectionFailed,
                    QString("Connessione all'archivio '%1' persa e non ripristinata (%2).")
                        .arg(shownLocation(location), message));
    if (passwordWanted)
        throw Error(err::PasswordRequired,
                    QString("Il server dell'archivio '%1' chiede una password.")
                        .arg(shownLocation(location)));
    throw Error(err::ConnectionFailed,
                QString("Connessione all'archivio '%1' non riuscita (%2).")
                    .arg(shownLocation(location), message));
}

void PgConnection::connect(const QString& location) {
    m_conn = open(location, false);
    startSession();
}

void PgConnection::startSession() {
    // The server's notes ("already exists, skipping") are no concern of the user's; the one
    // telling of a schema change is this session's own.
    PQsetNoticeReceiver(m_conn, [](void* self, const pg_result* notice) {
        const char* state = PQresultErrorField(notice, PG_DIAG_SQLSTATE);
        if (state && state == kSchemaChangedState) {
            auto* connection = static_cast<PgConnection*>(self);
            connection->forgetSchemaVersion();
            connection->m_schemaChangedInTransaction = true;
            ++g_localSchemaChanges;
        }
    }, this);
    run("SET search_path = main, public; LISTEN ordivo_schema");
}

void PgConnection::ensureConnected() {
    if (m_inTransaction) return;
    if (PQstatus(m_conn) == CONNECTION_OK) {
        PQconsumeInput(m_conn);  // a server that went away has said so, or closed the socket
        if (PQstatus(m_conn) == CONNECTION_OK) return;
    }
    reconnect();
}

// The same keys, and the password as given now; what the old session held (the session lock, the schema version
// read) is taken again or read afresh. Statements, cached ones too (one may be running this),
// prepare their names again in the new session.
void PgConnection::reconnect() {
    m_origins.clear();
    forgetSchemaVersion();
    ++m_session;
    // A new connection through the same check as the first (PQreset would answer whatever the
    // server asks).
    PQfinish(m_conn);
    m_conn = nullptr;
    m_conn = open(path(), true);
    startSession();
    takeSessionLock(m_exclusive);
}

void PgConnection::takeSessionLock(bool exclusive) {
    const std::string take = exclusive ? "SELECT pg_try_advisory_lock(" : 
                                         "SELECT pg_try_advisory_lock_shared(";
    pg_result* result = PQexec(m_conn, (take + kUseLock + ")").c_str());
    const bool taken = ok(result) && PQntuples(result) == 1 && PQgetvalue(result, 0, 0)[0] == 't';
    PQclear(result);
    if (!taken)
        throw Error(err::FileInUse,
                    QString("Il file '%1' è già in uso da parte di un altro utente.")
                        .arg(shownLocation(path())));
}

void PgConnection::prepareArchive() {
    for (const char* sql : kArchiveSql) run(sql);
    // Replaced only when it differs: two sessions replacing it at the same moment make the
    // server refuse one of them ("tuple concurrently updated").
    const QString stored =
        scalar("SELECT p.prosrc FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON "
               "n.oid = p.pronamespace WHERE n.nspname = 'main' AND "
               "p.proname = '_ordivo_schema_changed'")
            .toString();
    if (stored != QLatin1String(kSchemaChangedBody))
        run(std::string("CREATE OR REPLACE FUNCTION main._ordivo_schema_changed() RETURNS "
                        "trigger LANGUAGE plpgsql AS $$") +
            kSchemaChangedBody + "$$");
    // The functions translated statements call, installed once per version of their script.
    const int installed = scalar(pg::jetFunctionsVersionQuery().toStdString()).toInt();
    pg::installJetFunctions(installed, [this](const QString& sql) { run(sql.toStdString()); });
    keepCountersCurrent();
    indexRowIdentities();
    keepRowRulesCurrent();
}

// Tables made before the row function checked the text rules keep those rules as CHECKs, the
// range CHECKs of Integer and Long columns, and kept-value triggers with a condition, all of
// which the server prepares afresh for each statement: the first time the archive is opened
// for writing, those tables get the current row functions and lose the CHECKs, together or
// not at all. Should that fail, the archive works as it was made and is tried again next time.
void PgConnection::keepRowRulesCurrent() {
    if (storedTableName("main", "_ordivo_fields").isEmpty()) return;  // no table made yet
    // Byte's range CHECK stays: no column type holds 0 to 255.
    static const char* const kFormer =
        "SELECT c.relname FROM pg_catalog.pg_constraint k JOIN pg_catalog.pg_class c ON "
        "c.oid = k.conrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
        "n.nspname = 'main' AND k.contype = 'c' AND (k.conname ~ ':(len|zl)$' OR "
        "(k.conname ~ ':range$' AND pg_catalog.pg_get_constraintdef(k.oid) NOT LIKE "
        "'%<= 255)%')) "
        "UNION SELECT c.relname FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON "
        "c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace JOIN "
        "pg_catalog.pg_proc p ON p.oid = t.tgfoid WHERE n.nspname = 'main' AND t.tgqual IS "
        "NOT NULL AND position('ordivo.n' in p.prosrc) = 0";
    QSet<QString> former;
    {
        const auto st = prepare(kFormer);
        while (st->step()) former.insert(st->column(0).toString());
    }
    if (former.isEmpty()) return;
    run("BEGIN");
    try {
        // two workstations opening the archive at once upgrade it one after the other
        run("SELECT pg_advisory_xact_lock(hashtext('ordivo.row_rules'))");
        Catalog catalog(*this);
        for (const QString& table : catalog.tableNames("main")) {
            if (!former.contains(pgIdentifier(table))) continue;
            const std::optional<TableDef> def = catalog.find("main", table);
            if (!def) continue;
            for (const QString& sql : m_ddl.keepTriggerSql(*def, "main"))
                run(serverText(sql.toStdString()));
            if (const QString drop = PgDdl::dropFormerChecksSql(*def, "main"); !drop.isEmpty())
                run(serverText(drop.toStdString()));
        }
        run("COMMIT");
    } catch (const Error&) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
    }
}

// Tables made before their row identity was indexed get the index once: every change of a
// recordset's row finds the row by it.
void PgConnection::indexRowIdentities() {
    QStringList tables;
    {
        const auto st = prepare(
            "SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
            "n.oid = c.relnamespace JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND "
            "a.attname = 'jet_rowid' WHERE n.nspname = 'main' AND c.relkind = 'r' AND "
            "c.relname NOT LIKE '\\_ordivo\\_%' AND NOT EXISTS (SELECT 1 FROM "
            "pg_catalog.pg_index i WHERE i.indrelid = c.oid AND i.indnatts = 1 AND "
            "i.indkey[0] = a.attnum)");
        while (st->step()) tables << st->column(0).toString();
    }
    for (const QString& table : tables) {
        try {
            run("CREATE UNIQUE INDEX ON main." + quoteIdUtf8(table) + " (jet_rowid)");
        } catch (const Error&) {
            // identities written twice by some other program: the table is walked as before
        }
    }
}

// An archive made before counters were written once per transaction gets their triggers, and
// its tables' number triggers the form that uses them (with the condition that spares rows
// numbered below the transaction's number), the first time it is opened for writing. A program
// of the earlier form keeps numbering right with either.
void PgConnection::keepCountersCurrent() {
    if (storedTableName("main", "_ordivo_counters").isEmpty()) return;  // made with them
    const bool kept =
        scalar("SELECT count(*) FROM pg_catalog.pg_trigger WHERE tgname = "
               "'_ordivo_counter_written' AND tgrelid = 'main._ordivo_counters'::regclass")
            .toInt() > 0;
    if (!kept)
        for (const QString& sql : PgDdl::counterTableSql("main")) run(serverText(sql.toStdString()));
    QSet<QString> current;
    {
        const auto st = prepare("SELECT p.proname FROM pg_catalog.pg_proc p JOIN "
                                "pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE "
                                "n.nspname = 'main' AND position('ordivo.n' in p.prosrc) > 0");
        while (st->step()) current.insert(st->column(0).toString());
    }
    // Number triggers made before they had their condition call their body for every row.
    QSet<QString> conditioned;
    {
        const auto st = prepare("SELECT t.tgname FROM pg_catalog.pg_trigger t JOIN "
                                "pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN "
                                "pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
                                "n.nspname = 'main' AND t.tgqual IS NOT NULL");
        while (st->step()) conditioned.insert(st->column(0).toString());
    }
    std::vector<std::pair<QString, QString>> counted;
    {
        const auto st = prepare("SELECT tbl, name FROM main._ordivo_fields WHERE "
                                "auto_increment <> 0");
        while (st->step()) counted.emplace_back(st->column(0).toString(), st->column(1).toString());
    }
    for (const auto& [table, field] : counted) {
        const QString name = pgIdentifier(table + "__" + field + "__number");
        if (current.contains(name) && conditioned.contains(name)) continue;
        if (storedTableName("main", table).isEmpty()) continue;
        TableDef def;
        def.name = table;
        Field f;
        f.name = field;
        f.autoIncrement = true;
        for (const QString& sql : m_ddl.counterTriggerSql(def, f, "main"))
            run(serverText(sql.toStdString()));
    }
}

void PgConnection::run(const std::string& sql) {
    collect();
    pg_result* result = PQexec(m_conn, sql.c_str());
    if (!ok(result)) throwPgError(m_conn, result, QString::fromStdString(sql));
    noteChanges(result);
    PQclear(result);
}

void PgConnection::awaitInput() {
    bool cancelled = false;
    while (PQisBusy(m_conn)) {
        pollfd socket{PQsocket(m_conn), POLLIN, 0};
        if (::poll(&socket, 1, 40) < 0 && errno != EINTR) return;
        if (!PQconsumeInput(m_conn)) return;  // PQgetResult tells what went wrong
        if (!cancelled && m_interrupt && m_interrupt->poll()) {
            cancelled = true;
            if (PGcancel* cancel = PQgetCancel(m_conn)) {
                char error[256];
                PQcancel(cancel, error, sizeof error);  // the statement then fails (57014)
                PQfreeCancel(cancel);
            }
        }
    }
}

pg_result* PgConnection::awaitResult(int sent) {
    if (!sent) return nullptr;  // PQerrorMessage tells why
    pg_result* kept = nullptr;
    for (;;) {
        awaitInput();
        pg_result* result = PQgetResult(m_conn);
        if (!result) break;
        if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
            PQclear(result);
            continue;
        }
        PQclear(kept);
        kept = result;
    }
    return kept;
}

pg_result* PgConnection::guarded(const std::function<pg_result*()>& send,
                                 const std::string& sql) {
    collectForStatement();
    beforeStatement(sql);
    if (m_interrupt) m_interrupt->check();
    ensureConnected();
    const bool own = PQtransactionStatus(m_conn) == PQTRANS_INTRANS && m_wholeScopes == 0;
    if (own) run("SAVEPOINT ordivo_statement");
    pg_result* result = send();
    if (!ok(result)) {
        forgetSchemaVersion();
        if (own) run("ROLLBACK TO SAVEPOINT ordivo_statement; "
                     "RELEASE SAVEPOINT ordivo_statement");
        throwPgError(m_conn, result, QString::fromStdString(sql));
    }
    if (own) run("RELEASE SAVEPOINT ordivo_statement");
    noteChanges(result);
    return result;
}

// As SQLite counts them: rows an INSERT, UPDATE or DELETE changed; a query changes none.
void PgConnection::noteChanges(pg_result* result) {
    const std::string_view status = PQcmdStatus(result);
    if (status.starts_with("INSERT") || status.starts_with("UPDATE") ||
        status.starts_with("DELETE"))
        m_changes = std::atoi(PQcmdTuples(result));
}

void PgConnection::exec(const std::string& sql) {
    const std::string text = serverText(sql);
    PQclear(guarded([&] { return awaitResult(PQsendQuery(m_conn, text.c_str())); }, text));
}

std::unique_ptr<Statement> PgConnection::prepare(const std::string& sql) {
    return std::make_unique<PgStatement>(*this, serverText(sql));
}

pg_result* PgConnection::prepareOnServer(const std::string& name, const std::string& sql) {
    PQclear(guarded([&] { return PQprepare(m_conn, name.c_str(), sql.c_str(), 0, nullptr); },
                    sql));
    pg_result* description = PQdescribePrepared(m_conn, name.c_str());
    if (!ok(description)) throwPgError(m_conn, description, QString::fromStdString(sql));
    return description;
}

void PgConnection::prepareNamed(const std::string& name, const std::string& sql) {
    PQclear(guarded([&] { return PQprepare(m_conn, name.c_str(), sql.c_str(), 0, nullptr); },
                    sql));
}

pg_result* PgConnection::execPrepared(const std::string& name,
                                      const std::vector<std::optional<QByteArray>>& values,
                                      const std::string& sql) {
    std::vector<const char*> params;
    params.reserve(values.size());
    for (const auto& v : values) params.push_back(v ? v->constData() : nullptr);
    if (m_piping) return sendPiped(name, params, sql);
    collectForStatement();
    if (PQtransactionStatus(m_conn) == PQTRANS_INTRANS && m_wholeScopes == 0)
        return pipelined(name, params, sql);
    return guarded([&] {
        const int count = int(params.size());
        return awaitResult(
            name.empty() ? PQsendQueryParams(m_conn, sql.c_str(), count, nullptr, params.data(),
                                             nullptr, nullptr, 0)
                         : PQsendQueryPrepared(m_conn, name.c_str(), count, params.data(),
                                               nullptr, nullptr, 0));
    }, sql);
}

namespace {

constexpr const char* kTake = "ordivo_take";
constexpr const char* kRelease = "ordivo_release";
constexpr const char* kTakeSql = "SAVEPOINT ordivo_statement";
constexpr const char* kReleaseSql = "RELEASE SAVEPOINT ordivo_statement";

}  // namespace

// Inside a transaction the statement's savepoint, the statement and the savepoint's release go
// to the server together: one round trip, as outside a transaction.
pg_result* PgConnection::pipelined(const std::string& name, const std::vector<const char*>& params,
                                   const std::string& sql) {
    beforeStatement(sql);
    if (m_interrupt) m_interrupt->check();
    openPiped(false);
    sendPiped(name, params, sql);
    closePiped();
    return readPiped();
}

// The savepoint's two statements are prepared once a session: parsing them again took a tenth
// of the server's time for a row written by itself. Runs sent earlier and not read yet stay in
// the pipeline ahead of this one.
void PgConnection::openPiped(bool rows) {
    Q_ASSERT(!m_piping);
    if (m_piped.empty()) {
        if (m_savepointSession != m_session + 1) {
            for (const auto& [statement, text] :
                 {std::pair{kTake, kTakeSql}, std::pair{kRelease, kReleaseSql}}) {
                pg_result* prepared = PQprepare(m_conn, statement, text, 0, nullptr);
                if (!ok(prepared)) throwPgError(m_conn, prepared, QString::fromLatin1(text));
                PQclear(prepared);
            }
            m_savepointSession = m_session + 1;
        }
        PQenterPipelineMode(m_conn);
    }
    Piped& run = m_piped.emplace_back();
    run.rows = rows;
    run.depth = int(m_savepoints.size());
    m_piping = true;
    PQsendQueryPrepared(m_conn, kTake, 0, nullptr, nullptr, nullptr, 0);
    run.statements.emplace_back(kTakeSql, QString());
}

pg_result* PgConnection::sendPiped(const std::string& name, const std::vector<const char*>& params,
                                   const std::string& sql) {
    Q_ASSERT(m_piping);
    if (name.empty())
        PQsendQueryParams(m_conn, sql.c_str(), int(params.size()), nullptr, params.data(),
                          nullptr, nullptr, 0);
    else
        PQsendQueryPrepared(m_conn, name.c_str(), int(params.size()), params.data(), nullptr,
                            nullptr, 0);
    m_piped.back().statements.emplace_back(sql, m_pipedChanges);
    return PQmakeEmptyPGresult(m_conn, PGRES_COMMAND_OK);
}

// The sync sends what is buffered: the server works on the run while the caller goes on.
void PgConnection::closePiped() {
    Q_ASSERT(m_piping);
    m_piping = false;
    PQsendQueryPrepared(m_conn, kRelease, 0, nullptr, nullptr, nullptr, 0);
    m_piped.back().statements.emplace_back(kReleaseSql, QString());
    PQpipelineSync(m_conn);
}

// After a failure the server skips the rest of its run and fails every later one (the
// transaction is aborted): the first failure is the one told, once the savepoint of its run
// has undone it. A batch's rows are then lost for the level they were sent in.
pg_result* PgConnection::readPiped() {
    Q_ASSERT(!m_piping);
    const std::deque<Piped> piped = std::move(m_piped);
    m_piped.clear();
    pg_result* last = nullptr;
    pg_result* failure = nullptr;
    const Piped* failed = nullptr;
    size_t failedAt = 0;
    for (const Piped& run : piped) {
        for (size_t i = 0; i < run.statements.size(); ++i) {
            awaitInput();
            pg_result* r = PQgetResult(m_conn);
            while (pg_result* more = PQgetResult(m_conn)) PQclear(more);  // up to the query's end
            if (!failed && !ok(r)) {  // none when the connection is gone
                failure = r;
                failed = &run;
                failedAt = i;
            } else if (&run == &piped.back() && i + 2 == run.statements.size()) {
                last = r;
            } else {
                PQclear(r);
            }
        }
        while (pg_result* sync = PQgetResult(m_conn)) {  // the sync's own result
            const bool end = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
            PQclear(sync);
            if (end) break;
        }
    }
    PQexitPipelineMode(m_conn);
    if (!failed) {
        forgetStaleNames();
        if (last) noteChanges(last);
        return last;
    }
    PQclear(last);
    forgetSchemaVersion();
    if (failedAt > 0) run("ROLLBACK TO SAVEPOINT ordivo_statement; " + std::string(kReleaseSql));
    forgetStaleNames();
    const auto& [sql, changesOf] = failed->statements[failedAt];
    const bool rows = failed->rows;
    const int depth = failed->depth;
    try {
        throwPgError(m_conn, failure, QString::fromStdString(sql));
    } catch (const Error& e) {
        const Error told = changesOf.isEmpty() ? e : PgRowBatch::refusalOf(e, changesOf);
        if (rows) {
            m_batch.forgetNumbers();
            if (m_lostDepth < 0) {
                m_lostDepth = depth;
                m_lostNumber = told.number();
                m_lostMessage = QString::fromUtf8(told.what());
                m_lostTold = false;
            }
        }
        throw told;
    }
}

namespace {

bool readsOnly(const std::string& sql) {
    const size_t i = sql.find_first_not_of(" \t\r\n(");
    return i != std::string::npos && sql.size() - i > 6 &&
           strncasecmp(sql.c_str() + i, "SELECT", 6) == 0 &&
           !std::isalnum(static_cast<unsigned char>(sql[i + 6])) && sql[i + 6] != '_';
}

}  // namespace

void PgConnection::beforeStatement(const std::string& sql) {
    if (m_batch.busy()) return;
    if (!m_batch.empty()) sendBatch();
    if (!readsOnly(sql)) m_batch.forgetNumbers();
}

void PgConnection::sendBatch() {
    try {
        m_batch.send();
    } catch (...) {
        loseLevel(std::current_exception());
        throw;
    }
}

void PgConnection::loseLevel(const std::exception_ptr& failure) {
    if (m_lostDepth >= 0) return;
    m_lostDepth = int(m_savepoints.size());
    try {
        std::rethrow_exception(failure);
    } catch (const Error& e) {
        m_lostNumber = e.number();
        m_lostMessage = QString::fromUtf8(e.what());
    } catch (...) {
        m_lostNumber = err::InvalidOperation;
        m_lostMessage = "Le righe nuove non sono state scritte.";
    }
}

std::optional<qint64> PgConnection::queueInsert(
    const TableDef& def, const std::vector<std::pair<int, QVariant>>& changes,
    std::vector<QVariant>* stored) {
    if (m_batch.busy()) return std::nullopt;
    return m_batch.add(def, changes, stored);
}

bool PgConnection::queueUpdate(const TableDef& def, qint64 rowid,
                               const std::vector<std::pair<int, QVariant>>& keys,
                               const std::vector<std::pair<int, QVariant>>& changes) {
    if (m_batch.busy()) return false;
    return m_batch.update(def, rowid, keys, changes);
}

// The archive's collation compares at the second level: letters without regard to case, their
// accents apart. This side folds the texts whose comparison it knows to the character: printable
// ASCII, and the Latin letters with an accent that are a letter and its mark (never ß, æ, ø,
// which compare as other letters or pairs of them, nor marks, ligatures and other symbols).
std::optional<QString> PgConnection::keyText(const QString& text) const {
    QString folded = text;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u <= 0x7e) {
            if (u >= 'A' && u <= 'Z') c = QChar(u + 32);
            continue;
        }
        const char16_t lower = u >= 0xc0 && u <= 0xde ? u + 0x20 : u;
        const bool accented = (lower >= 0xe0 && lower <= 0xe5) || (lower >= 0xe7 && lower <= 0xef) ||
                              (lower >= 0xf1 && lower <= 0xf6) || (lower >= 0xf9 && lower <= 0xfd) ||
                              lower == 0xff;
        if (!accented) return std::nullopt;
        c = QChar(lower);
    }
    return folded;
}

void PgConnection::refuseLostLevel(int depth, const std::string& savepoint) {
    if (m_lostDepth < 0 || m_lostDepth < depth) return;
    const Error lost(m_lostNumber, m_lostMessage);
    m_lostDepth = -1;
    if (savepoint.empty()) rollbackAll();
    else rollbackTo(savepoint);
    throw lost;
}

void PgConnection::collect() {
    if (m_piped.empty()) return;
    try {
        PQclear(readPiped());
    } catch (...) {
        m_lostTold = true;  // the caller meets it now
        throw;
    }
}

// The batch's own statements meet an earlier batch's failure quietly: its caller is told at
// its next statement, or when the level ends, once.
void PgConnection::collectForStatement() {
    if (m_batch.busy()) {
        collectQuietly();
        return;
    }
    collect();
    if (m_lostDepth >= 0 && !m_lostTold) {
        m_lostTold = true;
        throw Error(m_lostNumber, m_lostMessage);
    }
}

void PgConnection::collectQuietly() {
    try {
        if (!m_piped.empty()) PQclear(readPiped());
    } catch (const std::exception&) {
        // Kept against its level (see readPiped), which reports it when it ends.
    }
}

void PgConnection::forgetStaleNames() {
    if (m_staleNames.empty()) return;
    std::string forget;
    for (const std::string& name : m_staleNames) forget += "DEALLOCATE " + name + "; ";
    m_staleNames.clear();
    PQclear(PQexec(m_conn, forget.c_str()));  // a name left over costs nothing but a name
}

void PgConnection::deallocate(const std::string& name, quint64 session) {
    if (!m_conn || session != m_session) return;
    // While runs are in the pipeline a statement may be let go by the one being sent.
    if (!m_piped.empty()) {
        m_staleNames.push_back(name);
        return;
    }
    // A statement left over after a failed transaction costs nothing but a name.
    PQclear(PQexec(m_conn, ("DEALLOCATE " + name).c_str()));
}

std::pair<QString, QString> PgConnection::origin(unsigned tableOid, int column) {
    if (tableOid == 0 || column <= 0) return {};
    const quint64 key = (quint64(tableOid) << 16) | quint64(column);
    if (auto it = m_origins.constFind(key); it != m_origins.constEnd()) return *it;
    Statement& st = cached("SELECT c.relname, a.attname FROM pg_catalog.pg_class c "
                           "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
                           "WHERE c.oid = $1 AND a.attnum = $2");
    st.bindAll({qint64(tableOid), column});
    std::pair<QString, QString> found;
    if (st.step()) found = {st.column(0).toString(), st.column(1).toString()};
    st.reset();
    m_origins.insert(key, found);
    return found;
}

int PgConnection::schemaVersion() {
    if (m_heldVersion >= 0) return m_heldVersion;
    if (!m_hasSchemaTable) return 0;
    ensureConnected();
    if (m_toldOfChanges) {
        // The server holds notifications back while a transaction is open: what came before
        // it was read with the BEGIN's answer, so a batch asking for every row makes no call.
        if (!m_inTransaction) PQconsumeInput(m_conn);  // takes in what has come, without waiting
        while (PGnotify* notification = PQnotifies(m_conn)) {
            forgetSchemaVersion();
            PQfreemem(notification);
        }
        if (m_knownVersion >= 0 && m_knownLocalChanges == g_localSchemaChanges)
            return m_knownVersion;
    }
    const quint64 localChanges = g_localSchemaChanges;
    const int version = scalar("SELECT version FROM main._ordivo_schema").toInt();
    if (m_toldOfChanges) {
        m_knownVersion = version;
        m_knownLocalChanges = localChanges;
    }
    return version;
}

void PgConnection::forgetSchemaVersion() { m_knownVersion = -1; }

int PgConnection::holdSchemaRead() {
    if (m_heldVersion >= 0) return m_heldVersion;
    m_heldVersion = schemaVersion();
    return m_heldVersion;
}

void PgConnection::releaseSchemaRead() { m_heldVersion = -1; }

void PgConnection::analyze() { exec("ANALYZE"); }

QString PgConnection::storedTableName(const QString& schema, const QString& name) {
    return scalar("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                  "ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relname = $2 "
                  "AND c.relkind IN ('r', 'v', 'p') LIMIT 1",
                  {pgIdentifier(schema), pgIdentifier(name)}).toString();
}

QStringList PgConnection::storedTableAndViewNames(const QString& schema) {
    QStringList names;
    Statement& st = cached("SELECT c.relname FROM pg_catalog.pg_class c JOIN "
                           "pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = $1 AND c.relkind IN ('r', 'v', 'p')");
    st.bind(1, pgIdentifier(schema));  // as storedTableName names it
    while (st.step()) names << st.column(0).toString();
    st.reset();
    return names;
}

// A table's identity grows with each table made.
QStringList PgConnection::tableNamesBy(const QString& schema, TableOrder order) {
    const char* key = order == TableOrder::Name ? "c.relname" : "c.oid";
    QStringList names;
    Statement& st = cached(std::string("SELECT c.relname FROM pg_catalog.pg_class c JOIN "
                                       "pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                       "WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') "
                                       "ORDER BY ") + key);
    st.bind(1, pgIdentifier(schema));  // as storedTableName names it
    while (st.step()) names << st.column(0).toString();
    st.reset();
    return names;
}

std::vector<StoredColumn> PgConnection::storedColumns(const QString& schema,
                                                      const QString& table) {
    std::vector<StoredColumn> columns;
    Statement& st = cached(
        "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull "
        "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = $1 AND "
        "c.relname = $2 AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'jet_rowid' "
        "ORDER BY a.attnum");
    st.bindAll({pgIdentifier(schema), pgIdentifier(table)});
    while (st.step())
        columns.push_back({st.column(0).toString(), st.column(1).toString(),
                           st.columnInt64(2) != 0});
    st.reset();
    return columns;
}

QStringList PgConnection::queryPlan(const std::string& sql, const QVariantList& parameters) {
    const auto st = prepare("EXPLAIN " + sql);
    st->bindAll(parameters);
    QStringList steps;
    while (st->step()) steps << st->column(0).toString().trimmed();
    return steps;
}

void PgConnection::attach(const QString&, const QString& file) {
    throw Error(err::OperationNotSupported,
                QString("Un archivio sul server non può unire il file '%1'.").arg(file));
}

void PgConnection::detach(const QString&) {}

// The server journals no statement: a run of one-row writes needs nothing of its own.
void PgConnection::beginTransaction(bool) {
    ensureConnected();
    m_batch.endTransaction();
    m_savepoints.clear();
    m_lostDepth = -1;
    if (readOnly()) run("BEGIN READ ONLY");
    else run(std::string("BEGIN; SELECT pg_advisory_xact_lock(") + kWriteLock + ")");
    m_inTransaction = true;
}

// A batch that fails here, or failed earlier in the transaction, takes the whole transaction
// with it: commit reports the failure with nothing written.
void PgConnection::commit() {
    collectQuietly();
    if (!m_batch.empty()) {
        try {
            sendBatch();
        } catch (...) {
            // Reported below, with the transaction undone.
        }
    }
    refuseLostLevel(0, {});
    m_batch.endTransaction();
    m_savepoints.clear();
    m_inTransaction = false;
    try {
        run("COMMIT");
    } catch (...) {
        forgetSchemaVersion();  // what the transaction changed is gone
        throw;
    }
    if (m_schemaChangedInTransaction) ++g_localSchemaChanges;  // now the others can read it
    m_schemaChangedInTransaction = false;
}

void PgConnection::rollbackAll() {
    if (PQstatus(m_conn) == CONNECTION_OK) collectQuietly();
    m_batch.endTransaction();  // rows kept were never sent: nothing to undo on the server
    m_savepoints.clear();
    m_lostDepth = -1;
    m_inTransaction = false;
    forgetSchemaVersion();
    m_schemaChangedInTransaction = false;
    if (PQstatus(m_conn) != CONNECTION_OK) return;  // the server dropped it with the session
    run("ROLLBACK");
}

// Without fail-on-error a row that breaks a unique index is passed over.
std::string PgConnection::lenientForm(const sql::Translation& t) const {
    if (t.kind != sql::StatementKind::Insert) return t.sql;
    return t.sql + " ON CONFLICT DO NOTHING";
}

// SQLite opens a transaction for a savepoint taken outside one; so does this connection.
void PgConnection::savepoint(const std::string& name) {
    if (!m_inTransaction) {
        ensureConnected();
        run("BEGIN");
        m_autoBegun = name;
        m_inTransaction = true;
    }
    // The rows kept belong to the level around: they go before it is split.
    if (!m_batch.empty()) sendBatch();
    run("SAVEPOINT " + name);
    m_savepoints.push_back(name);
}

namespace {

// The depth of savepoint name (1 for the outermost), the innermost of that name first; 0 when
// it is not open.
int depthOf(const std::vector<std::string>& savepoints, const std::string& name) {
    for (size_t i = savepoints.size(); i-- > 0;)
        if (savepoints[i] == name) return int(i) + 1;
    return 0;
}

}  // namespace

// A batch that fails here, or failed earlier inside the level, undoes the level and reports it.
void PgConnection::release(const std::string& name) {
    collectQuietly();
    if (!m_batch.empty()) {
        try {
            sendBatch();
        } catch (...) {
            // Reported below, with the level undone.
        }
    }
    const int depth = depthOf(m_savepoints, name);
    if (depth > 0) refuseLostLevel(depth, name);
    run("RELEASE SAVEPOINT " + name);
    if (depth > 0) m_savepoints.resize(size_t(depth - 1));
    if (m_autoBegun == name) {
        m_autoBegun.clear();
        commit();
    }
}

void PgConnection::rollbackTo(const std::string& name) {
    collectQuietly();
    // Rows kept came after the innermost savepoint, so inside the level undone.
    m_batch.discard();
    if (const int depth = depthOf(m_savepoints, name); depth > 0) {
        m_savepoints.resize(size_t(depth - 1));
        if (m_lostDepth >= depth) m_lostDepth = -1;
    }
    forgetSchemaVersion();
    run("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
    if (m_autoBegun == name) {
        m_autoBegun.clear();
        commit();
    }
}

QStringList PgConnection::otherSessions() {
    QStringList names;
    // Sessions holding the archive's use lock: unlike the list of backends, it is up to date
    // as soon as another connection has closed.
    const std::string key = std::string("(") + kUseLock + "::bigint)";
    Statement& st = cached(
        "SELECT a.application_name FROM pg_catalog.pg_locks l JOIN pg_catalog.pg_stat_activity "
        "a ON a.pid = l.pid WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 AND "
        "l.database = (SELECT oid FROM pg_catalog.pg_database WHERE datname = "
        "current_database()) AND l.classid = (" + key + " >> 32)::oid AND l.objid = (" + key +
        " & 4294967295)::oid AND l.pid <> pg_backend_pid() ORDER BY l.pid");
    while (st.step()) names << st.column(0).toString();
    st.reset();
    return names;
}

}  // namespace ordivo::db::internal
