// Opening an invoice.
#include "documents/invoices/FDettFatLogicApertura.h"

#include "documents/linetools/StagedHeader.h"

#include "common/EsisteNumeroDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/UserStore.h"

namespace ordivo::documents {

namespace {

// Prepares an invoice in the scratch database, either by copying a stored one or by building a new
// header with its defaults. InizializzaFattura fills the header from the client, the firm, the
// first agency and the user's last choices, and stores it once at the end. Without a registry
// those choices read as empty text.
QString registryText(const NuovaFattura& n, const char* key) {
    return n.registry ? n.registry->value("Parametri", key) : QString();
}

void setOptions(db::Recordset& h, const NuovaFattura& n) {
    h.setValue("PROVVSURICAVO", registryText(n, "Flag_Provv_Ricavo"));
    h.setValue("PROVVSURICAVOSUB", registryText(n, "Flag_ProvvSub_Ricavo"));
    h.setValue("MODMANUALE", registryText(n, "Flag_Imm_Manuale") == QLatin1String("S"));
    // A Null SCPROD is left alone; only a clear one takes the last choice.
    const QVariant scProd = h.value("SCPROD");
    if (!scProd.isNull() && !scProd.toBool())
        h.setValue("SCPROD", registryText(n, "Flag_Sconto_Prod") == QLatin1String("S"));
}

}  // namespace

void CopiaFatturaInStampe(db::Database& main, db::Database& scratch, qint32 idFattura) {
    stageDocument(main, scratch, "FATTURE", "DETT_FAT", idFattura);
}

void InizializzaFattura(db::Database& main, db::Database& scratch, NuovaFattura& n,
                        HeaderLists& lists) {
    // A given agency is kept; otherwise the first in the list is used and written back into n, so
    // the caller sees it too.
    if (n.CodiceAgenziaIniziale.isEmpty() && lists.agenzie.isOpen() &&
        lists.agenzie.recordCount() > 0) {
        lists.agenzie.moveFirst();
        n.CodiceAgenziaIniziale = lists.agenzie.value("COD").toString();
    }
    // The staging tables are emptied first, so no earlier document is left beside the new header.
    emptyStaged(scratch, "FATTURE", "DETT_FAT");
    db::Recordset h = scratch.openRecordset("FATTURE", db::RecordsetType::Table);
    h.addNew();
    h.setValue("ID_KEY", 0);  // no key until the first storage
    h.setValue("DATA", n.oggi);
    h.setValue("CODCLI", n.CodiceCliente);
    if (!n.CodiceCliente.isEmpty()) h.setValue("DEST", defaultDestination(main, n.CodiceCliente));
    h.setValue("VALUTA", n.ValutaDocumento);
    h.setValue("ESEIVA", n.ClienteEsenteIva);
    h.setValue("FATTCONV", common::RicavaFattoreConversione(main, n.ValutaDocumento));
    // The code kVarie stands for several firms. The flag is raised before the test further down,
    // which then skips the defaults of a single firm.
    if (n.CodiceDitta == QLatin1String(kVarie)) {
        n.FatturaMultiDitta = true;
        h.setValue("PIUDITTE", "S");
    }
    h.setValue("CODDITTA", n.CodiceDitta);
    h.setValue("CODAGE", QString(""));
    h.setValue("CODAGENZIA", n.CodiceAgenziaIniziale);
    h.setValue("TIPOFAT", 0);
    setOptions(h, n);
    h.setValue("IVABASE", n.ivaBase);
    if (!n.FatturaMultiDitta) applyFirmDefaults(h, n.CodiceCliente, n.CodiceDitta, lists);
    completeModes(h, registryText(n, "Modo_Calcolo_Provvigioni"));
    // Nothing is stored until here: the values set so far belong to the pending new record.
    h.update();
}

}  // namespace ordivo::documents
