// The entries "Offerte", "Ordini" and "Fatture" of a card's document menu, and its keys F2 to
// F4, which open the document browser on the card's own party; F5 and the card's due dates.
#pragma once

#include "platform/ui/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::common {

// Where the card's code goes among the browser's codes.
enum class ParteScheda { Cliente, Ditta, Agente, Agenzia };

// Adds MNOff, MNOrd and MNFatt to menu, enabled while the browser's opener is set; each opens
// the browser on codice() when it is not empty.
void AggiungiVociDocumenti(QMenu* menu, ParteScheda parte, std::function<QString()> codice);

// F2 offers, F3 orders, F4 invoices: triggers that entry of menu when it is enabled. True when
// the key is one of the three.
bool TastoVociDocumenti(QMenu* menu, int tasto);

// The due dates of the card's party; nothing where codice is empty or the window is not built.
void openCardDueDates(ParteScheda parte, const QString& codice);

// TastoVociDocumenti, then F5 calling openDueDates while the due-date window is built. True when
// the key was used.
bool cardDocumentKey(QMenu* menu, int key, const std::function<void()>& openDueDates);

}  // namespace ordivo::common
