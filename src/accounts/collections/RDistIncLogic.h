// The reprint of cheque dispatch lists: the firms offered and each firm's sent lists.
#pragma once

#include "accounts/collections/DistintaAssegni.h"

#include "platform/db/Forward.h"

#include <QList>

namespace ordivo::accounts {

inline constexpr char kNessunaAzienda[] = "Nessuna azienda definita, impossibile proseguire";

struct DittaElenco {
    QString cod, ragSoc;
};
// The active firms (INATTIVO not 1; a firm without the mark is not offered), by name.
QList<DittaElenco> DitteAttive(db::Database& db);

struct DistintaElencata {
    DistintaInviata distinta;
    QString descrizione;  // "N. 2 DEL 15/03/2024"
};
// The firm's sent lists, newest first; one per distinct notes and currency.
QList<DistintaElencata> DistinteInviate(db::Database& db, const QString& ditta);

}  // namespace ordivo::accounts
