// Activities repeated on a schedule apart from the window: the dates of a series, the checks
// of "Esegui" and the series written.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace ordivo::planning {

// One date every `giorni` days after the start, while the end lies after it, each moved past
// holidays (and the weekend days asked for); a move shifts the later dates too.
QList<QDate> SerieRipetuta(const QDate& inizio, const QDate& fine, int giorni,
                           bool saltaSabato, bool saltaDomenica);

struct Ripetizione {
    QString dataIni, dataFin, giorni, ora, tipo, agente;
    bool saltaSabato = false, saltaDomenica = false;
};

// Every failing check's message, in order; empty when "Esegui" may go on.
QStringList VerificaRipetizione(const Ripetizione& r);

// Writes the series for codcli as activities of kind tipoAtt in one transaction; returns the
// rows added.
int CreaRipetizione(db::Database& db, const Ripetizione& r, const QString& codcli,
                    const QString& tipoAtt, const QDateTime& adesso);

}  // namespace ordivo::planning
