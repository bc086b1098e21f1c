// The parties of the invoice.
#include "documents/linetools/InvoiceParties.h"

#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceNumbering.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"

namespace ordivo::documents {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
bool onRow(const db::Recordset* rs) { return rs && rs->isOpen() && !rs->eof() && !rs->bof(); }

// The row of the list whose field equals the code, the list left where it stands.
std::optional<int> rowOf(const db::Recordset& list, const QString& field, const QString& code) {
    db::Recordset found;
    if (!findInList(list, field, code, found)) return std::nullopt;
    return found.absolutePosition();
}

// edit() is called only when no edit is pending, so that values already set on the record are not
// dropped. update() then closes that edit too, and a caller that wants to go on writing must open
// it again.
void writeHeader(db::Recordset& h, const char* field, const QVariant& value) {
    if (h.editMode() == db::EditMode::None) h.edit();
    h.setValue(field, value);
    h.update();
}

}  // namespace

// The client list must stand on a row, since its fields are read without a check. A Null VALUTA
// becomes empty text.
DatiCliente AggiornaDatiCli(db::Database& main, const db::Recordset& cliente) {
    DatiCliente d;
    d.valuta = text(cliente.value("VALUTA"));
    d.RsStorCli = main.openRecordset("SELECT * FROM STORCLI WHERE CODCLI=?",
                                     db::RecordsetType::Dynaset, {text(cliente.value("CODICE"))});
    return d;
}

ProposteDitta AggiornaDatiDitta(db::Database& main, bool multiDitta, int tipoDoc,
                                const db::Recordset* ditta, const QString& dittaMostrata,
                                const QString& txtNum, const QString& datiIni) {
    ProposteDitta p;
    if (multiDitta) {
        // For several firms the proposals stop at the number: p.opzioni stays as it was created,
        // and a pro-forma gets no proposal at all.
        if (tipoDoc != ProForma)
            p.TxtNum = numeroFatturaProposto(main, true, tipoDoc, QString(), txtNum, datiIni);
        return p;
    }
    if (!onRow(ditta)) {
        p.caricaListini = false;
        return p;
    }
    // The box counts as empty when it holds just blanks. The current number is therefore passed as
    // QString(): numeroFatturaProposto returns any non-empty number unchanged, so a box with two
    // blanks would get its blanks back.
    if (!dittaMostrata.trimmed().isEmpty() && txtNum.trimmed().isEmpty())
        p.TxtNum = numeroFatturaProposto(main, false, tipoDoc, text(ditta->value("COD")),
                                         QString(), datiIni);
    std::array<bool, 5> o{};
    const char* const fields[] = {"SCONTILP", "USAPESO", "CALC_OMAGGI", "CALC_IVAFABB",
                                  "CALC_FABB_OMAGGI"};
    // o[i] belongs to fields[i], so whoever reads p.opzioni depends on this order, for example
    // index 1 for USAPESO. A Null field counts as off.
    for (int i = 0; i < 5; ++i) {
        const QVariant v = ditta->value(fields[i]);
        o[i] = !v.isNull() && v.toBool();
    }
    p.opzioni = o;
    return p;
}

// The order's rule, except that with no terms the agent box is touched only while the
// conditions come from the terms.
RelazioneCliDit AggiornaRelCliDit(const FatturaState& st, HeaderLists& lists,
                                  bool agenteMostrato, int cmbCondEc, db::Recordset* dtList) {
    // The window state is translated into the context of the shared overload called at the end;
    // insertion mode stands for an open header.
    ContestoRelazione c;
    c.codCli = st.CodiceCliente;
    c.codDitta = st.CodiceDitta;
    c.multiDitta = st.FatturaMultiDitta;
    c.testataAperta = st.ModoInserimento;
    c.agenteMostrato = agenteMostrato;
    c.cmbCondEc = cmbCondEc;
    c.senzaRelazioneSoloDaRelazione = true;
    return AggiornaRelCliDit(c, lists, dtList);
}

// The pair says whether to refresh the conditions and the commissions. With cmbCondEc 1 and
// cmbCalc 3 a new client refreshes both, while a new firm refreshes the conditions alone; cmbCalc
// 2 reacts to either party.
Propagazione propagazioneCliente(int cmbCondEc, int cmbCalc) {
    return {cmbCondEc == 1 || cmbCondEc == 2, cmbCalc == 2 || cmbCalc == 3};
}

Propagazione propagazioneDitta(int cmbCondEc, int cmbCalc) {
    return {cmbCondEc == 1 || cmbCondEc == 2, cmbCalc == 1 || cmbCalc == 2 || cmbCalc == 4};
}

