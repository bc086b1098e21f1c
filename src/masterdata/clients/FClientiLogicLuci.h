// The card's side data of the current client: the seven lamps, the map search address and the
// bank data copied into the client's terms with every firm.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVector>

namespace ordivo::masterdata {

// Lamps in card order.
enum class Luce { Offerte, Ordini, Fatture, Pagamenti, Contatti, Note, Attivita, Conteggio };

// Which categories the client has, one existence query each (index by Luce).
QVector<bool> AggiornaLuci(db::Database& db, const QString& codice);

// The query the map service searches: the address with its commas as blanks, the postcode and
// the locality; percent-encoded into the service's search address, the query its last segment.
QUrl UrlMappa(const QString& indirizzoServizio, const QString& indirizzo, const QString& cap,
              const QString& localita);

// The bank boxes of the card as the terms store them.
struct DatiBanca {
    QString banca, agenzia, conto, abi, cab, cin, iban, bic;
};
// BANCADEST: trimmed bank, one blank, trimmed branch, cut at 100.
QString BancaDest(const QString& banca, const QString& agenzia);
// Writes the bank data into every CLIDITT row of the client with LASTUPDATE = adesso. A value a
// field cannot hold leaves that field as it was; the others are written. Returns the rows found.
int AggRelCli(db::Database& db, const QString& codice, const DatiBanca& dati, const QDateTime& adesso);

}  // namespace ordivo::masterdata
