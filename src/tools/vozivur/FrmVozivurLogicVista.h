// The second view of the lookup window: the contacts of a client or firm, an agent's
// activities over a chosen period.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/GridColumn.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ordivo::vozivur {

// The periods of the period list, by index.
inline constexpr int kPeriodoOdierne = 0;
inline constexpr int kPeriodoSettimana = 1;
inline constexpr int kPeriodoMese = 2;
inline constexpr int kPeriodoDal = 3;
QStringList VociPeriodo();

struct Periodo {
    QDate inizio;
    QDate fine;
};

// The period of the chosen index on the day oggi. For "Dal ..." the two boxes' texts are read
// as day/month/year; a box that holds no date is set to oggi ("dd/mm/yyyy") first.
Periodo RicavaPeriodo(int indice, const QDate& oggi, QString& dal, QString& al);

// tipo "C" for a client's contacts, "D" for a firm's; ordered by name.
db::Recordset ApriContatti(db::Database& db, const QString& codice, const QString& tipo);
// The agent's activities from the start of the first day to the end of the last, by date
// and time.
db::Recordset ApriAttivita(db::Database& db, const QString& codAgente, const Periodo& periodo);

// The columns of the view over a grid larghezza twips wide.
QList<ui::GridColumn> ColonneContatti(int larghezza);
QList<ui::GridColumn> ColonneAttivita(int larghezza, bool odierne);
// The grid's caption: the contacts of a client (tipo "C") or firm, the activities of an agent.
QString TitoloContatti(const QString& tipo, const QString& nome);
QString TitoloAttivita(const QString& nome);

}  // namespace ordivo::vozivur
