// Both imports that fill RIEPORD, the agent package receive and the catalogue orders, show it
// through here.
#include "reports/RiepilogoImportazione.h"

#include "reports/FpreviewReport.h"

#include "platform/ui/WaitCursor.h"

namespace ordivo::reports {

void MostraRiepilogoImportazione()
{
    ui::ImpostaClessidra(true);
    FpreviewReport& anteprima = FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("RiepImport.rpt"), QString(), false);
    ui::ImpostaClessidra(false);
    if (!rpt)
        return;  // the report window said why
    anteprima.Rpt_Titolo(QStringLiteral("Riepilogo importazione"));
    anteprima.Mostra();
}

}  // namespace ordivo::reports
