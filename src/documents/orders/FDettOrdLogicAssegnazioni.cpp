// Rows are grouped by product and firm before any availability is touched: one update per
// product, whatever the number of its rows.
#include "documents/orders/FDettOrdLogicAssegnazioni.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <QPair>

namespace ordivo::documents {

namespace {

// Works out how many pieces each product and firm gained or lost between opening the order and
// writing it back, then passes only the differences on. MemorizzaQuantitaIniziali must run at
// opening, because AggiornaAssegnazioni subtracts its list from the staged rows. A null code or
// firm is read as empty text on both sides, so the keys match.
QString testo(const db::Recordset& rs, const char* campo) {
    const QVariant v = rs.value(campo);
    return v.isNull() ? QString() : v.toString();
}

// The growth of one product and firm, negative when the order now holds fewer pieces.
struct Crescita {
    float pezzi = 0;
    QDateTime data;  // the first row's date
};

}  // namespace

QuantitaIniziali MemorizzaQuantitaIniziali(db::Database& main, qint32 idKey) {
    QuantitaIniziali out;
    db::Recordset rs = main.openRecordset(
        "SELECT CODPRO,DITTA,SUM(QTA*CONFEZIONE) AS QTA_TOT FROM DETT_ORD WHERE ID_KEY=? "
        "GROUP BY CODPRO,DITTA",
        db::RecordsetType::Snapshot, {idKey});
    for (; !rs.eof(); rs.moveNext())
        out << VoceQuantitaIniziale{testo(rs, "CODPRO"), testo(rs, "DITTA"),
                                    common::LeggiValoreNumerico(rs.value("QTA_TOT"), 0), false};
    return out;
}

float LeggiQuantitaIniziale(const QuantitaIniziali& iniziali, const QString& codPro,
                            const QString& ditta) {
    // The first exact match wins.
    for (const VoceQuantitaIniziale& v : iniziali)
        if (v.CodPro == codPro && v.Ditta == ditta) return v.QtaTot;
    return 0;
}

void AggiornaAssegnazioni(db::Database& main, db::Database& scratch,
                          const QuantitaIniziali& iniziali, const QDateTime& dataTestata) {
    QMap<QPair<QString, QString>, Crescita> crescite;
    db::Recordset rs = scratch.openRecordset(
        "SELECT CODPRO, DITTA, QTA, CONFEZIONE, DATA FROM DETT_ORD ORDER BY RIGA",
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        // Rows without a product code have no availability to move.
        if (rs.value("CODPRO").isNull()) continue;
        Crescita& c = crescite[{testo(rs, "CODPRO"), testo(rs, "DITTA")}];
        // Rows arrive in RIGA order, so the first valid date is kept for the whole group.
        if (!c.data.isValid()) c.data = rs.value("DATA").toDateTime();
        // Rows of 3 x 10 and 2 x 10 add up to 50; if the order opened with 40, the growth passed
        // on is 10.
        c.pezzi += common::LeggiValoreNumerico(rs.value("QTA"), 0) *
                   common::LeggiValoreNumerico(rs.value("CONFEZIONE"), 0);
    }
    for (const VoceQuantitaIniziale& v : iniziali) {
        auto it = crescite.find({v.CodPro, v.Ditta});
        // A product removed since opening starts from 0, so 12 opening pieces become -12.
        if (it == crescite.end()) it = crescite.insert({v.CodPro, v.Ditta}, {0, dataTestata});
        it->pezzi -= v.QtaTot;
    }
    // Unchanged products are skipped, so saving an order with the same quantities moves nothing.
    for (auto it = crescite.cbegin(); it != crescite.cend(); ++it)
        if (it->pezzi != 0)
            common::RiduciAssegnazione(main, it.key().first, it.key().second, it->data,
                                       it->pezzi);
}

}  // namespace ordivo::documents
