// The staged header's first storage, shared by the document windows.
#include "documents/linetools/StagedHeader.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace ordivo::documents {

// One transaction covers both deletes, so the header and the rows are emptied together.
void emptyStaged(db::Database& scratch, const QString& headerTable, const QString& rowsTable) {
    db::Transaction tx(scratch);
    scratch.execute("DELETE * FROM " + headerTable, db::ExecuteMode::FailOnError);
    scratch.execute("DELETE * FROM " + rowsTable, db::ExecuteMode::FailOnError);
    tx.commit();
}

void stageDocument(db::Database& main, db::Database& scratch, const QString& headerTable,
                   const QString& rowsTable, qint32 idKey) {
    // Must come first: rows left from an earlier document would mix with this one's, and the
    // write-back would give them this document's key.
    emptyStaged(scratch, headerTable, rowsTable);
    main.copyRowsTo(headerTable, scratch, "ID_KEY=?", {idKey});
    main.copyRowsTo(rowsTable, scratch, "ID_KEY=?", {idKey});
}

namespace {

// Other types, such as booleans, are not counted as numbers and fall to the exact comparison in
// holds.
bool isNumber(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double;
}

// A field already holding the value: written again it would only lengthen the statement and
// rewrite the indexes over it. A number is the same number whatever its type (a Single field
// keeps it in single precision), and a day the midnight a date field keeps of it.
bool holds(const QVariant& stored, const QVariant& value, db::FieldType type) {
    // Null matches only Null: an empty string or a 0 is a different value and gets written.
    if (stored.isNull() || value.isNull()) return stored.isNull() && value.isNull();
    // A Single field given 0.1 reads back as about 0.100000001, which differs from 0.1 as a
    // double. Rounding both sides to float makes them equal, so the field is not rewritten at
    // every save.
    if (isNumber(stored) && isNumber(value))
        return type == db::FieldType::Single ? float(stored.toDouble()) == float(value.toDouble())
                                             : stored.toDouble() == value.toDouble();
    // A stored date and time equals a plain date only at exactly 00:00; the same day at 08:30
    // counts as different.
    if (stored.typeId() == QMetaType::QDateTime && value.typeId() == QMetaType::QDate) {
        const QDateTime at = stored.toDateTime();
        return at.time() == QTime(0, 0) && at.date() == value.toDate();
    }
    // The types are compared as well, because QVariant's own equality can call values of different
    // numeric types equal.
    return stored.metaType() == value.metaType() && stored == value;
}

}  // namespace

bool heldBy(const db::Recordset& rs, int field, const QVariant& value) {
    return holds(rs.value(field), value, rs.field(field).type);
}

bool setChanged(db::Recordset& rs, const QString& field, const QVariant& value) {
    const int i = rs.fieldIndex(field);
    // A name the recordset lacks gives a negative index and goes straight to setValue, without a
    // comparison.
    if (i >= 0 && heldBy(rs, i, value)) return false;
    rs.setValue(field, value);
    return true;
}

void copyHeaderFields(const db::Recordset& from, db::Recordset& to) {
    // Only a row being edited has stored values worth comparing; a row being added gets each
    // matching field written.
    const bool editing = to.editMode() == db::EditMode::Edit;
    const int key = to.fieldIndex(QStringLiteral("ID_KEY"));
    for (int i = 0; i < to.fieldCount(); ++i) {
        // The key stays the target's own: a row being added must keep the key of its archive, and
        // a stored row the key it was found by.
        if (i == key) continue;
        const db::Field& field = to.field(i);
        const int source = from.fieldIndex(field.name);
        // A target field the source lacks keeps what it has.
        if (source < 0) continue;
        const QVariant value = from.value(source);
        if (editing && holds(to.value(i), value, field.type)) continue;
        to.setValue(i, value);
    }
}

db::Recordset stagedHeader(db::Database& scratch, const QString& table) {
    db::Recordset staged = scratch.openRecordset("SELECT * FROM " + table,
                                                 db::RecordsetType::Dynaset);
    if (staged.eof()) throw db::Error(db::err::NoCurrentRecord, "Nessun record corrente.");
    return staged;
}

qint32 storeStagedHeader(db::Database& main, const db::Recordset& staged, const QString& table,
                         qint32 idDocumento) {
    if (idDocumento != 0) {
        db::Recordset stored = main.openRecordset("SELECT * FROM " + table + " WHERE ID_KEY=?",
                                                  db::RecordsetType::Dynaset, {idDocumento});
        // If the row has gone since, control falls through and a new header is added. The key
        // answered can then differ from idDocumento, so callers must use the one returned.
        if (!stored.eof()) {
            stored.edit();
            copyHeaderFields(staged, stored);
            stored.update();
            return idDocumento;
        }
    }
    db::Recordset archive = main.openRecordset(table, db::RecordsetType::Table);
    archive.addNew();
    copyHeaderFields(staged, archive);
    archive.update();
    // The added row must be made current before its key is read; otherwise ID_KEY would not be
    // that of the new header.
    archive.setBookmark(archive.lastModified());
    return archive.value("ID_KEY").toInt();
}

QVariant defaultDestination(db::Database& main, const QString& codCli) {
    db::Recordset dest = main.openRecordset(
        "SELECT NUM FROM DESTINAZ WHERE CODCLI=? AND [DEFAULT]", db::RecordsetType::Snapshot,
        {codCli});
    return dest.eof() ? QVariant(0) : dest.value("NUM");
}

}  // namespace ordivo::documents
