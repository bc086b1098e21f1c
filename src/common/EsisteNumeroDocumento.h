// Currency lookups and the checks on document numbers and currencies in use.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::common {

// Conversion factor of a currency (amount x factor = amount in the reference currency) and its
// kind (TIPO); 1 and "" for a code that is not in VALUTE. A Null factor or kind raises 94.
double RicavaFattoreConversione(db::Database& db, const QString& valuta, QString* tipo = nullptr);
// Decimals of a currency's amounts; 0 for a code that is not in VALUTE.
int RicavaDecimaliValuta(db::Database& db, const QString& valuta);
// Decimals of a price list's prices (the list found by its ID_KEY index, on ID_INTERNO); 0 for
// an unknown list or a Null or non-numeric value.
int RicavaDecimaliListino(db::Database& db, const QString& idListino);
// The first currency marked as reference; "Euro" when none is.
QString RicavaValutaRiferimento(db::Database& db);
// True when orders, offers or invoices use the currency (only the client's, when one is given).
bool VerificaValutaUsata(db::Database& db, const QString& valuta, const QString& codCli = {});

enum class TipoDocumento { Ordine, Offerta, Fattura };  // "O", "P", "F"

// True when another document of that kind bears the number in the calendar year of data:
// orders and offers of the firm (when settoreTessile is on, the agency's offers, or its
// documents of every other kind, as textile documents are numbered per agency), invoices of
// the firm. idKey is the document's own ID_KEY, 0
// for a new one; that row does not count.
bool EsisteNumeroDocumento(db::Database& db, TipoDocumento tipo, const QString& numero,
                           const QDate& data, const QString& dittaOAgenzia, qint32 idKey,
                           bool settoreTessile = false);

}  // namespace ordivo::common
