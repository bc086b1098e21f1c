// A document header's price list box: the candidate lists ranked afresh for the header and shown,
// the one the header keeps current.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::documents {

struct HeaderLists;

struct PriceListScope {
    QString cliente;         // the document's client code
    bool multiDitta = false; // a document of several firms ranks without a firm
    QString stagione;        // the season term, "" for none
    QDate data;              // the document date; none: today
    QString listinoTestata;  // the header's LISTINO
};

// Ranks the lists into listini and shows them in box, on the header's list while it is still a
// candidate (else the best one, after saying the header's list is lost). Nothing happens and
// false comes back without a client, or without a firm on a one-firm document.
bool loadPriceLists(db::Database& main, const HeaderLists& lists, const PriceListScope& scope,
                    db::Recordset& listini, QComboBox* box);

}  // namespace ordivo::documents
