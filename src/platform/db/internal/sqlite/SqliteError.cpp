// SQLite reports constraint names and object names in its messages; the legacy numbers follow.
#include "platform/db/internal/sqlite/SqliteError.h"

#include "platform/db/Error.h"

#include <sqlite3.h>

namespace ordivo::db::internal {

namespace {

// A CHECK constraint is named "<field>:<rule>" by the table builder.
[[noreturn]] void throwCheck(const QString& detail) {
    const QString field = detail.section(':', 0, 0);
    const QString rule = detail.section(':', 1);
    if (rule == "len")
        throw Error(err::FieldTooSmall,
                    QString("Il campo '%1' è troppo piccolo per accettare la quantità di dati "
                            "che si è tentato di aggiungere.").arg(field));
    if (rule == "zl")
        throw Error(err::ZeroLengthNotAllowed,
                    QString("Il campo '%1' non può essere una stringa di lunghezza zero.")
                        .arg(field));
    if (rule == "range")
        throw Error(err::NumericOverflow,
                    QString("Overflow del campo numerico '%1'.").arg(field));
    throw Error(err::InvalidOperation, QString("Vincolo non rispettato: %1").arg(detail));
}

[[noreturn]] void throwConstraint(const QString& message) {
    const QString detail = message.section(": ", 1);
    if (message.startsWith("UNIQUE") || message.startsWith("PRIMARY KEY"))
        throw Error(err::DuplicateKey,
                    "Le modifiche apportate alla tabella non sono state eseguite perché "
                    "creerebbero valori duplicati nell'indice, nella chiave primaria o nella "
                    "relazione (" + detail + ").");
    if (message.startsWith("NOT NULL"))
        throw Error(err::FieldRequired,
                    QString("Il campo '%1' non può contenere un valore Null perché la proprietà "
                            "Required è impostata a True.").arg(detail));
    if (message.startsWith("CHECK")) throwCheck(detail);
    // Relation triggers name their rule: a dependant needs its row, or a row has dependants.
    if (message.startsWith("relation:") && message.endsWith(":exist"))
        throw Error(err::RelatedRecordsExist,
                    "Impossibile eliminare o modificare il record perché la tabella include "
                    "record correlati.");
    if (message.startsWith("relation:"))
        throw Error(err::RelatedRecordRequired,
                    "Impossibile aggiungere o modificare il record: è necessario un record "
                    "correlato.");
    throw Error(err::InvalidOperation, message);
}

[[noreturn]] void throwByMessage(const QString& message, const QString& context) {
    if (message.startsWith("no such table: ")) {
        QString name = message.mid(15);
        if (name.contains('.')) name = name.section('.', 1);
        throw Error(err::NoSuchTable,
                    QString("Impossibile trovare la tabella o la query di input '%1'.").arg(name));
    }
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
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: throwConstraint(message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(err::RecordLocked,
                    "Impossibile aggiornare. Attualmente bloccato da un altro utente.");
    case SQLITE_READONLY:
        throw Error(err::ReadOnlyDatabase,
                    "Impossibile aggiornare. Il database o l'oggetto è di sola lettura.");
    case SQLITE_CANTOPEN:
        throw Error(err::CantOpenFile, QString("Impossibile aprire il file '%1'.").arg(context));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw Error(err::UnrecognizedFormat,
                    QString("Formato di database non riconosciuto '%1'.").arg(context));
    case SQLITE_ERROR: throwByMessage(message, context);
    default: throw Error(err::InvalidStatement, QString("%1 (%2)").arg(message, context));
    }
}

}  // namespace ordivo::db::internal
