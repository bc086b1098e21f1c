// Both moves can run again after a later step failed: the clients' names already there are
// not added twice, and the firms' slots are empty once moved.
#include "schema/steps/Contatti.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::schema {

namespace {

// An empty value is written as the empty text, never as Null.
QVariant emptyText(const QString& text)
{
    return text.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(text);
}

}  // namespace

void CopiaContattiClientiInContatti(db::Database& db)
{
    const struct {
        const char* name;
        const char* phone;
    } kSlots[] = {{"CONTATTO", "TELCONT"}, {"CONTATTO2", "TELCONT2"}, {"CONTATTO3", "TELCONT3"},
                  {"CONTATTO4", "TELCONT4"}};
    // Each statement sees the rows of the one before: a name repeated in a later slot of the
    // same client keeps the earlier slot's phone.
    for (const auto& slot : kSlots) {
        const QString name = QString::fromLatin1(slot.name);
        db.execute(QStringLiteral(
            "INSERT INTO CONTATTI_DITTE "
            "SELECT CODICE AS COD_DITTA,%1 AS NOMINATIVO,'C' AS TIPO,%2 AS TEL "
            "FROM CLIENTI LEFT JOIN (SELECT * FROM CONTATTI_DITTE WHERE TIPO='C') T2 "
            "ON CLIENTI.CODICE=T2.COD_DITTA AND CLIENTI.%1=T2.NOMINATIVO "
            "WHERE ISNULL(T2.COD_DITTA) AND TRIM(CLIENTI.%1)<>''")
                       .arg(name, QString::fromLatin1(slot.phone)));
    }
}

void CopiaUfficiDitteInContatti(db::Database& db)
{
    const struct {
        const char* suffix;
        const char* office;
    } kOffices[] = {{"VEND", "Ufficio vendite"}, {"COMM", "Ufficio commerciale"},
                    {"AMMI", "Amministrazione"}, {"CONT", "Contabilità"},
                    {"MAGA", "Magazzino"}};
    db::Recordset firms = db.openRecordset(QStringLiteral("SELECT * FROM FORNIT "));
    if (firms.eof())
        return;
    db::Recordset contacts =
        db.openRecordset(QStringLiteral("CONTATTI_DITTE"), db::RecordsetType::Table);
    for (; !firms.eof(); firms.moveNext()) {
        for (const auto& slot : kOffices) {
            const QString personField = QStringLiteral("RESP_") + QLatin1String(slot.suffix);
            const QString phoneField = QStringLiteral("TEL_") + QLatin1String(slot.suffix);
            const QString person = firms.value(personField).toString().trimmed();
            const QString phone = firms.value(phoneField).toString().trimmed();
            if (person.isEmpty() && phone.isEmpty())
                continue;
            contacts.addNew();
            contacts.setValue(QStringLiteral("COD_DITTA"),
                              firms.value(QStringLiteral("COD")).toString());
            contacts.setValue(QStringLiteral("TIPO"), QStringLiteral("D"));
            contacts.setValue(QStringLiteral("FILIALE"), QString::fromUtf8(slot.office));
            contacts.setValue(QStringLiteral("NOMINATIVO"), emptyText(person));
            contacts.setValue(QStringLiteral("TEL"), emptyText(phone));
            contacts.update();
            firms.edit();
            firms.setValue(personField, emptyText({}));
            firms.setValue(phoneField, emptyText({}));
            firms.update();
        }
    }
}

}  // namespace ordivo::schema
