// Field captions read from the caption file, and the Italian names of the field types.
#pragma once

#include "platform/db/FieldType.h"

#include <QString>

namespace ordivo::exchange {

// The caption of table.field in cmptrad.def (the program folder's copy first, then the shipped
// one), or the field name as passed when the file gives none.
QString TraduciCampo(const QString& table, const QString& field);
// As above, from the caption file at path.
QString TraduciCampo(const QString& path, const QString& table, const QString& field);

// "Logico", "Testo", ... for a type code of the engine; "Altro" for any other code.
QString DescrizioneTipoDato(int type);
inline QString DescrizioneTipoDato(db::FieldType type) { return DescrizioneTipoDato(int(type)); }

}  // namespace ordivo::exchange
