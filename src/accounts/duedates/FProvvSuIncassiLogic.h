// "Calcolo provvigioni su incassi": one due date, the collections that settle it, and the
// commissions matured on the ticked ones. No widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::accounts {

struct IncassoScadenza {
    QVariant data;
    QString numero;
    double importo = 0;  // the whole collection
    double saldo = 0;    // the part allotted to this due date
};

struct ScadenzaProvvigioni {
    int idPag = 0;
    QVariant scadenza, datFat;
    QString numFat;
    double importoVal = 0;
    QVariant totProv, totProvSub;  // maturable, document currency
    QString cliente, ditta;        // names, "???" when missing
    QList<IncassoScadenza> incassi;  // in date order
};

// nullopt when the due date does not exist; incassi empty when it has no collections.
std::optional<ScadenzaProvvigioni> LeggiScadenzaProvvigioni(db::Database& db, int idPag);

// Matured = ticked / amount x maturable; 0 when the maturable box is empty, not a number or 0,
// or the amount is 0.
double ProvvigioneMaturata(double spuntato, double importoVal, const QString& maturabile);

// "Ok": the two matured amounts as shown, both currency sides, marked as set by hand.
void SalvaProvvigioniMaturate(db::Database& db, int idPag, double agenzia, double agente);

}  // namespace ordivo::accounts
