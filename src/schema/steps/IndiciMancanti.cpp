// Indexes added when missing, and the sixteen calls the blocks make.
#include "schema/steps/IndiciMancanti.h"

#include "schema/steps/StepFrame.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"

namespace ordivo::schema {

void CreaIndiceSeManca(db::Database& db, const QString& table, const QString& index,
                       const QStringList& fields)
{
    if (fields.isEmpty())
        return;
    (void)db.tableDef(table);  // a missing table ends the step
    if (indexFound(db, table, index))
        return;  // by name alone, whatever its fields
    db::Index made;
    made.name = index;
    for (const QString& field : fields)
        made.fields.push_back({field, false});
    made.ignoreNulls = true;
    try {
        db.createIndex(table, made);
    } catch (const ordivo::Error&) {
        // A field the table lacks or a refused index: the archive goes on without it, as it
        // always did; the layer undid the attempt whole.
    }
}

const std::vector<IndiceMancante>& indiciMancanti()
{
    static const std::vector<IndiceMancante> calls = {
        {"A.A020", "CONTATTI_DITTE", "CHIAVE", {"COD_DITTA", "TIPO", "NOMINATIVO"}},
        {"A.A020", "PRODINT", "CHIAVE", {"CODCLI", "CODPRO", "COD_DITTA"}},
        {"A.A023", "RISOLTI", "RISOLTI4", {"CODCLI", "DITTA", "NFATTURA", "SCADENZA"}},
        {"A.A023", "PAGAM_RISOLTI", "ID1", {"IDPAG"}},
        {"A.A023", "PAGAM_RISOLTI", "ID2", {"IDRIS"}},
        {"A.A040", "PRODCOL", "INDTRASF", {"IDPROD", "IDCOLORE"}},
        {"A.A046", "BANCHE", "Codice", {"Codice"}},
        {"A.A046", "FATTPROV", "DATAEMISS", {"DATAEMISS", "NUMERO"}},
        {"A.A143", "BANCHE", "CHIAVE", {"IBAN"}},
        {"A.A174", "VENDITE", "DATA", {"DATA"}},
        {"A.A174", "VENDITE", "NUMORDONLY", {"NUMORD"}},
        {"A.A174", "VENDITE", "DITTA", {"DITTA"}},
        {"A.A174", "VENDITE", "TIPODEP", {"TIPODEP"}},
        {"A.A174", "FATTURE", "DATA", {"DATA"}},
        {"A.A174", "FATTURE", "CODDITTA", {"CODDITTA"}},
        {"A.A174", "FATTURE", "NUMFAT", {"NUMFAT"}},
    };
    return calls;
}

}  // namespace ordivo::schema
