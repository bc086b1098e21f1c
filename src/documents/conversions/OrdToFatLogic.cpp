// Open order rows into an invoice: the orders that can be invoiced, the user's work lines in
// the scratch database, the rows appended to an invoice and the orders settled by an invoice
// entered by totals.
#include "documents/conversions/OrdToFatLogic.h"

#include "documents/conversions/GeneraRigheFattura.h"
#include "documents/conversions/StagedRows.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/PulisciTestoSQL.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <vector>

namespace ordivo::documents {
namespace {

// Work-line fields taken from the order row as they stand.
constexpr const char* kDallaRiga[] = {"RIGA", "CODPRO", "DISEGNO", "VARIANTE", "DESCR",
                                      "DESCR2", "QTA", "ID_KEY", "PREZZO_VAL", "PRERIF",
                                      "COD_TIPO", "COD_RIFCLI", "APPOGGIO", "COD_AGENTE",
                                      "TIPOCONF", "STRATI", "PALLET"};

// Invoice-row fields taken from the order row as they stand.
constexpr const char* kDallOrdine[] = {
    "COD_TIPO", "UNM", "TIPOCONF", "STRATI", "PALLET", "DESCR", "DESCR2", "LINEA", "PREZZO",
    "PREZZO_VAL", "PROVV", "PROVSUBP", "SCONTO", "SC2", "SC3", "SC4", "SC5", "SCONTOTESTO",
    "IMPORTO", "IMPORTO_VAL", "SCLIRE", "SCLIRE_VAL", "PREMIO", "IMPFAB", "IMPFAB_VAL",
    "CONFEZIONE", "PESO", "IMPNETTO_VAL", "NOSCONTO", "COSTO_VAL", "IMPPAGE", "IMPPSUBAGE",
    "PREMIOAGE", "TRASPORTO_PERC", "PROVV_PESO_AGZ", "PROVV_PESO_AGE", "PROVV_CLI_PERC",
    "PROVV_CLI_VAL", "PROVV_VALORE", "PREMIOSUBAGE"};

// Invoice-row fields taken from the reviewed work line.
constexpr const char* kDallaRevisione[] = {"CODPRO", "DISEGNO", "VARIANTE", "APPOGGIO",
                                           "DITTA", "PRERIF", "COD_RIFCLI"};

// A work line read whole before any write, so the scratch file is not held meanwhile.
struct RigaLavoro {
    QVariantMap valori;
    double qtdaf() const { return valori.value("QTDAF").toDouble(); }
    double qtof() const { return valori.value("QTOF").toDouble(); }
    bool daFatturare() const { return qtdaf() != 0 || qtof() != 0; }
    // Something left to settle, whatever was proposed: paid quantity not matched, or free goods.
    bool daSaldare() const
    {
        return valori.value("QTA").toDouble() != valori.value("QTC").toDouble() ||
               valori.value("QTO").toDouble() != 0;
    }
};

std::vector<RigaLavoro> leggiRigheLavoro(db::Database& scratch)
{
    std::vector<RigaLavoro> righe;
    db::Recordset rs = scratch.openRecordset("SELECT * FROM TMPORDFAT",
                                             db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        RigaLavoro r;
        for (int i = 0; i < rs.fieldCount(); ++i) r.valori.insert(rs.field(i).name, rs.value(i));
        righe.push_back(std::move(r));
    }
    return righe;
}

// The order row a work line stands for; the first found.
db::Recordset rigaOrdine(db::Database& main, const RigaLavoro& r)
{
    const QVariant riga = r.valori.value("RIGA");
    QString sql = "SELECT * FROM DETT_ORD WHERE ID_KEY=? AND CODPRO=?";
    QVariantList parametri{r.valori.value("ID_KEY"), TestoNonNullo(r.valori.value("CODPRO"))};
    if (!riga.isNull()) {
        sql += " AND RIGA=?";
        parametri << riga;
    }
    return main.openRecordset(sql + " ORDER BY RIGA", db::RecordsetType::Dynaset, parametri);
}

void segnaRigaOrdine(db::Recordset& ordine, const FatturaAperta& f, double lib2)
{
    ordine.edit();
    ordine.setValue("NUMFAT", f.numFat);
    ordine.setValue("DATAFAT", f.dataFat);
    ordine.setValue("ID_FAT", f.idDoc);
    ordine.setValue("LIB2", lib2);
    ordine.update();
}

// An invoice row as the mapping gives it: field name -> value.
QVariantMap rigaFattura(const db::Recordset& ordine, const RigaLavoro& r, const FatturaAperta& f,
                        int numero)
{
    QVariantMap riga{{"ID_KEY", f.idDoc}, {"RIGA", numero}, {"CODCLI", f.codCli},
                     {"NUMFAT", f.numFat}, {"DATA", f.dataFat}};
    for (const char* campo : kDallOrdine) riga.insert(campo, ordine.value(campo));
    for (const char* campo : kDallaRevisione) riga.insert(campo, r.valori.value(campo));
    riga.insert("COD_AGENTE", TestoNonNullo(ordine.value("COD_AGENTE")));
    riga.insert("CODPRO_LISTINO", TestoNonNullo(ordine.value("CODPRO_LISTINO")));
    riga.insert("QTA", r.qtdaf());
    riga.insert("QOMAG", r.qtof());
    riga.insert("CODAGENZIA", f.codAgenzia);
    riga.insert("PROVLIRE_VAL", 0);
    riga.insert("IVA", ordine.value("LIB1"));
    // The former fulfilled quantity lets an abandoned invoice give the order row back.
    riga.insert("LIB2", ordine.value("LIB2"));
    riga.insert("NUMORD", r.valori.value("NUMORD"));
    riga.insert("DATORD", r.valori.value("DATA"));
    riga.insert("ID_ORD", r.valori.value("ID_KEY"));
    return riga;
}

// Every picked order records the invoice and its state is worked out again from its rows.
void segnaOrdini(db::Database& main, const FatturaAperta& f, const QList<OrdineScelto>& ordini)
{
    for (const OrdineScelto& o : ordini) {
        db::Recordset testata = main.openRecordset(
            "SELECT * FROM VENDITE WHERE ID_KEY=?", db::RecordsetType::Dynaset, {o.idKey});
        if (testata.eof()) continue;
        testata.edit();
        testata.setValue("NUMFAT", f.numFat);
        testata.setValue("DATFAT", f.dataFat);
        testata.update();
        common::AggiornaStatoOrdine(main, &testata);
    }
}

}  // namespace

Proposta PropostaRiga(double qta, double qomag, double lib2)
{
    // Fulfilled beyond paid and free goods: nothing is offered, never a negative free quantity.
    if (lib2 > qta) return {0, std::max(0.0, qomag - (lib2 - qta))};
    return {qta - lib2, qomag};
}

db::Recordset ApriOrdiniDaFatturare(db::Database& main, const FatturaAperta& fattura)
{
    QString sql = "SELECT DATA, NUMORD, DITTA, STATO, NUMFAT, DATFAT, ID_KEY, NRIFCLI, IMPORTO, "
                  "DATA_CONS FROM VENDITE WHERE CODCLI=? AND STATO<>'C' AND VALUTA=? "
                  "AND TIPODEP='Ordine'";
    QVariantList parametri{fattura.codCli, fattura.valuta};
    if (fattura.codDit != QLatin1String(kDittaVarie)) {
        sql += " AND DITTA=?";
        parametri << fattura.codDit;
    }
    return main.openRecordset(sql + " ORDER BY DATA", db::RecordsetType::Dynaset, parametri);
}

QList<OrdineScelto> OrdiniScelti(db::Recordset& ordini, const QList<int>& posizioni)
{
    QList<OrdineScelto> scelti;
    for (int posizione : posizioni) {
        ordini.setAbsolutePosition(posizione);
        scelti.append({ordini.value("ID_KEY").toInt(), TestoNonNullo(ordini.value("NUMORD")),
                       ordini.value("DATA").toDateTime(), TestoNonNullo(ordini.value("DITTA"))});
    }
    return scelti;
}

int CaricaRigheDaFatturare(db::Database& main, db::Database& scratch, const QString& codCli,
                           const QList<OrdineScelto>& ordini)
{
    common::SvuotaTabella(scratch.name(), "TMPORDFAT");
    db::Recordset lavoro = scratch.openRecordset("TMPORDFAT", db::RecordsetType::Dynaset);
    db::Transaction tx(scratch);
    int righe = 0;
    for (const OrdineScelto& o : ordini) {
        db::Recordset rs = main.openRecordset(
            "SELECT * FROM DETT_ORD WHERE ID_KEY=? AND (LIB2<>(QTA+QOMAG) OR QTA=0) ORDER BY RIGA",
            db::RecordsetType::Snapshot, {o.idKey});
        for (; !rs.eof(); rs.moveNext(), ++righe) {
            lavoro.addNew();
            lavoro.setValue("CODCLI", codCli);
            lavoro.setValue("NUMORD", o.numOrd);
            lavoro.setValue("DATA", o.data);
            lavoro.setValue("DITTA", o.ditta);
            for (const char* campo : kDallaRiga) lavoro.setValue(campo, rs.value(campo));
            lavoro.setValue("QTO", rs.value("QOMAG"));
            lavoro.setValue("QTC", rs.value("LIB2"));
            const Proposta p = PropostaRiga(rs.value("QTA").toDouble(),
                                            rs.value("QOMAG").toDouble(),
                                            rs.value("LIB2").toDouble());
            lavoro.setValue("QTDAF", p.qtdaf);
            lavoro.setValue("QTOF", p.qtof);
            lavoro.update();
        }
    }
    tx.commit();
    return righe;
}

QString ControllaCellaRevisione(int colonna, const QString& testo)
{
    if (colonna <= 5 || vb::IsNumeric(vb::Variant::fromQVariant(QVariant(testo)))) return {};
    return QStringLiteral("Quantità non numerica.");
}

int AggiungiRigheInFattura(db::Database& main, db::Database& scratch,
                           const FatturaAperta& fattura, int rigaBase,
                           const QList<OrdineScelto>& ordini)
{
    const std::vector<RigaLavoro> lavoro = leggiRigheLavoro(scratch);
    // The invoice form's rows are staged in the scratch file: written through this connection,
    // attached before the transaction, they stand or fall with the order marks.
    const QString righe = stagedTable(scratch, "DETT_FAT");
    attachStaged(main, righe);
    db::Transaction tx(main);
    int numero = rigaBase;
    for (const RigaLavoro& r : lavoro) {
        if (!r.daFatturare()) continue;
        db::Recordset ordine = rigaOrdine(main, r);
        if (ordine.eof()) continue;
        insertRow(main, righe, rigaFattura(ordine, r, fattura, numero++));
        // Paid and free quantities both count as fulfilled, never past what was ordered.
        const double tetto = ordine.value("QTA").toDouble() + ordine.value("QOMAG").toDouble();
        segnaRigaOrdine(ordine, fattura,
                        std::min(ordine.value("LIB2").toDouble() + r.qtdaf() + r.qtof(), tetto));
    }
    segnaOrdini(main, fattura, ordini);
    tx.commit();
    return numero - rigaBase;
}

void SaldaOrdiniSelezionati(db::Database& main, db::Database& scratch,
                            const FatturaAperta& fattura, const QList<OrdineScelto>& ordini)
{
    const std::vector<RigaLavoro> lavoro = leggiRigheLavoro(scratch);
    db::Transaction tx(main);
    for (const RigaLavoro& r : lavoro) {
        if (!r.daSaldare()) continue;
        db::Recordset ordine = rigaOrdine(main, r);
        if (ordine.eof()) continue;
        segnaRigaOrdine(ordine, fattura,
                        ordine.value("QTA").toDouble() + ordine.value("QOMAG").toDouble());
    }
    segnaOrdini(main, fattura, ordini);
    tx.commit();
}

}  // namespace ordivo::documents
