/*
 * Supplies the firm list with its columns, its recordset and the two checks on what is typed.
 * ListaFor opens the recordset first, then calls TagliaCella() as a cell is changed and
 * ControllaNuovaDittaLista() as a new row is about to be written. Nothing here shows a message or
 * saves a row: refusals go back as text, and the writing is left to the caller.
 */
#include "masterdata/firms/ListaForLogic.h"

#include "masterdata/firms/insfornLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

// Each pair is heading and FORNIT field. The position in the list is also the grid's column
// number, which ListaFor uses to find the field of an edited cell.
const QList<ui::GridColumn>& ColonneListaFor() {
    static const QList<ui::GridColumn> colonne = {{"Codice", "COD"},
                                                  {"Ragione sociale", "RAGSOC"},
                                                  {"Indirizzo", "INDIR"},
                                                  {"CAP", "CAP"},
                                                  {"Località", "LOC"},
                                                  {"Prov.", "PROV"},
                                                  {"P. Iva", "PIVA"},
                                                  {"Tel. Ufficio", "TEL_UFF"},
                                                  {"Tel. abit.", "TEL_AB"},
                                                  {"Fax", "FAX"},
                                                  {"Port.", "PORT"},
                                                  {"Contatto", "CONTATTO"},
                                                  {"Note", "NOTE"},
                                                  {"Provv", "PROVV"},
                                                  {"Fatt. anno", "FATT_ANNO"},
                                                  {"F. anno prec.", "FATT_PREC"},
                                                  {"Banca", "BANCA"},
                                                  {"Agenzia", "AGENZIA"},
                                                  {"ABI", "ABI"},
                                                  {"CAB", "CAB"}};
    return colonne;
}

db::Recordset ApriListaFor(db::Database& db, const QString& campoOrd) {
    // A field name cannot be passed as a parameter, so it becomes part of the SQL text; it has to
    // go through CampoFornit() and not be inserted as received. The brackets let Jet accept names
    // that would otherwise clash with its keywords.
    return db.openRecordset(
        QStringLiteral("SELECT * FROM FORNIT ORDER BY [") + CampoFornit(db, campoOrd) + u']',
        db::RecordsetType::Dynaset);
}

QVariant TagliaCella(const db::Field& campo, const QVariant& digitato) {
    const QString testo = digitato.toString();
    // Only text fields with a known size are cut. Anything else goes back as the original variant,
    // so its type is kept and not turned into a string.
    if (campo.type != db::FieldType::Text || campo.size <= 0 ||
        testo.trimmed().size() <= campo.size)
        return digitato;
    // With a field of 5 characters, "123456" becomes "12345".
    return testo.left(campo.size);
}

// Both refusals come before the first setValue(), so a refused row is left as it was typed.
QString ControllaNuovaDittaLista(db::Recordset& riga, const QDateTime& adesso) {
    const QString codice = riga.value(QStringLiteral("COD")).toString();
    if (codice.trimmed().isEmpty())
        return QStringLiteral("Non è consentito inserire un codice nullo");
    // Compared in upper case, so "varie" and "Varie" are refused as well.
    if (codice.toUpper() == QLatin1String("VARIE"))
        return QStringLiteral(
            "Non è consentito usare il codice [VARIE] in quanto è usato internamente dal sistema.");
    // These values are only set on the pending row; they reach the table when the caller writes
    // it.
    riga.setValue(QStringLiteral("INATTIVO"), 0);
    riga.setValue(QStringLiteral("LASTUPDATE"), adesso);
    return {};
}

}  // namespace ordivo::masterdata
