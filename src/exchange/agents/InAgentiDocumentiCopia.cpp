// The package and the main archive share one schema, but not always one version of it: rows
// are matched by field name, and a refusal says where, since the user cannot see the package.
#include "exchange/agents/InAgentiDocumentiCopia.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

namespace ordivo::exchange {

namespace {

// The type tested is the main table's, so a received Null turns into "" only where the main field
// can hold text; number and date fields keep their Null.
bool isText(db::FieldType t)
{
    return t == db::FieldType::Text || t == db::FieldType::Memo;
}

}  // namespace

ReceivedFields::ReceivedFields(db::Database& main, const QString& table,
                               const db::Recordset& received, const QStringList& leftOut)
{
    // The loop runs over the received fields, so a main field the package lacks is never touched
    // by a copy and keeps what the new row gave it.
    const db::TableDef shape = main.tableShape(table);
    for (int i = 0; i < received.fieldCount(); ++i) {
        const QString name = received.field(i).name;
        const db::Field* target = shape.field(name);
        if (!target || leftOut.contains(name, Qt::CaseInsensitive))
            continue;
        // The index is a column position, so the list fits only recordsets with the same columns
        // in the same order as the one passed here; the name is the main table's spelling.
        m_fields.push_back({i, target->name, isText(target->type)});
    }
}

QVariant textOrEmpty(const QVariant& v)
{
    return v.isNull() ? QVariant(QString()) : v;
}

bool isBlank(const QVariant& v)
{
    // Only strings are trimmed: "  " is blank, while a numeric 0 is not.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

ReceivedRowWriter::ReceivedRowWriter(db::Recordset& target, const QString& table,
                                     const QString& row)
    : m_target(target), m_table(table), m_row(row)
{
}

// Builds for instance "Tabella VENDITE, riga ricevuta ID_KEY 7, campo DATA: ..." and keeps the
// engine's error number, so a caller can still tell errors apart by it.
void ReceivedRowWriter::refused(const std::exception& e, int number) const
{
    QString where = QStringLiteral("Tabella %1, riga ricevuta %2").arg(m_table, m_row);
    if (!m_field.isEmpty())
        where += QStringLiteral(", campo ") + m_field;
    throw db::Error(number, where + QStringLiteral(": ") + QString::fromUtf8(e.what()));
}

void ReceivedRowWriter::copy(const ReceivedFields& fields, const db::Recordset& from,
                             bool nullTextAsEmpty)
{
    for (const ReceivedFields::Copied& f : fields.fields()) {
        const QVariant v = from.value(f.index);
        set(f.name, nullTextAsEmpty && f.text ? textOrEmpty(v) : v);
    }
}

void ReceivedRowWriter::set(const QString& field, const QVariant& value)
{
    // Set before the attempt so that a refusal can name the field, and cleared after success so
    // that a failure in store(), which concerns the whole row, names none.
    m_field = field;
    try {
        m_target.setValue(field, value);
    } catch (const ordivo::Error& e) {
        refused(e, e.number());
    }
    m_field.clear();
}

QVariant ReceivedRowWriter::value(const QString& field) const
{
    return m_target.value(field);
}

void ReceivedRowWriter::store()
{
    try {
        m_target.update();
    } catch (const ordivo::Error& e) {
        refused(e, e.number());
    }
}

}  // namespace ordivo::exchange
