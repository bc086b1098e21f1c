// Opening an invoice.
#include "documents/linetools/InvoiceOpening.h"

#include "documents/linetools/StagedHeader.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/UserStore.h"

namespace ordivo::documents {

namespace {

// With no registry an option reads as empty text, so the comparisons with "S" below come out
// false.
QString registryText(const NuovaFattura& n, const char* key) {
    return n.registry ? n.registry->value("Parametri", key) : QString();
}

// The two commission flags are copied as text, because vistaTestata compares them with "S";
// MODMANUALE and SCPROD are turned into booleans here.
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
    // This must come before parties is built, since the agency code is passed on there. A caller's
    // own code is kept, and a closed or empty list leaves the code empty.
    if (n.CodiceAgenziaIniziale.isEmpty() && lists.agenzie.isOpen() &&
        lists.agenzie.recordCount() > 0) {
        lists.agenzie.moveFirst();
        n.CodiceAgenziaIniziale = lists.agenzie.value("COD").toString();
    }
    // The staging holds one document at a time: righeInStampe counts without a key and
    // SalvaTestata gives its new key to whatever is staged, so leftover rows would join this
    // invoice.
    emptyStaged(scratch, "FATTURE", "DETT_FAT");
    db::Recordset h = scratch.openRecordset("FATTURE", db::RecordsetType::Table);
    h.addNew();
    // The values are matched by position, so their order must follow NewHeaderParties.
    const NewHeaderParties parties{n.CodiceCliente,          n.CodiceDitta,
                                   n.ValutaDocumento,        n.CodiceAgenziaIniziale,
                                   n.ClienteEsenteIva,       n.oggi,
                                   "CODDITTA"};
    // The flag is raised here but never lowered, and it must be settled before setNewHeaderModes
    // receives it below.
    if (setNewHeaderDefaults(main, h, parties)) n.FatturaMultiDitta = true;
    h.setValue("TIPOFAT", 0);
    setOptions(h, n);
    h.setValue("IVABASE", n.ivaBase);
    setNewHeaderModes(h, parties, n.FatturaMultiDitta, lists,
                      registryText(n, "Modo_Calcolo_Provvigioni"));
    // The fields have to be set between addNew and this call, which writes the new row.
    h.update();
}

QString CaricaElenchi(db::Database& main, const QString& codCliente, HeaderLists& lists) {
    return CaricaElenchiTestata(main, common::LoginState{}, codCliente, lists);
}

namespace {

// COUNT(*) returns a row even for an empty table, so value(0) can be read without testing eof.
int righeInStampe(db::Database& scratch) {
    db::Recordset rs = scratch.openRecordset("SELECT COUNT(*) FROM DETT_FAT",
                                             db::RecordsetType::Snapshot);
    return rs.value(0).toInt();
}

void impostaModi(FatturaState& st, bool inserimento) {
    st.ModoInserimento = inserimento;
    st.ModificaTestata = inserimento;
}

// A stored invoice: staged whole, or not opened at all.
bool apriEsistente(db::Database& main, db::Database& scratch, FatturaState& st) {
    // Both modes start off and are raised again at the end if the invoice turns out to have no
    // rows.
    impostaModi(st, false);
    CopiaFatturaInStampe(main, scratch, st.IdFattura);
    db::Recordset h = scratch.openRecordset("SELECT * FROM FATTURE WHERE ID_KEY=?",
                                            db::RecordsetType::Snapshot, {st.IdFattura});
    // A missing header is answered with false and no message, unlike a failed copy, which throws
    // and is reported by ApriFattura.
    if (h.eof()) return false;
    auto text = [&](const char* f) { return h.value(f).isNull() ? QString() : h.value(f).toString(); };
    // The stored header's client, firm and currency replace those the opener passed in.
    st.CodiceCliente = text("CODCLI");
    st.CodiceDitta = text("CODDITTA");
    st.ValutaDocumento = text("VALUTA");
    // With a header but no rows the invoice goes on as an insertion. st.IdFattura keeps its key,
    // so SalvaTestata updates that header in place and does not add a second one.
    if (righeInStampe(scratch) == 0) impostaModi(st, true);
    return true;
}

void apriNuova(db::Database& main, db::Database& scratch, FatturaState& st, HeaderLists& lists,
               const ContestoApertura& ctx) {
    NuovaFattura n;
    n.CodiceCliente = st.CodiceCliente;
    n.CodiceDitta = st.CodiceDitta;
    n.ValutaDocumento = st.ValutaDocumento;
    n.CodiceAgenziaIniziale = st.CodiceAgenziaIniziale;
    n.ClienteEsenteIva = st.ClienteEsenteIva;
    n.ivaBase = ctx.ivaBase;
    n.oggi = ctx.oggi;
    n.registry = ctx.registry;
    InizializzaFattura(main, scratch, n, lists);
    // InizializzaFattura works on the local n, so the agency it may have chosen and the multi-firm
    // flag have to be carried back into st.
    st.CodiceAgenziaIniziale = n.CodiceAgenziaIniziale;
    st.FatturaMultiDitta = n.FatturaMultiDitta;
    impostaModi(st, true);
}

}  // namespace

EsitoApertura ApriFattura(db::Database& main, db::Database& scratch, const AperturaFattura& a,
                          FatturaState& st, HeaderLists& lists, const ContestoApertura& ctx) {
    // The state is filled before the lists are loaded because CaricaElenchi takes the client from
    // it. InCaricamento also stays set on the early returns below.
    st.CodiceCliente = a.pcodcli;
    st.NumeroDestinazioneIniziale = a.p_dest;
    st.CodiceDitta = a.p_cod_dit;
    st.CodiceAgenziaIniziale = a.p_cod_agz;
    st.ValutaDocumento = a.p_valuta;
    st.ClienteEsenteIva = a.p_eseiva;
    st.ImpedisciChiamata = a.p_impedisci_chiamata;
    st.InCaricamento = true;
    EsitoApertura esito;
    esito.messaggio = CaricaElenchi(main, st.CodiceCliente, lists);
    // The lists must be ready before a new header is staged, as InizializzaFattura may take the
    // agency from them. This call stands outside the try, so an error thrown by it reaches the
    // caller.
    if (!esito.messaggio.isEmpty()) return esito;
    const QString datNum = ctx.registry ? ctx.registry->value("Parametri", "ChkDatNum", "1")
                                        : QStringLiteral("1");
    // A missing setting counts as ticked through the default "1". Any other non-zero number
    // becomes 1, and text that is not a number becomes 0.
    esito.ChkDatNum = datNum.toInt() != 0 ? 1 : 0;
    try {
        // "N" asks for a new invoice; any other value opens the stored one with key p_id_doc.
        if (a.p != QLatin1String("N")) {
            st.IdFattura = a.p_id_doc;
            if (!apriEsistente(main, scratch, st)) return esito;
        } else {
            apriNuova(main, scratch, st, lists, ctx);
        }
    } catch (const ordivo::Error& e) {
        esito.messaggio = "Attenzione !!! Non è stato possibile aprire il documento !\r\r" +
                          QString::fromUtf8(e.what());
        return esito;
    }
    esito.mostra = true;
    esito.tab = st.ModoInserimento ? 1 : 0;
    return esito;
}

}  // namespace ordivo::documents
