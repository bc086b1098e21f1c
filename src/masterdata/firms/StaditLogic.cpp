/*
 * Turns the mode and the two typed bounds into the report name, selection formula and title of the
 * firm print; it only builds text.
 */
#include "masterdata/firms/StaditLogic.h"

#include "common/ctlSelExtraLogic.h"

namespace ordivo::masterdata {

StampaDitte SelezioneStadit(const QString& indice, const QString& da, const QString& a,
                            bool dettaglio) {
    // Anything but exactly "LOC" selects by company name.
    const bool localita = indice == QLatin1String("LOC");
    const QString campo =
        localita ? QStringLiteral("{FORNIT.LOC}") : QStringLiteral("{FORNIT.RAGSOC}");
    // Spaces alone count as blank; a bound with text goes in untrimmed.
    const QString alto = a.trimmed().isEmpty() ? QStringLiteral("zzzzzzzzz") : a;
    StampaDitte s;
    // A list gives StaDit1.rpt, cards StaDit2.rpt.
    s.rpt = QStringLiteral("StaDit") + (dettaglio ? u'2' : u'1') + QStringLiteral(".rpt");
    s.formula = campo + QStringLiteral(" >= ") + common::FormulaTextLiteral(da) +
                QStringLiteral(" and ") + campo + QStringLiteral(" <= ") +
                common::FormulaTextLiteral(alto);
    s.titolo = localita ? QStringLiteral("Stampa Ditte selezionate per località")
                        : QStringLiteral("Stampa Ditte selezionate per ragione sociale");
    return s;
}

}  // namespace ordivo::masterdata
