// A bare libpq connection for the function tests.
#include "PgSession.h"

#include "platform/db/internal/pg/functions/JetFunctionsScript.h"
#include "support/PgServer.h"

#include <QCryptographicHash>

#include <libpq-fe.h>

#include <stdexcept>

namespace ordivo::db::test {

namespace {

// Owns one PGresult and clears it when the scope ends, on a return as on a throw. Each use is a
// local that is not copied, since two copies would clear the same result twice.
struct Result {
    explicit Result(PGresult* r) : r(r) {}
    ~Result() { PQclear(r); }
    PGresult* r;
};

// libpq returns a null pointer for a field the error does not have, which becomes an empty string
// here. The text belongs to the result, so it is copied before Result clears it.
QString field(PGresult* r, int code)
{
    const char* v = PQresultErrorField(r, code);
    return v ? QString::fromUtf8(v) : QString();
}

}  // namespace

PgSession::PgSession(const QString& location)
    : m_conn(PQconnectdb(location.toUtf8().constData()))
{
    // PQconnectdb returns a connection object even when connecting fails. The destructor does not
    // run for a constructor that throws, so PQfinish is called here, after the message has been
    // copied out of the connection that owns it.
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(m_conn);
        PQfinish(m_conn);
        throw std::runtime_error("cannot connect: " + message);
    }
    // Stops the server from sending notices, which libpq would otherwise print to stderr among the
    // test output.
    run(QStringLiteral("SET client_min_messages = warning"));
}

PgSession::~PgSession() { PQfinish(m_conn); }

void PgSession::run(const QString& sql)
{
    // PQexec sends the whole text at once. Several statements run as a single transaction unless
    // the text holds transaction commands of its own, so a script that fails midway leaves nothing
    // behind. The status is that of the last statement run, and rows are accepted too because
    // callers also pass a SELECT.
    const Result r(PQexec(m_conn, sql.toUtf8().constData()));
    const auto status = PQresultStatus(r.r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(r.r));
}

QString PgSession::scalar(const QString& sql)
{
    const Result r(PQexec(m_conn, sql.toUtf8().constData()));
    // An empty result has a good status and no error text, so the row count is tested as well;
    // reading row 0 without it would be out of range. A Null value comes back as an empty string,
    // which callers cannot tell from empty text.
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK || PQntuples(r.r) < 1)
        throw std::runtime_error(std::string("no value: ") + PQresultErrorMessage(r.r));
    return QString::fromUtf8(PQgetvalue(r.r, 0, 0));
}

PgAnswer PgSession::evaluate(const QString& expression)
{
    // The inner SELECT names the expression r, so its text and its type are taken from the same
    // value without writing the expression twice. The expression must yield one column, and one
    // row if it is a subquery.
    const QString sql =
        QStringLiteral("SELECT r::text, pg_typeof(r)::text FROM (SELECT %1 AS r) AS s")
            .arg(expression);
    const Result r(PQexec(m_conn, sql.toUtf8().constData()));
    PgAnswer answer;
    // An SQL error is an expected answer here, not an exception: value stays empty and the two
    // error fields are filled in.
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK) {
        answer.sqlState = field(r.r, PG_DIAG_SQLSTATE);
        answer.message = field(r.r, PG_DIAG_MESSAGE_PRIMARY);
        return answer;
    }
    PgValue v;
    // PQgetvalue gives an empty string for Null, so only this flag separates Null from empty text.
    // The type is known even for a Null.
    v.null = PQgetisnull(r.r, 0, 0);
    v.text = QString::fromUtf8(PQgetvalue(r.r, 0, 0));
    v.type = QString::fromUtf8(PQgetvalue(r.r, 0, 1));
    answer.value = v;
    return answer;
}

QString installedFunctionsDatabase()
{
    using ordivo::test::PgServer;
    const QString script = internal::pg::jetFunctionsScript();
    // named after the script, so a changed script gets a database of its own
    const QString name = QStringLiteral("jet_functions_")
                         + QString::fromLatin1(
                             QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1)
                                 .toHex()
                                 .left(16));
    const QString location = PgServer::shared().location(name);
    // Advisory locks count within one database, so every process takes this one through the same
    // "postgres" database. The lock belongs to the session: if a later step throws, closing this
    // connection releases it.
    PgSession maintenance(PgServer::shared().location(QStringLiteral("postgres")));
    maintenance.run(QStringLiteral("SELECT pg_advisory_lock(hashtext('ordivo.jet_functions_test'))"));
    const QString exists = maintenance.scalar(
        QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(name));
    // PostgreSQL has no IF NOT EXISTS for databases, hence the count made under the lock. CREATE
    // DATABASE cannot run inside a transaction block, so it is sent as a statement on its own.
    if (exists == QLatin1String("0"))
        maintenance.run(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
    {
        // The version is checked even when the database was already there, so one that was created
        // but never filled gets its functions now. The inner scope closes this connection before
        // the lock is released.
        PgSession database(location);
        const int stored = database.scalar(internal::pg::jetFunctionsVersionQuery()).toInt();
        internal::pg::installJetFunctions(stored, [&](const QString& sql) { database.run(sql); });
    }
    maintenance.run(QStringLiteral("SELECT pg_advisory_unlock(hashtext('ordivo.jet_functions_test'))"));
    return location;
}

}  // namespace ordivo::db::test
