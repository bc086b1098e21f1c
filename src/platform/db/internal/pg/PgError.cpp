// The server reports an SQLSTATE with the constraint, column and table it concerns; the numbers
// follow what the SQLite side gives for the same case.
#include "platform/db/internal/pg/PgError.h"

#include "platform/db/Error.h"
#include "platform/db/internal/EngineError.h"

#include <libpq-fe.h>

namespace ordivo::db::internal {

namespace {

// A null result, or a field the server did not send, gives an empty string, so the caller can
// compare codes without testing for null first.
QString field(pg_result* result, int code) {
    const char* value = result ? PQresultErrorField(result, code) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

}  // namespace

void throwPgError(pg_conn* connection, pg_result* result, const QString& context) {
    const QString state = field(result, PG_DIAG_SQLSTATE);
    QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    // With no result, or one without a primary message, the connection's own error text is the
    // only account of the failure.
    if (message.isEmpty() && connection) message = QString::fromUtf8(PQerrorMessage(connection));
    const QString constraint = field(result, PG_DIAG_CONSTRAINT_NAME);
    const QString column = field(result, PG_DIAG_COLUMN_NAME);
    // The fields were copied into QStrings above because their pointers die with the result; it is
    // freed here since every path below throws.
    PQclear(result);
    if (state == "57014") throw Error(err::Cancelled, "Operazione annullata dall'utente.");
    if (state == "23505") throwDuplicateKey(constraint);
    if (state == "23502") throwFieldRequired(column);
    if (state == "23514") throwRuleBroken(constraint);
    // Told by the message's prefix, not by SQLSTATE. The server's own text for a missing table has
    // a space and a quote after "relation", so it does not match.
    if (message.startsWith("relation:")) throwRelationRefused(message);
    // The name is what stands between the first two double quotes: relation "orders" does not
    // exist gives orders.
    if (state == "42P01") throwNoSuchTable(message.section('"', 1, 1));
    // Serialization failure, deadlock and lock not available all count as a lock conflict.
    if (state == "40001" || state == "40P01" || state == "55P03") throwLocked();
    if (state == "42703")
        throw Error(err::TooFewParameters,
                    QString("Parametri insufficienti. Previsto 1 (%1).").arg(message));
    if (state == "42P07") throw Error(err::TableExists, QString("La tabella esiste già: %1")
                                                             .arg(message));
    if (state == "42601")
        throw Error(err::SyntaxError,
                    QString("Errore di sintassi: %1 in '%2'").arg(message, context));
    if (state == "22003")
        throw Error(err::NumericOverflow, QString("Overflow del campo numerico (%1).")
                                              .arg(message));
    if (state == "25006")
        throw Error(err::ReadOnlyDatabase,
                    "Impossibile aggiornare. Il database o l'oggetto è di sola lettura.");
    // A dropped connection may leave no SQLSTATE, so its status is asked too; coming late, this
    // test lets the specific codes above win.
    if (state.startsWith("08") || (connection && PQstatus(connection) != CONNECTION_OK))
        throw Error(err::ConnectionFailed,
                    QString("Connessione all'archivio non riuscita (%1).").arg(message));
    throw Error(err::InvalidStatement, QString("%1 in '%2'").arg(message, context));
}

}  // namespace ordivo::db::internal
