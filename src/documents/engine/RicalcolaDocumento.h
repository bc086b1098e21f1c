// Recalculation of an order, offer or invoice: every row's prices, amounts and commissions,
// then the header totals.
#pragma once

#include "documents/engine/RecalcState.h"

#include "platform/db/Forward.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>

namespace ordivo::documents {

// The free-goods value of the document recalculated last, in the base currency (read by the
// invoice print).
inline double ValoreOmaggiDoc = 0;

struct RicalcoloAmbiente {
    // Where currencies and price lists are looked up; none: the header's own database.
    db::Database* archivio = nullptr;
    bool settoreTessile = false;          // textile sector: pieces by request type
    QString tipoRichiestaCorrente;        // for textile rows without a request type
    // Shows the net goods for statistics in the open window of kind "O" or "F".
    std::function<void(const QString& kind, const QString& text)> mostraNettoMerce;
    // Commission classes for mode "CS"; left empty, the firm's classes in the archive apply.
    std::function<void(RowRecord& row, float netPrice, bool keep)> applicaClassi;
    // The statements the rows of orders and of invoices are opened with, made by the first
    // recalculation that needs one: a caller recalculating many documents of one archive
    // passes them all one environment, which makes them once.
    mutable std::array<QString, 2> istruzioniRighe;
    // The decimals of each currency and price list, as the first recalculation of the run read
    // them: a caller that changes those tables between documents passes a new environment.
    mutable QHash<QString, int> decimaliValute;
    mutable QHash<QString, int> decimaliListini;
    // The caller's open transaction holds the whole run and is rolled back on any error that
    // leaves a document: the documents then take no savepoint of their own, which would copy
    // every page they change once more.
    bool nellaTransazioneDelChiamante = false;
};

// kind "F" works on FATTURE/DETT_FAT, any other on VENDITE/DETT_ORD. header is positioned on the
// document (none or empty: nothing happens); rows none opens the document's rows in db, the
// database that holds the header. Rows are closed on return. Failing steps are skipped.
void RicalcolaDocumento(db::Database& db, const QString& kind, db::Recordset* header,
                        db::Recordset* rows, double& totaleSconti, double& totaleSpese,
                        double& totalePezzi, const RicalcoloAmbiente& ambiente = {});

}  // namespace ordivo::documents
