// The header boxes a document window fills from the client-firm terms.
#pragma once

#include "documents/linetools/ClientFirmTerms.h"
#include "platform/ui/Forward.h"

namespace ordivo::documents {

struct HeaderLists;

// The client's code at the firm, the agent and the agency proposed; the agent and agency lists
// move to the rows their boxes show.
void MostraRelazione(const RelazioneOrdine& r, HeaderLists& lists, QLineEdit* TxtCodCliDit,
                     QComboBox* DbCmbAge, QComboBox* DbCmbAgenzia);

}  // namespace ordivo::documents
