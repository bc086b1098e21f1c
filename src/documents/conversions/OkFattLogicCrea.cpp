// The order form's "Crea" past its checks: the invoice made from the order, its rows, the
// delivery note and the order's marks in one transaction; due dates, counter and state after.
#include "documents/conversions/OkFattLogicCrea.h"

#include "documents/conversions/GeneraRigheFattura.h"
#include "documents/conversions/OrdToFat2Logic.h"
#include "documents/conversions/StagedRows.h"
#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/engine/RicalcolaDocumento.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

namespace ordivo::documents {
namespace {

// Header fields the invoice takes from the order under the same name.
constexpr const char* kComeOrdine[] = {
    "CODAGENZIA", "DEST", "FATTCONV", "VALUTA", "ESEIVA", "NRIFCLI", "CODAGE", "PROVVSURICAVO",
    "PROVVSURICAVOSUB", "PIUDITTE", "PROVPERC", "PROVSUBP", "SCFIN", "SCONTOTESTO", "SCLIRE",
    "PREMIOCLI", "PREMIOAGE", "PREMIOSUB", "IMPFABB", "IMPFABB_VAL", "SPEDIZ", "SPEDIZ2",
    "BANCA", "ABI", "CAB", "CIN", "CC", "IBAN", "STAGIONE", "PESO", "SPDIFFIVA_VAL",
    "SPTRASPORTO_VAL", "SPVARIE_VAL", "SPIMBALLO_VAL", "USAPESO", "SCONTILP", "CALC_OMAGGI",
    "CALC_IVAFABB", "CALC_FABB_OMAGGI", "MODMANUALE", "TIPO_CALCOLO_PROVV", "TIPO_COND_EC",
    "LISTINO", "NOPERC_TRASP"};

// The textile window's: no VAT exemption, text discount or second shipping of its own.
constexpr const char* kComeOrdineTessile[] = {
    "CODAGENZIA", "DEST", "FATTCONV", "VALUTA", "NRIFCLI", "CODAGE", "PROVVSURICAVO", "PIUDITTE",
    "PROVPERC", "PROVSUBP", "SCFIN", "SC1", "SC2", "SC3", "SC4", "SC5", "SCLIRE", "PREMIOCLI",
    "PREMIOAGE", "PREMIOSUB", "IMPFABB", "IMPFABB_VAL", "SPEDIZ", "BANCA", "ABI", "CAB", "CIN",
    "CC", "IBAN", "STAGIONE", "PESO", "SPDIFFIVA_VAL", "SPTRASPORTO_VAL", "SPVARIE_VAL",
    "SPIMBALLO_VAL", "USAPESO", "SCONTILP", "CALC_OMAGGI", "CALC_IVAFABB", "MODMANUALE",
    "TIPO_CALCOLO_PROVV", "TIPO_COND_EC", "LISTINO"};

// Totals taken over only when every open row is invoiced; the recount sets them anyway.
constexpr const char* kTotaliOrdine[] = {
    "PROVLIRE", "PROVLIRE_VAL", "PROVSUBL", "PROVSUBL_VAL", "PROVAGEL", "PROVAGEL_VAL",
    "TOTPROVSUBL", "TOTPROVSUBL_VAL"};

// The order's delivery note, copied only when the order has one.
constexpr const char* kBolla[] = {"CAUS", "NUMBOL", "DATBOL"};

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

// Some header fields of the mapping (expenses, stamps, art. 10, a few bonuses) are not kept by
// FATTURE in this archive layout: those are left out.
void imposta(db::Recordset& t, const QString& campo, const QVariant& valore)
{
    if (t.fieldIndex(campo) >= 0) t.setValue(campo, valore);
}

const CampiFattura& campiDi(const OrdineInFattura& o)
{
    return o.campi ? *o.campi : campiFatturaOrdine();
}

void riempiTestata(db::Recordset& t, const db::Recordset& ordine, const OrdineInFattura& o,
                   const QString& numero, const QDateTime& data)
{
    const CampiFattura& campi = campiDi(o);
    imposta(t, "CODCLI", o.codCli);
    imposta(t, "DATA", data);
    imposta(t, "NUMFAT", numero);
    imposta(t, "NUMORD", ordine.value("NUMORD"));
    imposta(t, "DATAORD", ordine.value("DATA"));
    for (const char* campo : campi.comeOrdine) imposta(t, campo, ordine.value(campo));
    if (campi.bollaECampiLiberi) {
        const QString ivaBase = common::ParametriFiscali.IVA;
        imposta(t, "IVABASE", ivaBase.isEmpty() ? QVariant() : QVariant(ivaBase));
    }
    if (o.righe == RigheDaFatturare::Tutte) {
        imposta(t, "IMP1", ordine.value("IMPORTO"));
        imposta(t, "IMP1_VAL", ordine.value("IMPORTO_VAL"));
        imposta(t, "IVA1", ordine.value("IVA"));
        imposta(t, "IVA1_VAL", ordine.value("IVA_VAL"));
        imposta(t, "IMP2_VAL", o.totaleLordo);
        imposta(t, "IMP2", o.totaleLordo * double(o.fattoreConv));
        for (const char* campo : kTotaliOrdine) imposta(t, campo, ordine.value(campo));
    }
    for (const char* campo : {"SPESE", "SPESE_VAL", "ART10", "ART10_VAL", "BOLLI", "BOLLI_VAL"})
        imposta(t, campo, 0);
    imposta(t, "CODDITTA", ordine.value("DITTA"));
    imposta(t, "MODPAG", ordine.value("TIPO"));
    imposta(t, "CODMODPAG", ordine.value("MODPAG"));
    imposta(t, "SCPROD", o.scProd);
    imposta(t, "NOTEM", ordine.value("NOTE"));
    if (!campi.bollaECampiLiberi) return;
    for (const char* campo : kBolla)
        if (!vuoto(ordine.value(campo))) imposta(t, campo, ordine.value(campo));
    for (int i = 1; i <= 10; ++i) {
        const QString campo = QString("CAMPO_LIBERO_%1").arg(i);
        imposta(t, campo, TestoNonNullo(ordine.value(campo)));
    }
}

// The first matching delivery note of the client is marked as invoiced.
void segnaBolla(db::Database& main, const db::Recordset& testata, const QString& codCli,
                const QString& numero, const QDateTime& data)
{
    const QVariant numBol = testata.value("NUMBOL");
    if (vuoto(numBol)) return;
    db::Recordset bolla = main.openRecordset(
        "SELECT * FROM MOVMAG WHERE COD=? AND NDOC=? AND DATADOC=?", db::RecordsetType::Dynaset,
        {codCli, numBol, testata.value("DATBOL")});
    if (bolla.eof()) return;
    bolla.edit();
    bolla.setValue("FATTURATA", "S");
    bolla.setValue("NUMFATT", numero);
    bolla.setValue("DATAFAT", data);
    bolla.update();
}

bool numeroUsato(db::Database& main, const OrdineInFattura& o, const QString& numero,
                 const QDateTime& data)
{
    return common::EsisteNumeroDocumento(main, common::TipoDocumento::Fattura, numero,
                                         data.date(), o.stato.dittaOrdine, 0);
}

// The invoice, its delivery note, its rows, the order's marks and the recount, all or nothing.
// Returns the invoice key, 0 when the number was taken meanwhile.
qint32 scriviFattura(db::Database& main, db::Database& scratch, const OrdineInFattura& o,
                     const QString& numero, const QDateTime& data)
{
    const QString vendite = stagedTable(scratch, "VENDITE");
    const QString righe = stagedTable(scratch, "DETT_ORD");
    attachStaged(main, vendite);
    db::Recordset ordine = main.openRecordset("SELECT * FROM " + vendite + " WHERE ID_KEY=?",
                                              db::RecordsetType::Snapshot, {o.idOrdine});
    db::Transaction tx(main);
    // Another workstation may have stored the number since the checks.
    if (numeroUsato(main, o, numero, data)) return 0;
    db::Recordset testata = main.openRecordset(
        "SELECT * FROM FATTURE WHERE CODCLI=? AND NUMFAT=? AND DATA=? AND CODDITTA=?",
        db::RecordsetType::Dynaset, {o.codCli, numero, data, o.codDitta});
    testata.addNew();
    if (!ordine.eof()) riempiTestata(testata, ordine, o, numero, data);
    testata.update();
    testata.setBookmark(testata.lastModified());
    const qint32 id = testata.value("ID_KEY").toInt();
    segnaBolla(main, testata, o.codCli, numero, data);
    if (o.righe == RigheDaFatturare::Tutte)
        GeneraRigheFattura(main, righe,
                           {id, numero, data, o.codCli, o.idOrdine, o.numOrd, o.dataOrd},
                           *campiDi(o).righe);
    else
        ScriviRigheScelte(main, scratch, righe, {id, numero, data, common::CodAgenziaCorrente});
    updateRows(main, vendite, {{"NUMFAT", numero}, {"DATFAT", data}}, "ID_KEY=?", {o.idOrdine});
    double sconti = 0, spese = 0, pezzi = 0;
    RicalcolaDocumento(main, "F", &testata, nullptr, sconti, spese, pezzi);
    tx.commit();
    return id;
}

}  // namespace

const CampiFattura& campiFatturaOrdine()
{
    static const CampiFattura c{kComeOrdine, true, &campiRigaOrdine()};
    return c;
}

const CampiFattura& campiFatturaTessile()
{
    static const CampiFattura c{kComeOrdineTessile, false, &campiRigaTessile()};
    return c;
}

EsitoCrea CreaFattura(db::Database& main, db::Database& scratch, const OrdineInFattura& o,
                      ui::Prompter& prompter, const std::function<bool()>& scegliRighe)
{
    if (!MostraVerificaCrea(ControllaCreaFattura(main, o.stato), prompter)) return {};
    // The rows are chosen before anything is written: cancelling leaves the archive as it was.
    if (o.righe == RigheDaFatturare::Scelte && !(scegliRighe && scegliRighe())) return {};
    const QString numero = o.stato.fattNum.trimmed();
    const QDateTime data(o.stato.fatDate.toDate(), {});
    EsitoCrea esito;
    esito.idFattura = scriviFattura(main, scratch, o, numero, data);
    if (esito.idFattura == 0) {
        prompter.msgBox("Riferimento alla fattura  non  univoco", ui::vbOKOnly + ui::vbCritical);
        return {};
    }
    const QString problema = GeneraScadenzeFattura(main, esito.idFattura, prompter);
    if (!problema.isEmpty())
        prompter.msgBox("Problemi durante la generazione delle scadenze:\r\r" + problema,
                        ui::vbOKOnly + ui::vbInformation);
    if (o.piuDitte)
        common::advanceAgencyCounter(o.datiIni, common::kUltProgFatAgenzia, numero);
    db::Recordset testataOrdine = scratch.openRecordset(
        "SELECT * FROM VENDITE WHERE ID_KEY=?", db::RecordsetType::Dynaset, {o.idOrdine});
    if (!testataOrdine.eof()) {
        common::AggiornaStatoOrdine(scratch, &testataOrdine);
        testataOrdine.requery();  // the state is written through a recordset of its own
        esito.ordineCompleto = testataOrdine.value("STATO").toString() == QLatin1String("C");
    }
    return esito;
}

}  // namespace ordivo::documents
