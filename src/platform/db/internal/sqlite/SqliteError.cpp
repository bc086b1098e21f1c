// SQLite reports constraint names and object names in its messages; the legacy numbers follow.
#include "platform/db/internal/sqlite/SqliteError.h"

#include "platform/db/Error.h"
#include "platform/db/internal/EngineError.h"

#include <sqlite3.h>

namespace ordivo::db::internal {

namespace {

[[noreturn]] void throwConstraint(const QString& message) {
    // Keeps what follows the first ": ", so "UNIQUE constraint failed: Orders.Id" gives
    // "Orders.Id"; a message without that separator gives an empty detail.
    const QString detail = message.section(": ", 1);
    if (message.startsWith("UNIQUE") || message.startsWith("PRIMARY KEY"))
        throwDuplicateKey(detail);
    if (message.startsWith("NOT NULL")) throwFieldRequired(detail);
    if (message.startsWith("CHECK")) throwRuleBroken(detail);
    // Raised by the relation triggers in SqliteDdl.cpp as "relation:<name>:<rule>", with rule
    // "required" or "exist". RAISE(ABORT) fails with a constraint code, so it arrives here; the
    // whole message is passed on because the relation and the rule are both in it.
    if (message.startsWith("relation:")) throwRelationRefused(message);
    throw Error(err::InvalidOperation, message);
}

[[noreturn]] void throwByMessage(const QString& message, const QString& context) {
    if (message.startsWith("no such table: ")) {
        // 15 is the length of the prefix. A schema is cut off next: "main.Orders" becomes
        // "Orders".
        QString name = message.mid(15);
        if (name.contains('.')) name = name.section('.', 1);
        throwNoSuchTable(name);
    }
    // A name SQLite can't resolve is reported as a parameter left without a value.
    if (message.startsWith("no such column: "))
        throw Error(err::TooFewParameters,
                    QString("Parametri insufficienti. Previsto 1 (%1).").arg(message.mid(16)));
    if (message.contains("already exists")) {
        if (message.startsWith("index"))
            throw Error(err::IndexExists, QString("L'indice esiste già: %1").arg(message));
        throw Error(err::TableExists, QString("La tabella esiste già: %1").arg(message));
    }
    if (message.contains("syntax error") || message.contains("incomplete input"))
        throw Error(err::SyntaxError,
                    QString("Errore di sintassi: %1 in '%2'").arg(message, context));
    throw Error(err::InvalidStatement, QString("%1 in '%2'").arg(message, context));
}

}  // namespace

void throwSqliteError(sqlite3* db, int rc, const QString& context) {
    // Read before any other call on db, which could replace the message.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, becomes 19,
    // SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: throwConstraint(message);
    case SQLITE_INTERRUPT: throw Error(err::Cancelled, "Operazione annullata dall'utente.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throwLocked();
    case SQLITE_READONLY:
        throw Error(err::ReadOnlyDatabase,
                    "Impossibile aggiornare. Il database o l'oggetto è di sola lettura.");
    case SQLITE_CANTOPEN:
        throw Error(err::CantOpenFile, QString("Impossibile aprire il file '%1'.").arg(context));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw Error(err::UnrecognizedFormat,
                    QString("Formato di database non riconosciuto '%1'.").arg(context));
    // The generic code covers many failures, so only the message text tells them apart.
    case SQLITE_ERROR: throwByMessage(message, context);
    default: throw Error(err::InvalidStatement, QString("%1 (%2)").arg(message, context));
    }
}

}  // namespace ordivo::db::internal
