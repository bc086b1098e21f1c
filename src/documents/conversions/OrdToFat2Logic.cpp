// Chosen rows of one order into an invoice.
#include "documents/conversions/OrdToFat2Logic.h"

#include "documents/conversions/GeneraRigheFattura.h"
#include "documents/conversions/OrdToFatLogic.h"
#include "documents/conversions/StagedRows.h"

#include "common/LeggiValoreNumerico.h"
#include "common/PulisciTestoSQL.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace ordivo::documents {
namespace {

// Work-line fields taken from the order row as they stand.
constexpr const char* kDallaRiga[] = {
    "CODCLI", "NUMORD", "DATA", "DITTA", "RIGA", "CODPRO", "COD_AGENTE", "DISEGNO", "VARIANTE",
    "DESCR", "DESCR2", "QTA", "TIPOCONF", "STRATI", "PALLET", "ID_KEY", "PREZZO_VAL", "PRERIF",
    "COD_RIFCLI", "APPOGGIO"};

// Invoice-row fields taken from the order row.
constexpr const char* kDallOrdine[] = {
    "UNM", "DITTA", "DESCR", "DESCR2", "LINEA", "PREZZO", "PREZZO_VAL", "PROVV", "PROVSUBP",
    "SCONTOTESTO", "IMPORTO", "IMPORTO_VAL", "SCLIRE", "SCLIRE_VAL", "PREMIO", "IMPFAB",
    "IMPFAB_VAL", "CONFEZIONE", "PESO", "IMPNETTO_VAL", "NOSCONTO", "NOPROVTOT", "COSTO_VAL",
    "IMPPAGE", "IMPPSUBAGE", "PREMIOAGE", "PREMIOSUBAGE", "TRASPORTO_PERC", "TRASP", "PRERIF",
    "PROVV_PESO_AGZ", "PROVV_PESO_AGE", "PROVV_CLI_PERC", "PROVV_CLI_VAL", "PROVV_VALORE",
    "COD_TIPO", "COD_RIFCLI"};

// Invoice-row fields taken from the reviewed work line.
constexpr const char* kDallaScelta[] = {"CODPRO", "DISEGNO", "VARIANTE", "APPOGGIO", "TIPOCONF",
                                        "STRATI", "PALLET"};

// Builds the DETT_FAT row for one chosen line as a map of field name to value, which insertRow
// turns into the column list and its parameters. Prices, discounts and commissions come from the
// order row, while product, packing and quantities come from the work line, so that the user's
// edits reach the invoice. Inserting a name twice would silently keep the last value, so a field
// belongs in one of the two lists or in a single insert.
QVariantMap rigaFattura(const db::Recordset& ordine, const db::Recordset& linea,
                        const TestataScelta& t, int numero)
{
    // DATA keeps only the day of the invoice date, with the time at midnight; the order row's
    // DATAFAT gets the date as it was passed.
    QVariantMap riga{{"ID_KEY", t.idKey}, {"RIGA", numero}, {"CODCLI", linea.value("CODCLI")},
                     {"NUMFAT", t.numFat}, {"DATA", QDateTime(t.data.date(), {})}};
    for (const char* campo : kDallOrdine) riga.insert(campo, ordine.value(campo));
    for (const char* campo : kDallaScelta) riga.insert(campo, linea.value(campo));
    riga.insert("COD_AGENTE", TestoNonNullo(ordine.value("COD_AGENTE")));
    riga.insert("CODPRO_LISTINO", TestoNonNullo(ordine.value("CODPRO_LISTINO")));
    riga.insert("QTA", common::LeggiValoreNumerico(linea.value("QTDAF"), 0));
    riga.insert("QOMAG", linea.value("QTOF"));
    riga.insert("CODAGENZIA", t.codAgenzia);
    riga.insert("PROVLIRE", 0);
    riga.insert("IVA", ordine.value("LIB1"));
    riga.insert("NUMORD", ordine.value("NUMORD"));
    riga.insert("DATORD", ordine.value("DATA"));
    riga.insert("ID_ORD", ordine.value("ID_KEY"));
    return riga;
}

}  // namespace

