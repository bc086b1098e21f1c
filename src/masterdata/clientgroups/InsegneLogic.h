// Client groups without widgets: the position caption, the head client shown, adding the new
// group and checking a name before it is written (length, and no second group of that name).
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace ordivo::masterdata {

inline constexpr int kLunghezzaGruppo = 60;
inline constexpr const char* kNuovoGruppo = "Nuovo Gruppo";
inline constexpr const char* kNonDefinito = "Non definito";

// " 3/ 7" for the third of seven; " 0/ 0" with no groups.
QString PosizioneGruppo(int posizione, int totale);

// The head clients (CPG set), searched for the name to show.
db::Recordset ApriCapigruppo(db::Database& db);
// The name of the head client with that code among the head clients, else "Non definito".
QString MostraCapogruppo(db::Recordset& capigruppo, const QVariant& codCapo);

// "Aggiungi": the new group written at once; the message when one of that name exists.
QString AggiungiGruppo(db::Database& db);

// The message that refuses a name typed for a group (empty: accepted). The name of the group
// being renamed (vecchio) may stay as it is, in any case.
QString ControllaNomeGruppo(db::Database& db, const QString& nuovo, const QVariant& vecchio);

}  // namespace ordivo::masterdata
