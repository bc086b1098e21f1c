// The invoice header's fields moved by code.
#include "documents/linetools/InvoiceHeader.h"

#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/HeaderSave.h"
#include "documents/linetools/InvoiceNumbering.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"

namespace ordivo::documents {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The list's field on the row it was placed on by its key ("" when the code is not listed).
QString shown(bool placed, const db::Recordset& list, const char* field) {
    // The list is read only when it was placed; otherwise its current row could belong to another
    // code.
    return placed ? text(list.value(field)) : QString();
}

// Saves at once: each call ends with update, which also stores values already pending in an edit
// opened earlier.
void setField(db::Recordset& h, const char* field, const QVariant& value) {
    if (h.editMode() == db::EditMode::None) h.edit();
    h.setValue(field, value);
    h.update();
}

void mostraAgenteUnico(db::Recordset& h, HeaderLists& lists, TestataMostrata& v) {
    // With no agent or with several there is nothing to propose, so both the box and the stored
    // agent stay untouched.
    if (!lists.agenti.isOpen() || lists.agenti.recordCount() != 1) return;
    lists.agenti.moveFirst();
    v.DbCmbAge = text(lists.agenti.value("RAGSOC"));
    // The default fills a blank agent only: an invoice keeps the agent it was stored with.
    if (text(h.value("CODAGE")).trimmed().isEmpty())
        setField(h, "CODAGE", lists.agenti.value("CODAGE"));
}

void mostraDestinazione(db::Database& main, FatturaState& st, TestataMostrata& v) {
    const int numero = v.campi.destinazione;
    if (numero == 0 || st.CodiceCliente.isEmpty()) return;
    v.ChkDest = true;
    // The flag is true only while the list is loaded and moved to its row, and must be lowered
    // again once the row is found.
    st.PosizionamentoDestinazione = true;
    v.destinazioni = caricaDestinazioni(main, st.CodiceCliente);
    if (v.destinazioni.recordCount() > 0) v.destinazioni.findFirst("NUM=" + QString::number(numero));
    st.PosizionamentoDestinazione = false;
}

}  // namespace

// The steps depend on their order: the agent and destination defaults are stored in h before
// vistaTestata reads it, so v.campi already shows them, and mostraDestinazione comes last because
// it takes its number from v.campi.
TestataMostrata ImpostaCampi(db::Database& main, db::Recordset& h, FatturaState& st,
                             HeaderLists& lists) {
    TestataMostrata v;
    // The client by its key: the list of every client is not read for it.
    v.DbCmbCli = posizionaCliente(lists, st.CodiceCliente) ? text(lists.clienti.value("RAGSOC"))
                                                           : QString();
    v.DbCmbDit = shown(posizionaDitta(lists, st.CodiceDitta), lists.ditte, "RAGSOC");
    mostraAgenteUnico(h, lists, v);
    v.DbCmbVal =
        shown(posizionaValuta(lists, text(h.value("VALUTA"))), lists.valute, "VALUTA");
    // The initial destination goes in only while inserting; an existing invoice keeps its stored
    // DEST.
    if (st.ModoInserimento && st.NumeroDestinazioneIniziale != 0)
        setField(h, "DEST", st.NumeroDestinazioneIniziale);
    v.campi = vistaTestata(h, st.CodiceDitta);
    st.FatturaMultiDitta = v.campi.multiDitta;
    mostraDestinazione(main, st, v);
    return v;
}

Verdict ValidaTestata(db::Database& main, const FatturaState& st,
                      const common::LoginState& login, const HeaderEntry& entry, int tipoDoc) {
    if (Verdict v = checkHeaderPickers("Occorre specificare il numero della fattura.",
                                       st.FatturaMultiDitta, login, entry);
        !v.ok)
        return v;
    // The number is checked only when the header is being changed, and never for a ProForma.
    if (!st.ModificaTestata || tipoDoc == ProForma) return {};
    // An invoice of several firms is stored under "VARIE": that is where its number must be free.
    const QString ditta = st.FatturaMultiDitta ? QString(kVarie) : entry.dittaTestata;
    // Dereferences TxtData, so a date must be present whenever this line is reached.
    if (common::EsisteNumeroDocumento(main, common::TipoDocumento::Fattura, entry.TxtNum,
                                      *entry.TxtData, ditta, st.IdFattura))
        return {false, QStringLiteral("Riferimento al documento già esistente."),
                HeaderFocus::TxtNum};
    return {};
}

void SalvaCampi(db::Recordset& h, const FatturaState& st, const CampiFattura& c,
                settings::UserStore* registry,
                const std::function<void(db::Recordset&)>& campiLiberi) {
    // Joins an edit that is already open or starts one; the single update at the end then stores
    // all the fields together.
    if (h.editMode() == db::EditMode::None) h.edit();
    h.setValue("CODCLI", st.CodiceCliente);
    // The same choice of firm as in ValidaTestata, so the number is stored under the firm it was
    // checked against.
    h.setValue("CODDITTA", st.FatturaMultiDitta ? QString(kVarie) : st.CodiceDitta);
    h.setValue("VALUTA", c.VALUTA);
    h.setValue("ESEIVA", st.ClienteEsenteIva);
    // Narrowed to single precision, which keeps about seven significant digits.
    h.setValue("FATTCONV", float(c.FATTCONV));
    h.setValue("TIPOFAT", c.CmbTipoDoc);
    h.setValue("NOPERC_TRASP", c.Notrasp ? 1 : 0);
    // No destination is stored as 0, the value mostraDestinazione takes as none.
    h.setValue("DEST", c.destinazione ? *c.destinazione : 0);
    h.setValue("LISTINO", c.LISTINO);
    h.setValue("RITIMP", st.ImportoRitenuta);
    h.setValue("NUMFAT", c.TxtNum);
    h.setValue("DATA", c.TxtData ? QVariant(*c.TxtData) : QVariant());
    const int size = h.field("MODPAG").size;
    // The text is cut to the field's width: with a size of 5, "Bonifico" is stored as "Bonif". A
    // size of 0 is taken as no limit.
    h.setValue("MODPAG", size > 0 ? c.DbCmbModPag.left(size) : c.DbCmbModPag);
    h.setValue("CODMODPAG", c.CODMODPAG);
    salvaScelteTestata(h, c, registry);
    // Runs after the fixed fields and before update, so what it sets is saved with them and can
    // replace them. An empty function is skipped.
    if (campiLiberi) campiLiberi(h);
    h.update();
}

}  // namespace ordivo::documents
