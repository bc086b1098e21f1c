// An order's open rows copied into a new invoice, each order row marked as fulfilled.
#include "documents/conversions/GeneraRigheFattura.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::documents {
namespace {

// Fields the invoice row takes as they stand in the order row.
constexpr const char* kCopiati[] = {
    "CODPRO", "UNM", "DITTA", "DESCR", "DESCR2", "DISEGNO", "VARIANTE", "TIPOCONF", "STRATI",
    "PALLET", "APPOGGIO", "PREZZO", "PREZZO_VAL", "LINEA", "COD_TIPO", "QOMAG", "PROVV",
    "PROVSUBP", "SCONTOTESTO", "IMPORTO", "IMPORTO_VAL", "SCLIRE", "SCLIRE_VAL", "PREMIO",
    "TRASPORTO_PERC", "TRASP", "PROVV_PESO_AGZ", "PROVV_PESO_AGE", "PROVV_CLI_PERC",
    "PROVV_CLI_VAL", "PROVV_VALORE", "IMPFAB", "IMPFAB_VAL", "CONFEZIONE", "MARGINE", "PESO",
    "IMPNETTO_VAL", "NOSCONTO", "NOPROVTOT", "COSTO_VAL", "IMPPAGE", "IMPPSUBAGE", "PREMIOAGE",
    "PREMIOSUBAGE", "PRERIF"};

// Codes the invoice never keeps Null.
constexpr const char* kTesti[] = {"CODPRO_LISTINO", "COD_AGENTE", "COD_RIFCLI"};

void riempiRiga(db::Recordset& riga, const db::Recordset& ordine, const FatturaDaOrdine& f,
                int numero)
{
    IntestaRigaFattura(riga, f.idFattura, numero, f.codCli, f.numFat, f.dataFat);
    for (const char* campo : kCopiati) riga.setValue(campo, ordine.value(campo));
    riga.setValue("QTA", ordine.value("QTA").toDouble() - ordine.value("LIB2").toDouble());
    riga.setValue("PROVLIRE", 0);
    riga.setValue("IVA", ordine.value("LIB1"));
    for (const char* campo : kTesti) riga.setValue(campo, TestoNonNullo(ordine.value(campo)));
    riga.setValue("NUMORD", f.numOrd);
    riga.setValue("DATORD", f.dataOrd);
    riga.setValue("ID_ORD", f.idOrdine);
}

}  // namespace

void IntestaRigaFattura(db::Recordset& riga, qint32 idFattura, int numero, const QString& codCli,
                        const QString& numFat, const QDateTime& dataFat)
{
    riga.setValue("ID_KEY", idFattura);
    riga.setValue("RIGA", numero);
    riga.setValue("CODCLI", codCli);
    riga.setValue("NUMFAT", numFat);
    riga.setValue("DATA", dataFat);
}

QString TestoNonNullo(const QVariant& valore)
{
    return valore.isNull() ? QString() : valore.toString();
}

QVariant QuantitaAperta(const QVariant& qta, const QVariant& qomag, const QVariant& lib2)
{
    if (qta.isNull() || qomag.isNull() || lib2.isNull()) return {};
    return qta.toDouble() + qomag.toDouble() - lib2.toDouble();
}

void GeneraRigheFattura(db::Database& main, db::Recordset& righeOrdine,
                        const FatturaDaOrdine& fattura)
{
    if (righeOrdine.recordCount() == 0) return;
    righeOrdine.moveFirst();
    db::Recordset righe = main.openRecordset("SELECT * FROM DETT_FAT WHERE ID_KEY=?",
                                             db::RecordsetType::Dynaset, {fattura.idFattura});
    int numero = 0;
    for (; !righeOrdine.eof(); righeOrdine.moveNext()) {
        const QVariant aperta = QuantitaAperta(righeOrdine.value("QTA"),
                                               righeOrdine.value("QOMAG"),
                                               righeOrdine.value("LIB2"));
        if (aperta.isNull() || aperta.toDouble() <= 0) continue;
        righe.addNew();
        riempiRiga(righe, righeOrdine, fattura, ++numero);
        righe.update();
        righeOrdine.edit();
        righeOrdine.setValue("LIB2", righeOrdine.value("QTA").toDouble()
                                         + righeOrdine.value("QOMAG").toDouble());
        righeOrdine.setValue("NUMFAT", fattura.numFat);
        righeOrdine.setValue("DATAFAT", fattura.dataFat);
        righeOrdine.setValue("ID_FAT", fattura.idFattura);
        righeOrdine.update();
    }
}

}  // namespace ordivo::documents
