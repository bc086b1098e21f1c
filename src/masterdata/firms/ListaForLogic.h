// The firm list's grid: its columns and the rules of a firm typed into its new-row line.
#pragma once

#include "platform/ui/GridColumn.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace ordivo::db { class Recordset; }

namespace ordivo::masterdata {

const QList<ui::GridColumn>& ColonneListaFor();

// The pending new row just before it is written: the message that refuses it (an empty code,
// the reserved code "VARIE"), or empty after stamping it as the card would (active,
// LASTUPDATE).
QString ControllaNuovaDittaLista(db::Recordset& riga, const QDateTime& adesso);

}  // namespace ordivo::masterdata
