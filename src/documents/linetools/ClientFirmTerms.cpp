// A code of the terms that is not among the lists' rows (an agent login sees only its own agent)
// leaves that box as it was.
#include "documents/linetools/ClientFirmTerms.h"

#include "documents/linetools/HeaderLists.h"

#include "platform/db/Recordset.h"

namespace ordivo::documents {

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// No value means the list is closed, the code is empty or no row has it; callers pass that on as
// "leave the box alone". The match is received in a separate recordset, whose position is the row
// returned.
std::optional<int> rigaDi(const db::Recordset& list, const QString& campo, const QString& codice) {
    db::Recordset found;
    if (!list.isOpen() || codice.isEmpty() || !findInList(list, campo, codice, found))
        return std::nullopt;
    return found.absolutePosition();
}

}  // namespace

RelazioneOrdine AggiornaRelCliDit(const ContestoRelazione& c, HeaderLists& lists,
                                  db::Recordset* dtList) {
    RelazioneOrdine r;
    if (c.codDitta.isEmpty() || c.codCli.isEmpty() || c.multiDitta) return r;
    const bool proponi = !c.agenteMostrato || c.testataAperta;
    if (!seekCliDitt(lists.cliDitt, c.codCli, c.codDitta)) {
        // Without terms the client's code is blanked, and the agent box goes to row 0 when the
        // list has a single agent, otherwise to -1. The agency is left unset.
        if (proponi && (!c.senzaRelazioneSoloDaRelazione || c.cmbCondEc == 2)) {
            r.agente = lists.agenti.isOpen() && lists.agenti.recordCount() == 1 ? 0 : -1;
            r.TxtCodCliDit = QString();
        }
        return r;
    }
    // The seek above left cliDitt on the row of this client and firm; everything below reads from
    // it.
    const db::Recordset& t = lists.cliDitt;
    r.TxtCodCliDit = testo(t.value("CODINT"));
    if (proponi) {
        r.agente = rigaDi(lists.agenti, "CODAGE", testo(t.value("CODAGE")));
        r.agenzia = rigaDi(lists.agenzie, "COD", testo(t.value("COD_AGENZIA")));
    }
    const QString idListino = testo(t.value("ID_LISTINO"));
    if (c.cmbCondEc == 2 && c.testataAperta && !idListino.isEmpty() && dtList &&
        dtList->isOpen()) {
        if (const auto riga = rigaDi(*dtList, "ID_INTERNO", idListino)) {
            // Moves the caller's own recordset, so the list stays current there after the return.
            dtList->setAbsolutePosition(*riga);
            r.listino = testo(dtList->value("ID_INTERNO"));
        }
    }
    const QString postit = testo(t.value("POSTIT"));
    if (!postit.isEmpty()) r.postit = postit;
    return r;
}

ModiMultiDitta modiMultiDitta(bool spuntato, int cmbCondEc, int cmbCalc) {
    ModiMultiDitta m;
    if (!spuntato) return m;
    if (cmbCondEc == 2) m.CmbCondEc = 0;
    // Modes 1, 2 and 4 fall back to 0 while 3 stays. With cmbCondEc 2 and cmbCalc 3 only CmbCondEc
    // is set, to 0; an unset member means no change.
    if (cmbCalc == 1 || cmbCalc == 2 || cmbCalc == 4) m.CmbCalc = 0;
    return m;
}

}  // namespace ordivo::documents
