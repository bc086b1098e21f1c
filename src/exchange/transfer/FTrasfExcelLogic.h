// The sheet import apart from its window: the workbook's sheets, the check of the columns
// against the table, and the sheet's rows through the merge.
#pragma once

#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ordivo::exchange {

// The file versions CmbVers lists; the file is read by what it is, whichever is chosen.
inline const QStringList kVersioniExcel = {"Excel 3.0", "Excel 4.0", "Excel 5.0", "Excel 97",
                                           "Excel 2000"};
// The names offered when the workbook cannot be analysed.
inline const QStringList kFogliRiserva = {"Foglio1", "Foglio2", "Foglio3"};

// The sheet names in workbook order; raises ordivo::Error when the file is not a workbook.
QStringList ElencoFogli(const QString& percorso);
QString MessaggioAnalisiFallita();

// The sheet's column names the table lacks (without regard to case), in order.
QStringList CampiNonValidi(db::Database& db, const QString& tabella, const QStringList& colonne);
QString MessaggioCampiNonValidi(const QStringList& nomi);

enum class EsitoFoglio { Importato, FoglioIllegibile, CampiNonValidi, ImportazioneFallita };

// The sheet foglio of the workbook (its first row the field names) into tabella: checked,
// logged, staged and merged. A value a field refuses stops it before the archive is touched.
// messaggio is the text to show when not Importato.
EsitoFoglio ImportaFoglio(db::Database& db, const QString& percorso, const QString& foglio,
                          const QString& tabella, int flag, ImportLog& log,
                          const EsecutoreTabella& esegui, const QDateTime& quando,
                          QString& messaggio);

}  // namespace ordivo::exchange
