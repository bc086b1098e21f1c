// An order's open rows copied into a new invoice, each order row marked as fulfilled.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <span>

namespace ordivo::documents {

// The invoice being made and the order it comes from, as the order form shows them.
struct FatturaDaOrdine {
    qint32 idFattura = 0;
    QString numFat;
    QDateTime dataFat;
    QString codCli;
    qint32 idOrdine = 0;
    QString numOrd;      // as the order form shows it
    QDateTime dataOrd;
};

// A code as the invoice keeps it: Null becomes the empty text.
QString TestoNonNullo(const QVariant& valore);

// What is left to fulfil of a row: quantity + free quantity - fulfilled; Null when any of the
// three is Null.
QVariant QuantitaAperta(const QVariant& qta, const QVariant& qomag, const QVariant& lib2);

// The fields an invoice row takes from its order row: as they stand, and codes kept non-Null.
struct CampiRigaFattura {
    std::span<const char* const> copiati;
    std::span<const char* const> testi;
};
// The order window's list, and the textile window's (discounts and the row's earlier LIB2).
const CampiRigaFattura& campiRigaOrdine();
const CampiRigaFattura& campiRigaTessile();

// Adds to DETT_FAT one row per order row with something open (RIGA from 1, no gaps), the order
// rows read by RIGA from righeOrdine (DETT_ORD, or the order form's staged copy as
// stagedTable names it), and marks each order row fulfilled (LIB2 = QTA + QOMAG) with the
// invoice. A row whose LIB2 passes QTA (free goods invoiced by hand before) is invoiced for no
// ordered and its open free quantity, never a negative quantity. Runs inside the caller's
// transaction.
void GeneraRigheFattura(db::Database& main, const QString& righeOrdine,
                        const FatturaDaOrdine& fattura,
                        const CampiRigaFattura& campi = campiRigaOrdine());

}  // namespace ordivo::documents
