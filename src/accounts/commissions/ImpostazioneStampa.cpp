// The report window driven by a print's set-up, in the order the report window expects.
#include "accounts/commissions/ImpostazioneStampa.h"

#include "reports/FpreviewReport.h"

#include "platform/report/ReportDocument.h"

namespace ordivo::accounts {

QString ImpostazioneStampa::formula(const QString& nome) const
{
    for (const Formula& f : formule)
        if (f.nome == nome)
            return f.testo;
    return {};
}

void ApplicaImpostazione(reports::FpreviewReportLogic& anteprima, const ImpostazioneStampa& s)
{
    for (const ImpostazioneStampa::Formula& f : s.formule)
        anteprima.Rpt_AssegnaFormula(f.nome, f.testo);
    anteprima.Rpt_Titolo(s.titolo);
    for (const ImpostazioneStampa::Gruppo& g : s.gruppi)
        anteprima.Rpt_AssegnaGroupCondition(g.area, g.campo, g.condizione, g.direzione);
    for (const ImpostazioneStampa::Ordinamento& o : s.ordinamenti)
        anteprima.Rpt_AggiungiCampoOrdinamento(o.campo, o.direzione);
    if (anteprima.Rpt)
        anteprima.Rpt->layout().selectionFormula = s.selezione;
}

void MostraStampa(const ImpostazioneStampa& s)
{
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    // Apri points the tables and checks the report's database link.
    if (!anteprima.Apri(s.file, s.tabelleStampe, false))
        return;  // the report window has said why
    ApplicaImpostazione(reports::FpreviewReport::state(), s);
    anteprima.Mostra(s.ditta);
}

}  // namespace ordivo::accounts
