// The schema version stored in the archive and the procedures that change text widths in place.
#pragma once

#include "platform/db/FieldType.h"

#include <QString>

namespace ordivo::db {
class Database;
struct Field;
}  // namespace ordivo::db

namespace ordivo::schema {

// Versions compare as plain texts on their code values, never as numbers or by locale:
// "0" < "A.41" < "A.99" < "A.A001" < "A.A213".
bool versionLess(const QString& a, const QString& b);

// The version in AGENZIA.VERSDB of the first agency row; an empty table gets one row first.
// A null version reads as "0"; an empty text is returned as it is.
QString LeggiVersioneDB();
void ScriviVersioneDB(const QString& version);
// Adds AGENZIA.VERSDB (Text 10, empty text allowed, default "0") when missing.
void CreaCampoVersioneDB();
// The same on a connection the caller holds open on the main archive; the forms above open
// one of their own.
QString LeggiVersioneDB(db::Database& main);
void ScriviVersioneDB(db::Database& main, const QString& version);
void CreaCampoVersioneDB(db::Database& main);

// Rebuilds a Text field at a greater width as the table's last field, copying its values, in one
// transaction: an error (a missing table or field, a field still in an index, 3280) or an
// interruption leaves the table as it was. A field already as wide or wider is left as it is.
// Of the old field only the name, the type, the new width and the empty-text permission
// (keepEmpty AND the old one) are kept: no default, no required flag, no property. A field
// already last that no relation names, keeping the empty-text permission, is widened in place,
// its rows as stored.
void AllargaCampoTesto(db::Database& db, const QString& table, const QString& field, int size,
                       bool keepEmpty);

// The field's type changed as RicostruisciCampo changes it, its indexes dropped and made again
// around it, its required flag kept, its default and properties not; nothing when it has the
// type already. size counts for Text only (0: 50). A text that is no number refuses a number
// type, naming the row.
void ConvertiTipoCampo(db::Database& db, const QString& table, const QString& field,
                       db::FieldType type, int size = 0);

// The field rebuilt to target's definition (its name kept: type, size, rules, counter) by the
// same copy column, its indexes dropped and made again with every flag, in one transaction;
// the field ends last. A Text target must hold every stored value (3163, naming the first row).
// A field already last that no relation names, whose type changes to one the engine stores
// alike (Single, Double, Currency), its rules not made stricter, is converted in place instead,
// only the rows whose value changes written again.
void RicostruisciCampo(db::Database& db, const QString& table, const QString& field,
                       const db::Field& target);

// The same on the main archive (opened exclusively) for a field that indexes may include:
// those indexes are dropped and made again, all in the same transaction. Missing table or
// field, or a width already as great as size: nothing happens.
void AllargaCampoIndicizzato(const QString& field, const QString& table, int size);
// The same on a connection the caller holds, inside the caller's transaction when one is open.
void AllargaCampoIndicizzato(db::Database& db, const QString& field, const QString& table,
                             int size);
// The field given the width asked, narrower too (the repair matching a field to the master's),
// by the same rebuild; a stored value it would cut is refused (3163) with nothing changed.
// Missing table or field, or the width it has: nothing happens.
void NewDimCampoIndicizzato(db::Database& db, const QString& field, const QString& table,
                            int size);

}  // namespace ordivo::schema
