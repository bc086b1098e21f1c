// The windows of the correspondence subsystem that the client card and its correspondence list
// open, reached through hooks: they live in a higher subsystem, which the program's start-up
// plugs in. Unset, the commands that open them stay disabled.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::common {

// The owner of a correspondence list as the text editor reads it: the owner kind ("C", "F",
// "A"), its code, and its name, street address, town, postcode and province.
struct CorrespondenceOwner {
    QString TipoDest, codice, t2, t3, t4, t5, t6;
};

// The rich-text editor of one correspondence document: it works on the list's own recordset,
// positioned on the document, and returns when it closes.
using ApriTestoOffFn = std::function<void(db::Recordset& Data1, const CorrespondenceOwner& owner)>;
inline ApriTestoOffFn ApriTestoOff;

// The linked-documents window filtered on a client, a firm and an agent (each empty for none).
using ApriFLinkDocumentiFn =
    std::function<void(const QString& pcodcli, const QString& pCodDitta, const QString& pCodAge)>;
inline ApriFLinkDocumentiFn ApriFLinkDocumenti;

// The mailing wizard "Gestione invio testi ai clienti", modal.
using ApriFTesti_ClientiFn = std::function<void()>;
inline ApriFTesti_ClientiFn ApriFTesti_Clienti;

// The sent-texts list of one mailing template's file name, modal.
using ApriInvio_TestiFn = std::function<void(const QString& nomeFile)>;
inline ApriInvio_TestiFn ApriInvio_Testi;

}  // namespace ordivo::common
