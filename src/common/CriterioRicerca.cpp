#include "common/CriterioRicerca.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

namespace ordivo::common {

std::optional<QString> CriterioRicerca(const QString& campo, const QString& valore, bool esatta) {
    const QString colonna = u'[' + campo + u']';
    if (campo.startsWith(QLatin1String("DATA"), Qt::CaseInsensitive)) {
        const std::optional<double> data =
            vb::IsDate(vb::Variant(valore)) ? vb::parseDate(valore) : std::nullopt;
        if (!data) return std::nullopt;
        return colonna + (esatta ? QStringLiteral(" >= ") : QStringLiteral(" = ")) +
               db::jetDate(vb::dateOf(*data));
    }
    if (esatta) return colonna + QStringLiteral(" = ") + db::jetText(valore);
    // What the user types keeps its pattern meaning; "**" searches inside the field.
    return colonna + QStringLiteral(" LIKE ") + db::jetText(valore + u'*');
}

bool TrovaNelGiro(db::Recordset& rs, const QString& criterio, bool indietro, bool esatta) {
    if (!rs.isOpen() || rs.recordCountUpTo(1) == 0) return false;  // a paged list stays uncounted
    if (esatta) return rs.findFirst(criterio);
    if (!indietro) return rs.findNext(criterio) || rs.findFirst(criterio);
    return rs.findPrevious(criterio) || rs.findLast(criterio);
}

}  // namespace ordivo::common
