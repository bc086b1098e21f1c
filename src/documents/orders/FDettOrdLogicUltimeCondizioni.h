// The client's last conditions for a product copied into a new row, instead of the price list.
#pragma once

#include "documents/linetools/ListProducts.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

struct ContestoUltimeCondizioni {
    QString CodCliente;
    QString TxtNum;            // the open document's number and date
    QVariant TxtData;
    QString DataUltFat;        // only rows dated on or after it, when it reads as a date
    bool ultimeCondizioni = false;  // "Ultime condiz. usate": more than the price
    QString ScFisso;           // the fixed discount text, applied when above 0
    QString CodValuta;
    float FattConvDoc = 1;
    QString valutaMostrata;    // the currency shown in the header
    RsListino listino;         // the VAT of the product comes from the current list
};

// The earlier row: the latest by date, then by number read as a number ("10" after "9"); a row
// of the open document itself steps back once. False, row untouched, when there is none; true
// once the row was filled and saved.
bool RicavaUltimeCondizioni(db::Database& main, db::Recordset& row,
                            const ContestoUltimeCondizioni& c, ui::Prompter& prompter);

}  // namespace ordivo::documents
