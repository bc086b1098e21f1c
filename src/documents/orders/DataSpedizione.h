// The "sent on" stamp of an order as its window shows it: written by the window itself or by the
// report window's mark after a mail, in either of their two forms.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ordivo::documents {

// "dd/mmm/yyyy hh:mm:ss" with the Italian month: "05/mar/2024 14:30:00".
QString TestoDataSpedizione(const QDateTime& quando);
// Reads that, "dd/mm/yyyy hh:mm:ss" and the report window's "dd/mm/yyyy hh.mm.ss"; nothing
// otherwise.
std::optional<QDateTime> LeggiDataSpedizione(const QString& testo);

// The staged header of the order takes the mark too, so the window's "Ok" writes it back
// instead of the empty value it was staged with.
void MarcaSpeditoStaged(db::Database& scratch, const QDateTime& quando);

}  // namespace ordivo::documents
