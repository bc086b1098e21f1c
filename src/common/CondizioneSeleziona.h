// The condition a list's "Seleziona" builds on a column's field from the cell picked.
#pragma once

#include "platform/db/FieldType.h"

#include <QString>

namespace ordivo::common {

// "(N='abc')", "(ISNULL(N) OR N='')", "(N=#12/31/2024#)", "(N=12.5)": by the field's type, a
// text that is no date or number gives FALSE or 0.
QString CondizioneSeleziona(const QString& campo, const QString& testoCella, db::FieldType tipo);

}  // namespace ordivo::common
