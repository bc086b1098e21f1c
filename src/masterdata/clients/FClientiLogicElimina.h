// Deleting a client with every document and row that carries its code.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::masterdata {

// The word the panel asks for before a client is deleted.
inline constexpr auto kParolaConferma = "BRIVEL";

// The client's due dates, each with its collections through EliminaScadenza, in IDPAG order.
void EliminaScadenzeCliente(db::Database& db, const QString& codice);
// Everything that carries the client's code, the client row aside: due dates and collections,
// terms, destinations, activities, promotions, price surveys, agenda, orders, invoices,
// objectives, its correspondence and its contacts. Purchase history, product interests, pricing
// rules, delivery notes and the groups it headed stay. All or nothing.
void EliminaTuttoilResto(db::Database& db, const QString& codice);
// EliminaTuttoilResto and the CLIENTI row, in one transaction: any failure raises the engine's
// error and leaves every row as it was.
void EliminaCliente(db::Database& db, const QString& codice);

}  // namespace ordivo::masterdata
