// The invoice window's switches as plain state, so which controls are usable is tested apart.
#include "documents/invoices/FDettFatLogicModi.h"

namespace ordivo::documents {

ModiFattura ImpostaModoInserimento(ModiFattura m, bool flag) {
    m.ModoInserimento = flag;
    return ImpostaModificaTestata(m, flag);
}

ModiFattura ImpostaModificaTestata(ModiFattura m, bool flag) {
    m.ModificaTestata = flag;
    return m;
}

ModiFattura ImpostaMultiDitta(ModiFattura m, bool flag) {
    m.FatturaMultiDitta = flag;
    return m;
}

ControlliFattura controlliFattura(const ModiFattura& m) {
    ControlliFattura c;
    c.identita = m.ModoInserimento;
    c.CmbTipoDoc = m.ModificaTestata;
    c.testata = m.ModificaTestata;
    // While a stored header is edited the rows wait, so rows and header never disagree.
    c.righe = m.ModoInserimento || !m.ModificaTestata;
    c.PulsAnnulla = m.ModoInserimento;
    c.ChkMod = !m.ModoInserimento;
    c.LMultiDitta = m.FatturaMultiDitta;
    c.DbCmbDit = !m.FatturaMultiDitta;
    return c;
}

int schedaIniziale(const ModiFattura& m) { return m.ModoInserimento ? 1 : 0; }

ModiFattura modiApertura(bool nuova, int righeStaged, bool multiDitta) {
    ModiFattura m = ImpostaModoInserimento({}, nuova || righeStaged == 0);
    return ImpostaMultiDitta(m, multiDitta);
}

}  // namespace ordivo::documents
