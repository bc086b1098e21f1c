// The reprint of a sent cheque dispatch list.
#include "accounts/collections/DistintaAssegniStampa.h"

#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "platform/report/ReportDocument.h"

namespace ordivo::accounts {

// Reprints a sent list by staging its header in the scratch database, opening the report, giving
// it a selection and formula values, and then showing the preview. The preview is a shared
// instance, so the calls after Apri all act on the report just opened.
void RistampaDistintaAssegni(const DistintaInviata& distinta, const QString& intestazione,
                             bool visNote) {
    PreparaTestiDistinta(FileStampe(), intestazione);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("Invioass.rpt"), QStringLiteral("TESTI|"));
    // The staged header stays in TESTI even when the report does not open.
    if (!rpt) return;
    rpt->layout().selectionFormula = SelezioneDistinta(distinta);
    anteprima.Rpt_Titolo(
        QStringLiteral("Stampa distinta assegni da inviare per la Ditta selezionata"));
    const FormuleDistinta f = ValoriDistinta(distinta);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtNumDist"), f.numDist);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtDataDist"), f.dataDist);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtNote"), f.note);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtValuta"), f.valuta);
    // Formulas take formula text, so the flag carries its own quotes; the values in f are already
    // quoted by ValoriDistinta.
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_VisNote"),
                                 visNote ? QStringLiteral("'S'") : QStringLiteral("'N'"));
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Provvisoria"), QStringLiteral("'N'"));
    anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtPeriodo"), QStringLiteral("''"));
    if (anteprima.CrVW()) anteprima.CrVW()->hideGroupTree();
    anteprima.Mostra();
}

}  // namespace ordivo::accounts
