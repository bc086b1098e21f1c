/*
 * Turns the print options into a plan, opens its layout in the shared report window, fills in
 * formulas and title, and then shows the window for the given recipients.
 */
#include "documents/linetools/StampaOrdine.h"

#include "documents/linetools/FDettOrdLogicStampa.h"
#include "reports/FpreviewReport.h"

#include "platform/ui/WaitCursor.h"

namespace ordivo::documents {

bool StampaDocumento(std::int16_t opzioni, std::int16_t nDec, const QString& tipoDoc,
                     const QString& valuta, const QString& dittaTestata,
                     const DestinatariStampa& destinatari) {
    // Tested before pianoStampa so that no plan is made for -1; the overload below tests again
    // because callers with a ready plan enter there.
    if (opzioni == -1) return true;
    return StampaDocumento(pianoStampa(opzioni, nDec, tipoDoc, valuta), opzioni, dittaTestata,
                           destinatari);
}

bool StampaDocumento(const PianoStampa& piano, std::int16_t opzioni, const QString& dittaTestata,
                     const DestinatariStampa& destinatari) {
    if (opzioni == -1) return true;
    auto& finestra = reports::FpreviewReport::instance();
    {
        // The block ends the wait cursor's life before Mostra, also on the early return when Apri
        // fails.
        ui::WaitCursor clessidra;
        if (!finestra.Apri(percorsoStampa(piano.file, opzioni, dittaTestata), kTabelleStampaOrdine,
                           piano.isOrdine))
            return false;
        for (const FormulaStampa& f : piano.formule) finestra.Rpt_AssegnaFormula(f.nome, f.valore);
        finestra.Rpt_Titolo(piano.titolo);
    }
    finestra.Mostra(destinatari.ditta, destinatari.cliente, destinatari.idKey, destinatari.agente,
                    destinatari.agenzia);
    return true;
}

}  // namespace ordivo::documents
