// The six document parameters: their names kept as the field property NOME_PARAMETRO of
// LINK_DOCUMENTI.KEY1..KEY6, so every workstation shares them, and their definition editor.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <array>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::correspondence {

// Slot n (1..6) at index n - 1: the name, or nothing for an undefined slot.
using NomiParametri = std::array<std::optional<QString>, 6>;

NomiParametri LeggiParametri(db::Database& db);
std::array<bool, 6> ParametriDefiniti(const NomiParametri& nomi);

// The definition editor on slot (1..6) holding attuale: asks the name, confirms, and stores the
// creation, renaming or deletion (with every document's value of the slot cleared) in one
// transaction. Returns the slot's state afterwards: unchanged when the user stopped or storing
// failed (after a message).
std::optional<QString> ModificaParametro(db::Database& db, ui::Prompter& prompter, int slot,
                                         const std::optional<QString>& attuale);

}  // namespace ordivo::correspondence
