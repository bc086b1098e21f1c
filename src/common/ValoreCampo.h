// What an outside value becomes in a field of a given type: the text of a text file or a
// sheet's cell, converted as the database converts it, or refused.
#pragma once

#include <QString>
#include <QVariant>

namespace ordivo::db { struct Field; }
namespace ordivo::sheet { struct Cell; }

namespace ordivo::common {

// Text as the database converts it into a field of that type: numbers and dates as the Italian
// settings write them, yes/no as "Vero"/"Falso"; raises db::Error 3421 when it does not read.
QVariant valoreDaTesto(const db::Field& campo, const QString& testo);
// A cell's own value for a field: numbers, dates and yes/no as they are, text converted as
// above, an empty cell Null.
QVariant valoreDaCella(const db::Field& campo, const sheet::Cell& cella);

}  // namespace ordivo::common
