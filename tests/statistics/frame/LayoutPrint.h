// A statistics print rendered as the preview would show it, read back as text.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "reports/FpreviewReportLogic.h"

#include "support/ScriptedPrompter.h"

#include "platform/report/ReportDocument.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {

// Opens s.report as the report window does, sets what s hands over and renders it: one line
// per printed line, fields separated by tabs.
inline QString StampatoLayout(const StampaOperazione& s, db::Database& db)
{
    reports::FpreviewReportLogic logic;
    ordivo::test::ScriptedPrompter prompter;
    EXPECT_TRUE(logic.Apri(s.report, s.tabelleStampe, false, db, prompter)) << s.report.toStdString();
    if (!logic.Rpt)
        return {};
    logic.Rpt->layout().selectionFormula = s.selezione;
    for (const auto& [name, value] : s.formule)
        logic.Rpt_AssegnaFormula(name, value);
    for (const GruppoStampa& g : s.gruppi)
        logic.Rpt_AssegnaGroupCondition(g.area, g.campo, g.condizione, g.direzione);
    for (const QString& a : s.sezioniSoppresse)
        logic.Rpt->area(a).suppress = true;
    for (const QString& a : s.nuovaPaginaDopo)
        logic.Rpt->area(a).newPageAfter = true;
    const auto pages = logic.Rpt->render(db);
    QStringList all;
    for (int p = 0; p < int(pages.pages.size()); ++p)
        all << pages.pageLines(p);
    return all.join("\n");
}

}  // namespace ordivo::statistics
