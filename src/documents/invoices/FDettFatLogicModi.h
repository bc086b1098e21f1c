// The invoice window's three switches (insertion, header edit, several firms) and which groups
// of controls each leaves usable.
#pragma once

namespace ordivo::documents {

struct ModiFattura {
    bool ModoInserimento = false;    // client, type, firm, currency and several firms may change
    bool ModificaTestata = false;    // number, date, agent, agency, list... are open
    bool FatturaMultiDitta = false;  // the firm list gives way to "Varie"
};

// Ending insertion also ends the header edit; starting it opens the header too.
ModiFattura ImpostaModoInserimento(ModiFattura m, bool flag);
ModiFattura ImpostaModificaTestata(ModiFattura m, bool flag);
ModiFattura ImpostaMultiDitta(ModiFattura m, bool flag);

// What the switches leave enabled or shown.
struct ControlliFattura {
    bool identita = false;     // DbCmbCli, DbCmbDit, DbCmbVal, ChkMultiDitta
    bool CmbTipoDoc = false;   // both an identity and a header control: the header edit decides
    bool testata = false;      // TxtData, TxtNum, DbCmbAge, DbCmbAgenzia, TxtCodCliDit, ...
    bool righe = false;        // SSTab, the grid's updates, PulsNewProd, Cancella, ...
    bool PulsAnnulla = false;  // shown
    bool ChkMod = false;       // shown
    bool LMultiDitta = false;  // shown
    bool DbCmbDit = false;     // shown
};
ControlliFattura controlliFattura(const ModiFattura& m);

// The tab an opening ends on: the conditions while the header may still change, else the rows.
int schedaIniziale(const ModiFattura& m);

// A stored invoice opens out of insertion; without rows its header may still change.
ModiFattura modiApertura(bool nuova, int righeStaged, bool multiDitta);

}  // namespace ordivo::documents
