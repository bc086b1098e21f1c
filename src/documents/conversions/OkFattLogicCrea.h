// The order form's "Crea" past its checks: the invoice made from the order, its rows, the
// delivery note and the order's marks in one transaction; due dates, counter and state after.
#pragma once

#include "documents/conversions/GeneraRigheFattura.h"
#include "documents/conversions/OkFattLogic.h"

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// The option of the invoicing panel: every open row (All) or the rows the user picks (Onlyc).
enum class RigheDaFatturare { Tutte, Scelte };

// The header fields an invoice takes from its order under the same name, and its rows' fields.
struct CampiFattura {
    std::span<const char* const> comeOrdine;
    bool bollaECampiLiberi = false;  // delivery note, free fields and base VAT of the order window
    const CampiRigaFattura* righe = nullptr;
};
const CampiFattura& campiFatturaOrdine();
const CampiFattura& campiFatturaTessile();

// The order form's state the command works on, as plain data. The order itself is read from
// the form's staged copy in the scratch database.
struct OrdineInFattura {
    StatoCreaFattura stato;     // what the checks read
    QString codCli;             // the client record shown
    qint32 idOrdine = 0;
    QString numOrd;             // as the form shows it
    QDateTime dataOrd;          // as the form shows it
    float fattoreConv = 1;      // of the document currency
    bool piuDitte = false;      // an order of several firms
    bool scProd = false;        // "Cumula gli sconti % sui singoli prodotti )"
    double totaleLordo = 0;     // the gross total, from the order's data
    QString codDitta;           // the firm record shown (COD)
    RigheDaFatturare righe = RigheDaFatturare::Tutte;
    QString datiIni;            // the agency-wide counters' file
    const CampiFattura* campi = nullptr;  // the order window's when not given
};

// What the form does next: open the invoice (key 0: nothing was written) and lock itself when
// the order is complete.
struct EsitoCrea {
    qint32 idFattura = 0;
    bool ordineCompleto = false;
};

// Runs the checks, lets the user pick the rows first when asked (scegliRighe fills the user's
// TMPORDFAT and answers false on cancel), then writes. The invoice number is checked again
// inside the writing transaction.
EsitoCrea CreaFattura(db::Database& main, db::Database& scratch, const OrdineInFattura& ordine,
                      ui::Prompter& prompter, const std::function<bool()>& scegliRighe);

}  // namespace ordivo::documents
