// A new stock document: the proposed delivery-note number, the checks of its panel and the
// header written at "Ok", with the counter following it.
#pragma once

#include "stock/StockRecords.h"

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::stock {

// IncrementaCodice of [Deposito] UltimaBolla, read whole; a missing key reads "0", giving "1".
QString NumeroProposto(const QString& datiIni);
// After a delivery-note document is stored: the counter takes its number, never moving back.
void AggiornaUltimaBolla(const QString& datiIni, const QString& numero);

// The panel as typed.
struct NuovoDocumento {
    Causale causale;
    bool cliente = true;  // "Cliente" chosen, else "Fornitore"
    QString codice, numero;
    QString dataDoc, data, dataIni;  // the three date boxes
    QString causTrasp, aspetto, nColli, vettore, oraIni;
    QString agenzia;  // COD of the current agency, empty when none
};

struct EsitoNuovo {
    bool ok = true;
    QString messaggio;
    int icona = 0;
};

// The checks in their order; the last refuses a document whose key is already stored.
EsitoNuovo ControllaNuovoDocumento(db::Database& db, const NuovoDocumento& d);

// True when DETT_MAG holds a row of that code, number, date and causal.
bool EsisteDoc(db::Database& db, const QString& cod, const QString& nDoc, const QVariant& data,
               const QString& caus);
// True when MOVMAG holds a header with that key.
bool EsisteTestata(db::Database& db, const ChiaveDoc& chiave);

// The leading number of the packages text: "3 scatole" 3, "scatole 3" 0.
double NumeroColli(const QString& testoColli);
// The carrier as stored: its first 40 characters.
QString VettoreMemorizzato(const QString& vettore);

// Adds the header to the list's recordset and leaves the list on it. Checked beforehand.
void ScriviNuovoDocumento(db::Recordset& lista, const NuovoDocumento& d);

}  // namespace ordivo::stock
