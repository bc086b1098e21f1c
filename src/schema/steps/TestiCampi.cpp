/*
 * Rewrites data already stored in the archive: a text inside a chosen field, the dates of invoice
 * rows and the case of product codes. The text replacement walks a recordset and edits row by row,
 * since LIKE can only narrow the candidates; the other two hand whole UPDATE statements to the
 * engine. The routines share no state and work directly on the database they are given.
 */
#include "schema/steps/TestiCampi.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"

namespace ordivo::schema {

namespace {

// A LIKE pattern that finds text as typed: the engine's wildcards in it stand for themselves.
QString containing(const QString& text)
{
    return u'*' + db::jetLikeLiteral(text) + u'*';
}

}  // namespace

void SostituisciTestoCampo(db::Database& db, const QString& table, const QString& field,
                           const QString& oldText, const QString& newText)
{
    // Names are placed in the statement's text because a parameter can stand only for a value; the
    // pattern is passed as one.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT [%1] FROM [%2] WHERE [%1] LIKE ?").arg(field, table),
        db::RecordsetType::Dynaset, {containing(oldText)});
    for (; !rs.eof(); rs.moveNext()) {
        QString value = rs.value(0).toString();
        if (!value.contains(oldText, Qt::CaseSensitive))
            continue;  // LIKE compares without regard to case; the replacement does not
        // With "Rif" to "Ref", a row holding "RIF 1, Rif 2" becomes "RIF 1, Ref 2".
        value.replace(oldText, newText, Qt::CaseSensitive);
        rs.edit();
        rs.setValue(0, value);
        rs.update();
    }
}

void AllineaDataDettFat(db::Database& db)
{
    db.execute(QStringLiteral("UPDATE DETT_FAT INNER JOIN FATTURE ON DETT_FAT.ID_KEY = "
                              "FATTURE.ID_KEY SET DETT_FAT.DATA = FATTURE.DATA "
                              "WHERE DETT_FAT.DATA <> FATTURE.DATA"));
}

void ConvertiCodiciProdottoMaiuscolo(db::Database& db)
{
    const struct {
        const char* table;
        const char* field;
    } kCodes[] = {{"PRODOTTI", "CODICE"}, {"LISTINI_DETT", "CODICE"}, {"DETT_FAT", "CODPRO"},
                  {"DETT_MAG", "CODPRO"}, {"DETT_ORD", "CODPRO"},     {"PRODCOL", "IDPROD"},
                  {"PRODINT", "CODPRO"},  {"PROMOPROD", "CODPRO"},    {"RILPREZZI", "CODPROD"},
                  {"STORCLI", "CODPRO"},  {"ORDIVO", "CODPROD"}};
    // The code column is named differently from table to table, so each pair carries its own; %2
    // fills both sides of the assignment.
    for (const auto& c : kCodes)
        db.execute(QStringLiteral("UPDATE %1 SET %2=UCASE(%2)")
                       .arg(QLatin1String(c.table), QLatin1String(c.field)));
}

}  // namespace ordivo::schema
