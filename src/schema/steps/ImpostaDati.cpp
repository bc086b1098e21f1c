// Single-statement data steps. The updates run leniently: a row the engine refuses is skipped,
// as the old engine's plain execute did; a statement that cannot run at all ends the step. The
// agency's bank append must stand whole.
#include "schema/steps/ImpostaDati.h"

#include "schema/SchemaEdit.h"

#include "platform/db/Database.h"

namespace ordivo::schema {

void ImpostaQPrezProdotti(db::Database& db)
{
    db.execute(QStringLiteral("UPDATE PRODOTTI SET QPREZ = 1"));
}

void ImpostaQPrezListini(db::Database& db)
{
    db.execute(QStringLiteral("UPDATE LISTINI_DETT SET QPREZ = 1"));
}

void ImpostaTipoRigaOrdini(db::Database& db)
{
    db.execute(QStringLiteral("UPDATE DETT_ORD SET LIB3='Ordine' WHERE ISNULL(LIB3)"));
}

void ImpostaTipoAttNoteCli(db::Database& db)
{
    db.execute(QStringLiteral("UPDATE NOTECLI SET TIPOATT='C' WHERE ISNULL(TIPOATT)"));
}

void ImpostaProvvIncassate(db::Database& db)
{
    db.execute(QStringLiteral(
        "UPDATE FATTURE SET IMP_PR_INCASS=PROVLIRE_VAL WHERE PROVPAG = TRUE"));
}

void InizializzaIvaCassa(db::Database& db)
{
    AggiungiCampoSeManca(db, QStringLiteral("CONTATTI_DITTE"), QStringLiteral("TIPO"),
        db::FieldType::Text, 1, true, false, {});
    // "IVACASSA=NULL" is never true, so only the two tests that can select a row are kept.
    db.execute(QStringLiteral(
        "UPDATE FATTPROV SET IVACASSA='N' WHERE ISNULL(IVACASSA) OR IVACASSA=''"));
}

void CaricaBancheAgenzia(db::Database& db)
{
    // No destination columns: the selected names find their BANCHE fields. A row refused
    // (a BANCHE without one of them) fails the step rather than leave the agency's bank out.
    db.execute(QStringLiteral(
        "INSERT INTO BANCHE SELECT BANCA,AGBANCA AS AGENZIA,ABI,CAB,CIN,NCC AS CC,'AGZ' AS TIPO,"
        "COD AS CODICE,'X' AS PREDEFINITA FROM AGENZIA "
        "WHERE COD NOT IN (SELECT CODICE FROM BANCHE WHERE TIPO='AGZ')"),
        db::ExecuteMode::FailOnError);
}

}  // namespace ordivo::schema
