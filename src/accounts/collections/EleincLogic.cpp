// The collection list's selection.
#include "accounts/collections/EleincLogic.h"

#include "common/CompletaData.h"
#include "common/ctlSelExtraLogic.h"

namespace ordivo::accounts {

// Builds the report's record selection and its printed period line from the same two dates; the
// firm condition is appended only when a firm is given.
QString SelezioneElencoIncassi(const QDate& dal, const QDate& al, const QString& ditta) {
    QString s = QStringLiteral("{risolti.data} >= ") + common::CreaFormulaData(dal) +
                QStringLiteral(" AND {risolti.data} <= ") + common::CreaFormulaData(al);
    if (!ditta.isEmpty())
        s += QStringLiteral(" AND {RISOLTI.DITTA}=") + common::FormulaTextLiteral(ditta);
    return s;
}

// For 1 January to 31 March 2024 the quoted text is "Periodo dal 01/01/2024 al 31/03/2024".
QString PeriodoElencoIncassi(const QDate& dal, const QDate& al) {
    return common::FormulaTextLiteral(QStringLiteral("Periodo dal ") +
                                      dal.toString(QStringLiteral("dd/MM/yyyy")) +
                                      QStringLiteral(" al ") +
                                      al.toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace ordivo::accounts
