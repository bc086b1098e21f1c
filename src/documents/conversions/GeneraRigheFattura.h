// An order's open rows copied into a new invoice, each order row marked as fulfilled.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace ordivo::db {
class Database;
class Recordset;
}  // namespace ordivo::db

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

// The fields every invoice row made from an order starts with.
void IntestaRigaFattura(db::Recordset& riga, qint32 idFattura, int numero, const QString& codCli,
                        const QString& numFat, const QDateTime& dataFat);
// A code as the invoice keeps it: Null becomes the empty text.
QString TestoNonNullo(const QVariant& valore);

// What is left to fulfil of a row: quantity + free quantity - fulfilled; Null when any of the
// three is Null.
QVariant QuantitaAperta(const QVariant& qta, const QVariant& qomag, const QVariant& lib2);

// Adds to DETT_FAT one row per order row with something open (RIGA from 1, no gaps), in the
// order the recordset holds them, and marks each order row fulfilled (LIB2 = QTA + QOMAG) with
// the invoice. Runs inside the caller's transaction; leaves the rows recordset at its end.
void GeneraRigheFattura(db::Database& main, db::Recordset& righeOrdine,
                        const FatturaDaOrdine& fattura);

}  // namespace ordivo::documents
