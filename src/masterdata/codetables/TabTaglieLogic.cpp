// Size-table columns and cell checks.
#include "masterdata/codetables/TabTaglieLogic.h"

namespace ordivo::masterdata {

QString IntestazioneTaglia(int colonna) {
    if (colonna == 0) return QStringLiteral("Codice");
    if (colonna == 1) return QStringLiteral("T01");
    if (colonna < 10) return QStringLiteral("T0 %1").arg(colonna);
    return QStringLiteral("T %1").arg(colonna);
}

QString CampoTaglia(int colonna) {
    if (colonna == 0) return QStringLiteral("IDTAGLIA");
    // Two digits, padded with zero: column 7 gives T07 and column 20 gives T20. These are field
    // names, so they must not follow the looser spelling of the headings.
    return QStringLiteral("T%1").arg(colonna, 2, 10, QLatin1Char('0'));
}

QString TroncaValoreTaglia(const QString& valore, int dimensione) {
    // A size of zero or less sets no limit. With size 3, "ABCDE" becomes "ABC".
    if (dimensione <= 0 || valore.trimmed().size() <= dimensione) return valore;
    return valore.left(dimensione);
}

}  // namespace ordivo::masterdata
