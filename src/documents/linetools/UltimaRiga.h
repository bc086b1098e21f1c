// The client's latest earlier row of a product among the rows a query found: by date, then by
// document number read as a number ("10" after "9"), a row of the open document stepped over.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ordivo::documents {

// The position (from 0) of the row to copy among the rows of `precedenti`; none when the
// query found none, or only the open document's own row (number and date both equal).
std::optional<int> posizioneUltimaRiga(db::Recordset& precedenti, const QString& numDocumento,
                                       const QDate& dataDocumento);

}  // namespace ordivo::documents
