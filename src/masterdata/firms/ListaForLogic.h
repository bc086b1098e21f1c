// The firm list's grid: its columns and the rules of a firm typed into its new-row line.
#pragma once

#include "platform/ui/GridColumn.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace ordivo::db {
class Database;
class Recordset;
struct Field;
}  // namespace ordivo::db

namespace ordivo::masterdata {

const QList<ui::GridColumn>& ColonneListaFor();
// Every firm ordered by campoOrd (a FORNIT field; error 3265 otherwise), updatable.
db::Recordset ApriListaFor(db::Database& db, const QString& campoOrd);
// A text typed into a cell of a text field longer than the field: its leftmost characters;
// other values as typed.
QVariant TagliaCella(const db::Field& campo, const QVariant& digitato);

// The pending new row just before it is written: the message that refuses it (an empty code,
// the reserved code "VARIE"), or empty after stamping it as the card would (active,
// LASTUPDATE).
QString ControllaNuovaDittaLista(db::Recordset& riga, const QDateTime& adesso);

}  // namespace ordivo::masterdata
