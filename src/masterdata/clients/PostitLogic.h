// The sticky note of a client, a firm or a client-firm relation: which row holds it, reading it
// and writing it back.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::masterdata {

// The owner of a note: no firm code, the client; both codes, the relation; no client code, the
// firm.
struct ProprietarioNota {
    QString codCli, ditta;
};

// The stored note (Null included); nullopt when the owner's row does not exist.
std::optional<QVariant> LeggiNota(db::Database& db, const ProprietarioNota& proprietario);

// Writes testo when it differs from letto (what the window showed when it opened, Null as
// empty): an untouched note leaves another workstation's later text and a Null alone. Stamps
// LASTUPDATE; false when nothing was written (unchanged, or the owner's row is gone).
bool SalvaNota(db::Database& db, const ProprietarioNota& proprietario, const QVariant& letto,
               const QString& testo, const QDateTime& adesso);

}  // namespace ordivo::masterdata
