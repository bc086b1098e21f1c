// Purchases by town, without windows: the town list and the print's selection.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace ordivo::accounts {

inline constexpr char kTitoloRiepilogoAcquisti[] = "Stampa riepilogo ordini per provincia cliente";

// Every client town once, sorted, the empty town first (a client without a town is there too).
QStringList LeggiLocalitaClienti(db::Database& db);

// The invoice rows of the period, both days included, of the clients of that town; the empty
// town also takes the clients whose town was never written.
QString SelezioneRiepilogoAcquisti(const QDate& dal, const QDate& al, const QString& localita);

}  // namespace ordivo::accounts
