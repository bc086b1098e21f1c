// Messages and numbers as the legacy engine gave them.
#include "platform/db/internal/EngineError.h"

#include "platform/db/Error.h"

namespace ordivo::db::internal {

void throwDuplicateKey(const QString& detail) {
    throw Error(err::DuplicateKey,
                "Le modifiche apportate alla tabella non sono state eseguite perché "
                "creerebbero valori duplicati nell'indice, nella chiave primaria o nella "
                "relazione (" + detail + ").");
}

void throwFieldRequired(const QString& field) {
    throw Error(err::FieldRequired,
                QString("Il campo '%1' non può contenere un valore Null perché la proprietà "
                        "Required è impostata a True.").arg(field));
}

// Takes apart the name columnSql gave the constraint: "Code:len" yields field Code and rule len. A
// rule added there needs its own branch here, or callers get InvalidOperation instead of a number
// they can test for.
void throwRuleBroken(const QString& detail) {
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
    // Byte columns always carry this rule, Integer and Long only where columnSql ran without
    // sizedIntegers. An engine with sized types refuses those two without naming a constraint, so
    // that refusal does not take this path.
    if (rule == "range")
        throw Error(err::NumericOverflow,
                    QString("Overflow del campo numerico '%1'.").arg(field));
    // Names with no known rule end here and are shown whole, since the part before the colon need
    // not be a field.
    throw Error(err::InvalidOperation, QString("Vincolo non rispettato: %1").arg(detail));
}

// Relation triggers name their rule: a dependant needs its row, or a row has dependants.
void throwRelationRefused(const QString& message) {
    // Only the ending is tested, so the relation's name in the middle does not matter.
    if (message.endsWith(":exist"))
        throw Error(err::RelatedRecordsExist,
                    "Impossibile eliminare o modificare il record perché la tabella include "
                    "record correlati.");
    // Every other ending is reported as a missing primary row; a further kind of refusal would
    // need its own test above.
    throw Error(err::RelatedRecordRequired,
                "Impossibile aggiungere o modificare il record: è necessario un record "
                "correlato.");
}

void throwNoSuchTable(const QString& name) {
    throw Error(err::NoSuchTable,
                QString("Impossibile trovare la tabella o la query di input '%1'.").arg(name));
}

void throwLocked() {
    throw Error(err::RecordLocked,
                "Impossibile aggiornare. Attualmente bloccato da un altro utente.");
}

}  // namespace ordivo::db::internal
