// The free fields' settings, read from the header table's field properties.
#include "common/CampiPers.h"

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

namespace ordivo::common {

namespace {

// Names match without regard to case. The result points into field's own list and must not outlive
// it.
const db::Property* findProperty(const db::Field& field, const QString& name)
{
    for (const db::Property& p : field.properties)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Absent and Null both give initial; a stored empty text is returned as it is.
QString propertyText(const db::Field& field, const QString& name, const QString& initial)
{
    const db::Property* p = findProperty(field, name);
    return p && !p->value.isNull() ? p->value.toString() : initial;
}

}  // namespace

QString campoLibero(int n) { return QStringLiteral("CAMPO_LIBERO_%1").arg(n); }

CampiPers leggiCampiPers(db::Database& db, const QString& table)
{
    CampiPers campi;
    const db::TableDef def = db.tableDef(table);
    for (int n = 1; n <= 10; ++n) {
        CampoPers& c = campi[n - 1];
        const db::Field* field = def.field(campoLibero(n));
        // A missing field keeps the struct's defaults and does not end the loop, as later numbers
        // may still exist.
        if (!field) {
            c.presente = false;
            continue;
        }
        c.NOME = propertyText(*field, QStringLiteral("NOME"), c.NOME);
        // NOME is looked up again because its text cannot tell a stored "?" from the initial one.
        const db::Property* nome = findProperty(*field, QStringLiteral("NOME"));
        c.conNome = nome && !nome->value.isNull();
        // Only a capital "S" switches the field on; a missing property reads as "N".
        c.ATTIVO = propertyText(*field, QStringLiteral("ATTIVO"), QStringLiteral("N"))
                   == QLatin1String("S");
        c.OPZIONI = propertyText(*field, QStringLiteral("OPZIONI"), c.OPZIONI);
    }
    return campi;
}

}  // namespace ordivo::common
