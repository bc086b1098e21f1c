// The invoices made from an order, listed on the order window's management tab.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace ordivo::documents {

struct DocCollegato {
    QString NUMFAT;
    QVariant DATA;
    QString DITTA;
    qint32 ID_KEY = 0;
};

// Each invoice once, however many of its rows came from the order; none for an order not yet
// stored (key 0).
QList<DocCollegato> CaricaDocCollegati(db::Database& main, qint32 idOrdine);

// The box shown when a window opened from an invoice is asked for another invoice.
inline const QString kVisualizzazioneFatturaAttiva =
    QStringLiteral("E' già attiva una visualizzazione di una fattura.");

}  // namespace ordivo::documents
