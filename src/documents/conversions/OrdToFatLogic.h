// Open order rows into an invoice: the orders that can be invoiced, the user's work lines in
// the scratch database, the rows appended to an invoice and the orders settled by an invoice
// entered by totals.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace ordivo::documents {

// The firm argument of a multi-firm invoice.
inline constexpr const char* kDittaVarie = "VARIE";

// The invoice the orders go into, as the invoice form passes it.
struct FatturaAperta {
    QString codCli;
    QString numFat;
    QDateTime dataFat;
    QString codDit;   // or "VARIE"
    QString valuta;
    qint32 idDoc = 0;
    QString codAgenzia;  // the current agency, stamped on appended rows
};

// One order the user picked, in the order he picked it.
struct OrdineScelto {
    qint32 idKey = 0;
    QString numOrd;
    QDateTime data;
    QString ditta;
};

// What to propose of a row: paid quantity and free quantity still to invoice. A row fulfilled
// beyond its paid quantity has had part of its free goods already; one fulfilled beyond both
// is offered nothing.
struct Proposta {
    double qtdaf = 0;
    double qtof = 0;
};
Proposta PropostaRiga(double qta, double qomag, double lib2);

// The client's orders not fully fulfilled in the invoice's currency, of its firm unless
// "VARIE", oldest first.
db::Recordset ApriOrdiniDaFatturare(db::Database& main, const FatturaAperta& fattura);
// The picked orders as the list shows them, in click order.
QList<OrdineScelto> OrdiniScelti(db::Recordset& ordini, const QList<int>& posizioni);

// Empties the user's TMPORDFAT and fills it with the open rows of the picked orders. Returns
// the number of lines.
int CaricaRigheDaFatturare(db::Database& main, db::Database& scratch, const QString& codCli,
                           const QList<OrdineScelto>& ordini);

// Why a cell edit is refused ("" to accept): a cell that holds a quantity takes only a number.
QString ControllaQuantita(bool numerica, const QString& testo);
// Why a review-grid cell edit is refused ("" to accept): quantities must be numbers.
QString ControllaCellaRevisione(int colonna, const QString& testo);

// Appends to the invoice form's rows staged in the scratch database (DETT_FAT) one row per
// work line with something to invoice, RIGA from rigaBase, marks each order row and then each
// picked order (number, date, state). Returns the rows written. The appended rows and every
// mark stand or fall together.
int AggiungiRigheInFattura(db::Database& main, db::Database& scratch,
                           const FatturaAperta& fattura, int rigaBase,
                           const QList<OrdineScelto>& ordini);

// Settles the picked orders by an invoice entered by totals: every open row counts as wholly
// fulfilled by the invoice, every picked order records it and gets its state. All or nothing.
void SaldaOrdiniSelezionati(db::Database& main, db::Database& scratch,
                            const FatturaAperta& fattura, const QList<OrdineScelto>& ordini);

}  // namespace ordivo::documents