// The table is emptied before the check for an empty order, so lines of an earlier choice can't be
// taken for this one. The emptying stands outside the transaction, which covers only the added
// lines. The caller's recordset is walked from its first row and left at its end.
int CaricaRigheOrdine(db::Database& scratch, db::Recordset& righeOrdine)
{
    common::SvuotaTabella(scratch.name(), "TMPORDFAT");
    if (righeOrdine.recordCount() == 0) return 0;
    db::Recordset lavoro = scratch.openRecordset("TMPORDFAT", db::RecordsetType::Dynaset);
    db::Transaction tx(scratch);
    int righe = 0;
    for (righeOrdine.moveFirst(); !righeOrdine.eof(); righeOrdine.moveNext(), ++righe) {
        lavoro.addNew();
        for (const char* campo : kDallaRiga) lavoro.setValue(campo, righeOrdine.value(campo));
        const QVariant lib2 = righeOrdine.value("LIB2");
        lavoro.setValue("QTO", righeOrdine.value("QOMAG"));
        lavoro.setValue("QTC", lib2);
        if (lib2.isNull()) {  // never invoiced: the user says how much
            // Only the free quantity is proposed here; QTDAF is not set. A null LIB2 is thus told
            // apart from a LIB2 of 0, which takes the other branch and proposes the whole paid
            // quantity.
            lavoro.setValue("QTOF", righeOrdine.value("QOMAG"));
        } else {
            // With QTA 10 and QOMAG 2, a LIB2 of 4 proposes 6 paid and 2 free, a LIB2 of 11
            // proposes 0 and 1, and a LIB2 of 13 proposes 0 and 0.
            const Proposta p = PropostaRiga(righeOrdine.value("QTA").toDouble(),
                                            righeOrdine.value("QOMAG").toDouble(), lib2.toDouble());
            lavoro.setValue("QTDAF", p.qtdaf);
            lavoro.setValue("QTOF", p.qtof);
        }
        lavoro.update();
    }
    tx.commit();
    return righe;
}

// Columns 0 to 4 take whatever is typed, and the test for a number starts at column 5.
// ControllaCellaRevisione starts it at column 6, so the two can't be swapped. The limit follows
// the column order of the choice grid and must move with it.
QString ControllaCellaScelta(int colonna, const QString& testo)
{
    if (colonna < 5 || vb::IsNumeric(vb::Variant::fromQVariant(QVariant(testo)))) return {};
    return QStringLiteral("Quantità non numerica.");
}

int ScriviRigheScelte(db::Database& main, db::Database& scratch, const QString& righeOrdine,
                      const TestataScelta& testata)
{
    // The scratch table is read through the archive's own connection, by naming its file in the
    // query. Without an ORDER BY, the invoice rows are numbered in the order the engine returns
    // the lines.
    db::Recordset linea = main.openRecordset("SELECT * FROM " + stagedTable(scratch, "TMPORDFAT"),
                                             db::RecordsetType::Snapshot);
    int numero = 0;
    for (; !linea.eof(); linea.moveNext()) {
        const double qtdaf = common::LeggiValoreNumerico(linea.value("QTDAF"), 0);
        const double qtof = linea.value("QTOF").toDouble();
        // A negative paid quantity passes, a negative free one alone does not: QTDAF -2 writes a
        // row, QTDAF 0 with QTOF -1 is skipped.
        if (qtdaf == 0 && !(qtof > 0)) continue;
        if (linea.value("RIGA").isNull()) continue;  // nothing to find the order row by
        db::Recordset ordine = main.openRecordset(
            "SELECT * FROM " + righeOrdine + " WHERE ID_KEY=? AND RIGA=?",
            db::RecordsetType::Snapshot, {linea.value("ID_KEY"), linea.value("RIGA")});
        if (ordine.eof()) continue;
        // The number grows only here, after every skip, so RIGA runs from 1 without gaps and its
        // last value is also the count returned.
        insertRow(main, "DETT_FAT", rigaFattura(ordine, linea, testata, ++numero));
        // LIB2 starts from the value read before this update, with null counted as 0: 4 already
        // fulfilled, 6 paid and 2 free give 12. The order row is read again for each work line,
        // and the update uses the same two keys as that read.
        updateRows(main, righeOrdine,
                   {{"NUMFAT", testata.numFat},
                    {"DATAFAT", testata.data},
                    {"ID_FAT", testata.idKey},
                    {"LIB2", ordine.value("LIB2").toDouble() + qtdaf + qtof}},
                   "ID_KEY=? AND RIGA=?", {linea.value("ID_KEY"), linea.value("RIGA")});
    }
    return numero;
}

}  // namespace ordivo::documents
