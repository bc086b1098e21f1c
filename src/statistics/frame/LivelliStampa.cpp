// The grouping levels of a statistics print on its report.
#include "statistics/frame/LivelliStampa.h"

#include "reports/FpreviewReportLogic.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include <algorithm>

namespace ordivo::statistics {

// Turns a list of levels into report groups: all but the last become new groups in front of the
// report's own one, which then receives the last level's field. With levels A, B and C the loop
// inserts B, then A before it, so A ends as GH1, B as GH2 and the report's own group as GH3 for C.
void InserisciLivelliReport(reports::FpreviewReportLogic& anteprima, const QList<LivelloReport>& livelli)
{
    const int n = int(livelli.size());
    if (n == 0)
        return;
    report::ReportDocument& rpt = anteprima.report();
    for (int i = n - 2; i >= 0; --i) {
        const LivelloReport& l = livelli[i];
        const auto campo = anteprima.Rpt_GetField(l.campoCR);
        if (!campo)
            throw report::Error(report::err::NoSuchField,
                                ("Campo di raggruppamento non trovato: " + l.campoCR).toStdString());
        const QString sorgente = u'{' + campo->key() + u'}';
        rpt.insertGroup(0, sorgente, 14, 0);
        // Inserted at place 0, the new group is GH1 until the next pass pushes it down.
        rpt.setSectionHeight(QStringLiteral("GH1"), 500);
        const bool primo = i == 0;
        rpt.addText(QStringLiteral("GH1"), (l.descr + u':').toUpper(), {100, 100, 3000, 300},
                    {QStringLiteral("Arial"), 12, true, primo, false});
        // Starts where the caption ends (100 + 3000) and takes the remaining width.
        rpt.addField(QStringLiteral("GH1"), sorgente, {3100, 100, rpt.sectionWidth() - 3100, 300},
                     {QStringLiteral("Arial"), 12, true, primo, false});
    }
    const LivelloReport& ultimo = livelli.back();
    const QString gh = QStringLiteral("GH%1").arg(n);
    anteprima.Rpt_AssegnaGroupCondition(gh, ultimo.campoCR, 14, 0);
    // Keeps a taller header from the layout, and otherwise makes room for text ending at 50 + 280
    // = 330.
    rpt.setSectionHeight(gh, std::max(rpt.sectionHeight(gh), 400));
    rpt.addText(gh, (ultimo.descr + u':').toUpper(), {100, 50, 3000, 280},
                {QStringLiteral("Arial"), 10, true, n == 1, false});
    rpt.addField(gh, ultimo.campoCR, {3100, 50, rpt.sectionWidth() - 3100, 280},
                 {QStringLiteral("Arial"), 10, true, n == 1, false});
}

}  // namespace ordivo::statistics