// The list follows the pick even when sceltaAttiva() is false, but the code is then left
// untouched. A pick that ends off any row clears the code and answers false, so the callers stop
// before refreshing anything.
bool SceltaParti::codiceScelto(db::Recordset& list, int index, const char* key, QString& code) {
    followPick(list, index);
    if (!sceltaAttiva()) return false;
    if (!documents::onRow(list)) {
        code.clear();
        return false;
    }
    code = text(list.value(key));
    return true;
}

void SceltaParti::propaga(Propagazione p) {
    if (p.condEc) AggiornaCondEc();
    if (p.provv) AggiornaProvv();
}

// Destinations and addresses are refreshed for any document, the client's data and terms only when
// nuovoDocumento() is true. The terms come before propaga, so the conditions and commissions are
// worked out after them.
void SceltaParti::clienteScelto(db::Recordset& clienti, int index, QString& codiceCliente) {
    if (!codiceScelto(clienti, index, "CODICE", codiceCliente)) return;
    caricaDestinazioni();
    AggiornaIndirizzi();
    if (!nuovoDocumento()) return;
    AggiornaDatiCli();
    AggiornaRelCliDit();
    propaga(propagazioneCliente(cmbCondEc(), cmbCalc()));
}

// Unlike a client pick, a firm pick refreshes nothing when nuovoDocumento() is false, although
// codiceDitta has already changed by then.
void SceltaParti::dittaScelta(db::Recordset& ditte, int index, QString& codiceDitta) {
    if (!codiceScelto(ditte, index, "COD", codiceDitta)) return;
    if (!nuovoDocumento()) return;
    AggiornaDatiDitta();
    AggiornaRelCliDit();
    agenteDitta();
    propaga(propagazioneDitta(cmbCondEc(), cmbCalc()));
}

// The firm must stand on a row, and this has to run after the client-firm terms for its agency to
// prevail. The agent is written only when the list holds exactly one; with two or more, CODAGE and
// a.agente are left alone.
AgenteAgenziaDitta applicaDitta(db::Recordset& h, HeaderLists& lists, const db::Recordset& ditta) {
    AgenteAgenziaDitta a;
    if (lists.agenti.isOpen() && lists.agenti.recordCount() == 1) {
        lists.agenti.moveFirst();
        a.agente = 0;
        writeHeader(h, "CODAGE", lists.agenti.value("CODAGE"));
    }
    // The firm's agency wins over one the client-firm terms named.
    const QString agenzia = text(ditta.value("CODAGE"));
    if (!agenzia.isEmpty()) {
        // An agency code that is not in the list changes neither the picker nor the header.
        a.agenzia = rowOf(lists.agenzie, "COD", agenzia);
        if (a.agenzia) writeHeader(h, "CODAGENZIA", agenzia);
    }
    return a;
}

Indirizzo AggiornaIndirizzi(const FatturaState& st, bool chkDest,
                            const db::Recordset* destinazione, const db::Recordset* cliente) {
    Indirizzo i;
    if (st.CodiceCliente.isEmpty()) return i;
    if (chkDest) {
        // This flag is tested before the row, so a destination list still being positioned keeps
        // the shown address and is not taken for one without a destination, which would set
        // togliDest.
        if (st.PosizionamentoDestinazione) {
            i.invariato = true;
        } else if (!onRow(destinazione)) {
            i.togliDest = true;
        } else {
            i.LInd = text(destinazione->value("IND"));
            i.LLoc = text(destinazione->value("LOC"));
            i.LPr = text(destinazione->value("PROV"));
            i.DbCmbDest = text(destinazione->value("RAG"));
        }
        return i;
    }
    // With no current client the address comes back blank, and invariato is not set.
    if (!onRow(cliente)) return i;
    i.LInd = text(cliente->value("INDIR"));
    i.LLoc = text(cliente->value("LOC"));
    i.LPr = text(cliente->value("PROV"));
    i.DbCmbDest = text(cliente->value("RAGSOC"));
    return i;
}

std::optional<RsListino> DtListReposition(const FatturaState& st, const db::Recordset& dtList,
                                          const db::Recordset* ditta) {
    // While the window is loading, or with no price list current, nothing is opened. A missing
    // firm row does not stop it: the firm code is then passed empty.
    if (st.InCaricamento || !onRow(&dtList)) return std::nullopt;
    const QString codDitta = onRow(ditta) ? text(ditta->value("COD")) : QString();
    return apriRsListino(text(dtList.value("ID_INTERNO")), codDitta, st.FatturaMultiDitta);
}

}  // namespace ordivo::documents
