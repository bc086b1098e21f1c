// An order's open rows copied into a new invoice, each order row marked as fulfilled.
#include "documents/conversions/GeneraRigheFattura.h"

#include "documents/conversions/StagedRows.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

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

// Unlike the list above, this one takes COD_AGENTE as it stands, Null included, and copies LIB2
// with the value it had before the order row is marked. QOMAG is absent because rigaFattura sets
// it for both lists.
constexpr const char* kCopiatiTessile[] = {
    "CODPRO", "UNM", "DITTA", "DESCR", "PREZZO", "PREZZO_VAL", "LINEA", "COD_TIPO", "PROVV",
    "PROVSUBP", "SCONTO", "SC2", "SC3", "SC4", "SC5", "IMPORTO", "IMPORTO_VAL", "LIB2",
    "SCLIRE", "SCLIRE_VAL", "PREMIO", "IMPFAB", "IMPFAB_VAL", "CONFEZIONE", "PESO",
    "COD_AGENTE", "IMPNETTO_VAL", "NOSCONTO", "COSTO_VAL", "IMPPAGE", "IMPPSUBAGE", "PREMIOAGE",
    "PREMIOSUBAGE"};
constexpr const char* kTestiTessile[] = {"CODPRO_LISTINO"};

// Builds the invoice row as a map. The caller passes aperta, already known to be above zero.
QVariantMap rigaFattura(const db::Recordset& ordine, const FatturaDaOrdine& f, int numero,
                        double aperta, const CampiRigaFattura& campi)
{
    QVariantMap riga{{"ID_KEY", f.idFattura}, {"RIGA", numero}, {"CODCLI", f.codCli},
                     {"NUMFAT", f.numFat}, {"DATA", f.dataFat}};
    // Copied fields go in before the computed ones, because a later insert replaces the earlier
    // value: the order's QOMAG is copied and then overwritten below.
    for (const char* campo : campi.copiati) riga.insert(campo, ordine.value(campo));
    // Ordered quantity first; what is open beyond it is free goods.
    const double qta =
        std::max(0.0, ordine.value("QTA").toDouble() - ordine.value("LIB2").toDouble());
    // With QTA 10, QOMAG 2 and LIB2 4, aperta is 8 and splits into 6 ordered and 2 free. With LIB2
    // 11, aperta is 1, the ordered part stops at 0 and the 1 left is free.
    riga.insert("QTA", qta);
    riga.insert("QOMAG", aperta - qta);
    riga.insert("PROVLIRE", 0);
    // The order row keeps in LIB1 the value that the invoice row holds as IVA.
    riga.insert("IVA", ordine.value("LIB1"));
    for (const char* campo : campi.testi) riga.insert(campo, TestoNonNullo(ordine.value(campo)));
    // Number, date and key of the order let the invoice row be traced back to it.
    riga.insert("NUMORD", f.numOrd);
    riga.insert("DATORD", f.dataOrd);
    riga.insert("ID_ORD", f.idOrdine);
    return riga;
}

}  // namespace

const CampiRigaFattura& campiRigaOrdine()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const CampiRigaFattura c{kCopiati, kTesti};
    return c;
}

const CampiRigaFattura& campiRigaTessile()
{
    static const CampiRigaFattura c{kCopiatiTessile, kTestiTessile};
    return c;
}

QString TestoNonNullo(const QVariant& valore)
{
    return valore.isNull() ? QString() : valore.toString();
}

// A Null in any of the three gives an invalid result instead of counting as 0, and
// GeneraRigheFattura then skips the row. Orders made from offers start with LIB2 at 0, which
// avoids this for that field.
QVariant QuantitaAperta(const QVariant& qta, const QVariant& qomag, const QVariant& lib2)
{
    if (qta.isNull() || qomag.isNull() || lib2.isNull()) return {};
    return qta.toDouble() + qomag.toDouble() - lib2.toDouble();
}

// Works for any order row table with these columns, paired with its own field list. It opens no
// transaction itself, so grouping the inserts and marks is up to the caller.
void GeneraRigheFattura(db::Database& main, const QString& righeOrdine,
                        const FatturaDaOrdine& fattura, const CampiRigaFattura& campi)
{
    // A table name cannot be a bound parameter, so it is joined into the text. The snapshot keeps
    // the loop steady while updateRows changes the same table.
    db::Recordset ordine = main.openRecordset(
        "SELECT * FROM " + righeOrdine + " WHERE ID_KEY=? ORDER BY RIGA",
        db::RecordsetType::Snapshot, {fattura.idOrdine});
    int numero = 0;
    for (; !ordine.eof(); ordine.moveNext()) {
        const QVariant aperta = QuantitaAperta(ordine.value("QTA"), ordine.value("QOMAG"),
                                               ordine.value("LIB2"));
        // Closed rows are skipped before the number rises, so invoice rows stay consecutive: if
        // row 2 of 3 is closed, rows 1 and 3 become 1 and 2.
        if (aperta.isNull() || aperta.toDouble() <= 0) continue;
        insertRow(main, "DETT_FAT",
                  rigaFattura(ordine, fattura, ++numero, aperta.toDouble(), campi));
        // LIB2 goes to the full QTA plus QOMAG, for instance 10 + 2 = 12, so QuantitaAperta gives
        // 0 and a second run does not invoice the row again.
        updateRows(main, righeOrdine,
                   {{"LIB2", ordine.value("QTA").toDouble() + ordine.value("QOMAG").toDouble()},
                    {"NUMFAT", fattura.numFat},
                    {"DATAFAT", fattura.dataFat},
                    {"ID_FAT", fattura.idFattura}},
                   "ID_KEY=? AND RIGA=?", {fattura.idOrdine, ordine.value("RIGA")});
    }
}

}  // namespace ordivo::documents
