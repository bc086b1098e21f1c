// The cash-book print's texts.
#include "accounts/collections/StPrimaLogic.h"

#include "common/ctlSelExtraLogic.h"

namespace ordivo::accounts {

// The selection must start with a complete condition, because the agency is appended with AND:
// without a period it begins with TRUE, which filters nothing. The period line is built alongside,
// so it names only what was really chosen.
TestiStampaPrima PreparaStampaPrimaNota(const SceltaStampaPrima& s) {
    TestiStampaPrima t;
    QString periodo;
    if (s.periodoSpuntato && !s.condizionePeriodo.isEmpty()) {
        t.selezione = s.condizionePeriodo;
        periodo = s.descrizionePeriodo;
    } else {
        t.selezione = QStringLiteral("TRUE ");
    }
    if (s.perCausale) periodo += QStringLiteral("  ( ") + s.testoCausale + QStringLiteral(" )");
    // Codes and names are typed by users: they reach the formula only as literals.
    t.selezione += QStringLiteral(" AND {PRIMANOTA.AGENZIA} = ") +
                   common::FormulaTextLiteral(s.agenzia) + QStringLiteral(" ");
    // An unset code adds no condition; a null one sets codiceNullo instead, as there is no value
    // to compare.
    if (s.perCausale && s.codCausale) {
        if (s.codCausale->isNull())
            t.codiceNullo = true;
        else
            t.selezione += QStringLiteral(" and {PRIMANOTA.TIPO} = ") +
                           common::FormulaTextLiteral(s.codCausale->toString());
    }
    t.extPeriodo = common::FormulaTextLiteral(periodo);
    return t;
}

// The cut applies to the name alone, so a heading has up to 13 characters: "Conto corrente" as
// income gives "E. Conto corr".
QString IntestazioneConto(bool entrata, const QString& nome) {
    return common::FormulaTextLiteral((entrata ? QStringLiteral("E. ") : QStringLiteral("U. ")) +
                                      nome.left(10));
}

}  // namespace ordivo::accounts
