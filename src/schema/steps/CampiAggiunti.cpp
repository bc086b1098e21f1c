// Each object is looked up by name first; only what is missing is made, so a step run again
// after a later failure changes nothing.
#include "schema/steps/CampiAggiunti.h"

#include "schema/SchemaEdit.h"
#include "schema/VersioneDB.h"
#include "schema/steps/StepFrame.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

namespace ordivo::schema {

namespace {

// The field accepts the empty text unless the caller passes false, as COD_DITTA of CONTATTI_DITTE
// does.
db::Field textField(const QString& name, int size, bool allowEmpty = true)
{
    db::Field f;
    f.name = name;
    f.type = db::FieldType::Text;
    f.size = size;
    f.allowZeroLength = allowEmpty;
    return f;
}

db::Field plainField(const QString& name, db::FieldType type)
{
    db::Field f;
    f.name = name;
    f.type = type;
    return f;
}

// The name alone decides: a field already there under that name keeps its type and size, even
// where they differ from the ones asked for.
void addIfMissing(db::Database& db, const QString& table, const db::Field& field)
{
    if (!fieldFound(db, table, field.name))
        db.addField(table, field);
}

}  // namespace

void CreaTabellaContattiDitte(db::Database& db)
{
    // A table already there is left whole, with no check of its fields or of KEY. TIPO is not in
    // the list below: AggiungiTipoContattiDitte adds it, so that step has to come after this one.
    if (tableFound(db, QStringLiteral("CONTATTI_DITTE")))
        return;
    db::TableDef def;
    def.name = QStringLiteral("CONTATTI_DITTE");
    def.fields = {textField(QStringLiteral("COD_DITTA"), 8, false),
                  textField(QStringLiteral("FILIALE"), 50),
                  textField(QStringLiteral("INDIRIZZO"), 50),
                  textField(QStringLiteral("LOCALITA"), 50),
                  textField(QStringLiteral("CAP"), 10),
                  textField(QStringLiteral("PROV"), 3),
                  textField(QStringLiteral("NOMINATIVO"), 50),
                  textField(QStringLiteral("UFFICIO"), 30),
                  textField(QStringLiteral("TEL"), 30),
                  textField(QStringLiteral("CELL"), 30),
                  textField(QStringLiteral("FAX"), 30),
                  textField(QStringLiteral("EMAIL"), 30)};
    // KEY is not marked unique, because one firm has a row for each of its contacts.
    db::Index key;
    key.name = QStringLiteral("KEY");
    key.fields.push_back({QStringLiteral("COD_DITTA"), false});
    def.indexes = {key};
    db.createTable(def);
}

void AllargaCodAgente(db::Database& db)
{
    for (const char* table : {"PRODOTTI", "DETT_ORD", "DETT_FAT"}) {
        const QString name = QString::fromLatin1(table);
        const db::TableDef def = db.tableDef(name);
        const db::Field* field = def.field(QStringLiteral("COD_AGENTE"));
        // A table without the field stops the step with the not-found error, and the tables after
        // it in the list are not looked at.
        if (!field)
            throw vb::Error(db::err::ItemNotFound);
        // The field is only ever widened: a size of 8 becomes 30, while 30 or 50 stays as it is.
        // No stored code is cut, and a second run finds nothing to do.
        if (field->size < 30)
            AllargaCampoTesto(db, name, QStringLiteral("COD_AGENTE"), 30, true);
    }
}

bool ImpostaValutaRiferimento(db::Database& db)
{
    const QString currencies = QStringLiteral("VALUTE");
    if (fieldFound(db, currencies, QStringLiteral("RIF")))
        return true;  // marked once: a later run marks nothing
    // RIF is made before the currency is looked for, so a false result leaves the field in place
    // with no row marked. The next call then finds RIF and returns true at once.
    db.addField(currencies, plainField(QStringLiteral("RIF"), db::FieldType::Boolean));
    // A missing property reads as an empty value: the message, nothing marked, the block goes on.
    std::optional<db::Property> named;
    try {
        named = db.property(QStringLiteral("PRODOTTI"), QString(), QStringLiteral("VALUTA0"));
    } catch (const ordivo::Error&) {
    }
    const QString code = named ? named->value.toString() : QString();
    // The code travels as a parameter, so a quote inside it cannot break the statement. The
    // recordset is a Dynaset because the row found is edited below.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM VALUTE WHERE VALUTA=?"),
                                        db::RecordsetType::Dynaset, {code});
    if (rs.eof())
        return false;
    // Only the first row found is marked; further rows with the same VALUTA would keep their RIF.
    rs.edit();
    rs.setValue(QStringLiteral("RIF"), true);
    rs.update();
    return true;
}

// Fields and properties are checked apart, so a run that stopped halfway is completed by the next:
// a CAMPO_LIBERO_3 that has only Nome gets Attivo and Opzioni, and its Nome stays as the users set
// it.
void CreaCampiLiberi(db::Database& db)
{
    const struct {
        const char* name;
        const char* value;
    } kProperties[] = {{"Nome", "?"}, {"Attivo", "N"}, {"Opzioni", " "}};
    for (const char* table : {"VENDITE", "FATTURE"}) {
        const QString name = QString::fromLatin1(table);
        for (int i = 1; i <= 10; ++i) {
            const QString field = QStringLiteral("CAMPO_LIBERO_%1").arg(i);
            // CAMPO_LIBERO_1 is made for 255 characters, _2 to _10 for 50.
            addIfMissing(db, name, textField(field, i == 1 ? 255 : 50));
            // Each property by itself: one already there keeps its value.
            for (const auto& p : kProperties) {
                const QString property = QString::fromLatin1(p.name);
                std::optional<db::Property> present;
                // A lookup that throws leaves the value unset, just like one that finds nothing,
                // so both lead to the property being made.
                try {
                    present = db.property(name, field, property);
                } catch (const ordivo::Error&) {
                }
                if (!present)
                    db.setProperty(name, field,
                                   {property, db::FieldType::Text, QString::fromLatin1(p.value)});
            }
        }
    }
}

void AggiungiTipoContattiDitte(db::Database& db)
{
    AggiungiCampoSeManca(db, QStringLiteral("CONTATTI_DITTE"), QStringLiteral("TIPO"),
                         db::FieldType::Text, 1, true, false, {});
    // The update runs on each call, also when TIPO was there before. Null is tested by itself
    // because a comparison with '' is not true for it; rows already marked 'C' are left alone.
    db.execute(QStringLiteral("UPDATE CONTATTI_DITTE SET TIPO='D' WHERE ISNULL(TIPO) OR TIPO=''"));
}

void AggiungiRifGreggioDettOrd(db::Database& db)
{
    const QString rows = QStringLiteral("DETT_ORD");
    // Each of the three references is checked by itself, so a table that has only the first still
    // gets the other two.
    addIfMissing(db, rows, plainField(QStringLiteral("ID_KEY_GREGGIO"), db::FieldType::Long));
    addIfMissing(db, rows, textField(QStringLiteral("NUM_ORD_GREGGIO"), 10));
    addIfMissing(db, rows, plainField(QStringLiteral("DATA_ORD_GREGGIO"), db::FieldType::Date));
}

void AggiungiRigaGreggioDettOrd(db::Database& db)
{
    addIfMissing(db, QStringLiteral("DETT_ORD"),
                 plainField(QStringLiteral("RIGA_GREGGIO"), db::FieldType::Single));
}

}  // namespace ordivo::schema
