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
#include <map>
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

// The picked orders' rows, each order read once through its ID_KEY index (never a query per
// line); fields by upper-case name.
class RigheOrdini {
public:
    explicit RigheOrdini(db::Database& main) : m_main(main) {}

    // The order row a work line stands for: same order and product, same RIGA when the line
    // has one; the first by RIGA. Null when it is gone.
    QVariantMap* trova(const RigaLavoro& r)
    {
        std::vector<QVariantMap>& righe = ordine(r.valori.value("ID_KEY").toInt());
        const QString codice = TestoNonNullo(r.valori.value("CODPRO"));
        const QVariant riga = r.valori.value("RIGA");
        for (QVariantMap& o : righe) {
            if (TestoNonNullo(o.value("CODPRO")).compare(codice, Qt::CaseInsensitive) != 0)
                continue;
            if (!riga.isNull() && o.value("RIGA").toInt() != riga.toInt()) continue;
            return &o;
        }
        return nullptr;
    }

    // Marks the row with the invoice and its new fulfilled quantity.
    void segna(QVariantMap& o, const FatturaAperta& f, double lib2)
    {
        const QVariantMap marchi{{"NUMFAT", f.numFat}, {"DATAFAT", f.dataFat},
                                 {"ID_FAT", f.idDoc}, {"LIB2", lib2}};
        QString condizione = "ID_KEY=? AND CODPRO=? AND ";
        QVariantList chiavi{o.value("ID_KEY"), o.value("CODPRO")};
        if (o.value("RIGA").isNull()) {
            condizione += "RIGA IS NULL";
        } else {
            condizione += "RIGA=?";
            chiavi << o.value("RIGA");
        }
        updateRows(m_main, "DETT_ORD", marchi, condizione, chiavi);
        for (auto it = marchi.begin(); it != marchi.end(); ++it) o.insert(it.key(), it.value());
    }

private:
    std::vector<QVariantMap>& ordine(qint32 id)
    {
        auto it = m_righe.find(id);
        if (it != m_righe.end()) return it->second;
        std::vector<QVariantMap>& righe = m_righe[id];
        db::Recordset rs = m_main.openRecordset(
            "SELECT * FROM DETT_ORD WHERE ID_KEY=? ORDER BY RIGA", db::RecordsetType::Snapshot,
            {id});
        for (; !rs.eof(); rs.moveNext()) {
            QVariantMap riga;
            for (int i = 0; i < rs.fieldCount(); ++i)
                riga.insert(rs.field(i).name.toUpper(), rs.value(i));
            righe.push_back(std::move(riga));
        }
        return righe;
    }

    db::Database& m_main;
    std::map<qint32, std::vector<QVariantMap>> m_righe;
};

// An invoice row as the mapping gives it: field name -> value.
QVariantMap rigaFattura(const QVariantMap& ordine, const RigaLavoro& r, const FatturaAperta& f,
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

QString ControllaQuantita(bool numerica, const QString& testo)
{
    if (!numerica || vb::IsNumeric(vb::Variant::fromQVariant(QVariant(testo)))) return {};
    return QStringLiteral("Quantità non numerica.");
}

QString ControllaCellaRevisione(int colonna, const QString& testo)
{
    return ControllaQuantita(colonna > 5, testo);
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
    RigheOrdini ordiniRighe(main);
    int numero = rigaBase;
    for (const RigaLavoro& r : lavoro) {
        if (!r.daFatturare()) continue;
        QVariantMap* ordine = ordiniRighe.trova(r);
        if (!ordine) continue;
        insertRow(main, righe, rigaFattura(*ordine, r, fattura, numero++));
        // Paid and free quantities both count as fulfilled, never past what was ordered.
        const double tetto = ordine->value("QTA").toDouble() + ordine->value("QOMAG").toDouble();
        ordiniRighe.segna(*ordine, fattura,
                          std::min(ordine->value("LIB2").toDouble() + r.qtdaf() + r.qtof(), tetto));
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
    RigheOrdini ordiniRighe(main);
    for (const RigaLavoro& r : lavoro) {
        if (!r.daSaldare()) continue;
        QVariantMap* ordine = ordiniRighe.trova(r);
        if (!ordine) continue;
        ordiniRighe.segna(*ordine, fattura,
                          ordine->value("QTA").toDouble() + ordine->value("QOMAG").toDouble());
    }
    segnaOrdini(main, fattura, ordini);
    tx.commit();
}

}  // namespace ordivo::documents
