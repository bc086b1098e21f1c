// The invoice's commission settings.
#include "documents/linetools/InvoiceCommissions.h"

namespace ordivo::documents {

// Unpacks the invoice's codes and flag for the overload that takes them one by one, which does the
// choosing.
std::optional<Commissions> AggiornaProvv(int entry, const CondizioniFattura& f,
                                         const db::Recordset* cliente,
                                         const db::Recordset* ditta, db::Recordset& cliDitt) {
    return AggiornaProvv(entry, f.CodiceCliente, f.CodiceDitta, f.FatturaMultiDitta, cliente,
                         ditta, cliDitt);
}

bool percentualiModificabili(int entry) { return entry == 0; }

OpzioniRicavo ChkProvvSuRicavo(bool agenzia, bool subSpuntato) {
    // With agenzia false the answer is {false, false} even if subSpuntato was true: the tick is
    // cleared, not just disabled.
    return {agenzia, agenzia && subSpuntato};
}

bool totaliProvvigioniVisibili(bool chkProv, bool utenteLimitato) {
    return chkProv && !utenteLimitato;
}

}  // namespace ordivo::documents
