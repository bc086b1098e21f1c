// The order form's "Crea": whether an invoice can be made from the order as the form shows it.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// The order form's state that the command reads, as plain data.
struct StatoCreaFattura {
    bool impedisciChiamata = false;  // an invoice is already being shown
    QString fattNum;                 // as typed
    QVariant fatDate;                // the date picker's value
    QString dittaOrdine;             // the order's DITTA
    QString modPag;                  // the payment-method box
    int righeOrdine = 0;
    double totaleNetto = 0;          // the order's net total, from its data
    bool richiedeRighe = true;       // refuse an order without rows or amount (not textile)
};

// The first failing check's message and icon; an empty message lets the command go on.
struct VerificaCrea {
    QString messaggio;
    int icona = 0;
    bool ok() const { return messaggio.isEmpty(); }
};

// The checks in the order the user meets them; the number is looked up among the firm's
// invoices of the date's year.
VerificaCrea ControllaCreaFattura(db::Database& main, const StatoCreaFattura& stato);

// Shows a failed check; true when the command may go on.
bool MostraVerificaCrea(const VerificaCrea& verifica, ui::Prompter& prompter);

}  // namespace ordivo::documents
