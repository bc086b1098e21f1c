// Received due dates checked for those already here and imported as new ones with their
// collections and links. No widgets.
#pragma once

#include "exchange/duedates/FImpScadIncLogic.h"

#include "platform/db/Forward.h"

#include <QHash>
#include <QString>

namespace ordivo::exchange {

struct VerificaScadenzeEsito {
    int coppie = 0;               // pairs of a local and a file due date with one key
    QHash<int, int> primoLocale;  // the file's IDPAG -> the first local due date found
    QString didascalia;
};

// Lists in the file's APPOGGIO each pair of a file due date (IDPAG) and a local one with its
// key (IDDEST), the file's order first, then the local one's.
VerificaScadenzeEsito VerificaScadenze(db::Database& main, db::Database& file,
                                       const ProgressoImport& progresso = {});
// The list of pairs on the file, the file's due date's fields under their own names.
QString QueryAnomalieScadenze();

// Adds every due date of the file, in the order of campoOrdinamento, with its collections and
// links under new keys; one already here is replaced (the first local one found) with pSost,
// else left out. All in one transaction.
RiepilogoImport ImportaScadenze(db::Database& main, db::Database& file,
                                const VerificaScadenzeEsito& verifica, bool pSost,
                                const QString& campoOrdinamento,
                                const ProgressoImport& progresso = {});

}  // namespace ordivo::exchange
