// The order form's "Crea": whether an invoice can be made from the order as the form shows it.
#include "documents/conversions/OkFattLogic.h"

#include "common/EsisteNumeroDocumento.h"
#include "platform/ui/Prompter.h"

namespace ordivo::documents {

// Reports the first failing test, and MostraVerificaCrea turns that report into a prompt and a yes
// or no for CreaFattura. The number lookup comes after the date test because it needs a valid
// date: numbers are compared within that date's year. CreaFattura repeats the lookup inside its
// transaction, so a pass here does not reserve the number.
VerificaCrea ControllaCreaFattura(db::Database& main, const StatoCreaFattura& s)
{
    if (s.impedisciChiamata)
        return {"E' già attiva la visualizzazione di una fattura.", ui::vbInformation};
    const QString numero = s.fattNum.trimmed();
    if (numero.isEmpty()) return {"Il numero di fattura è un dato necessario", ui::vbInformation};
    const QDate data = s.fatDate.toDate();
    if (!data.isValid()) return {"Data fattura non valida", ui::vbInformation};
    if (common::EsisteNumeroDocumento(main, common::TipoDocumento::Fattura, numero, data,
                                      s.dittaOrdine, 0))
        return {"Riferimento alla fattura  non  univoco", ui::vbCritical};
    if (s.modPag.trimmed().isEmpty())
        return {"Non è stato definita la modalità di pagamento (Altri dati)", ui::vbInformation};
    // Either zero is enough to refuse: three rows with a net total of 0 stop here, as does an
    // order without rows. With richiedeRighe false, neither value is looked at.
    if (s.richiedeRighe && (s.righeOrdine == 0 || s.totaleNetto == 0))
        return {"Nessun prodotto in ordine o importo non valido, impossibile generare scadenze",
                ui::vbInformation};
    return {};
}

bool MostraVerificaCrea(const VerificaCrea& verifica, ui::Prompter& prompter)
{
    if (verifica.ok()) return true;
    prompter.msgBox(verifica.messaggio, ui::vbOKOnly + verifica.icona);
    return false;
}

}  // namespace ordivo::documents
