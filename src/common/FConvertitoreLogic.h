// The currency converter's figures: an amount in one currency expressed in every other one.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>

#include <optional>

namespace ordivo::common {

struct RigaConversione {
    QString valuta;
    std::optional<double> importo;  // none when the currency's factor is missing or 0
};

// True when the text is a number as the user writes it ("1.234,5").
bool ImportoValido(const QString& importo);
// What the amount box shows after it is left: "1.234,50", or "0" for a text that is no number.
QString FormattaImporto(const QString& importo);
// One row for every other currency, as the table returns them; nothing when the amount is not a
// number or no currency is given.
std::optional<QList<RigaConversione>> CalcolaConversioni(db::Database& db,
                                                         const QString& importo,
                                                         const QString& valuta);

}  // namespace ordivo::common
