// What the client's terms with the firm bring into a document: the client's code at the firm, the
// agent and agency that follow the client, the agreed price list and the terms' note.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <optional>

namespace ordivo::documents {

struct HeaderLists;

struct ContestoRelazione {
    QString codCli, codDitta;
    bool multiDitta = false;
    bool testataAperta = false;   // a header not stored yet
    bool agenteMostrato = false;  // the agent box shows an agent
    int cmbCondEc = 0;            // 2: conditions from the client-firm terms
    // With no terms the agent box changes only while the conditions come from the terms.
    bool senzaRelazioneSoloDaRelazione = false;
};

// Each value set is what the window shows: rows of the agent and agency lists (-1 empties the
// agent box), the list made current in dtList for the header's LISTINO, the note to pop up.
struct RelazioneOrdine {
    std::optional<QString> TxtCodCliDit;
    std::optional<int> agente;
    std::optional<int> agenzia;
    std::optional<QString> listino;
    std::optional<QString> postit;
};
// Nothing at all without client or firm, or for a document of several firms. The agent and
// agency are proposed only while the header is open or no agent is shown.
RelazioneOrdine AggiornaRelCliDit(const ContestoRelazione& c, HeaderLists& lists,
                                  db::Recordset* dtList);

// "Consenti ... piu' ditte" ticked: the entries the conditions and commission lists move to.
struct ModiMultiDitta {
    std::optional<int> CmbCondEc;
    std::optional<int> CmbCalc;
};
ModiMultiDitta modiMultiDitta(bool spuntato, int cmbCondEc, int cmbCalc);

}  // namespace ordivo::documents
