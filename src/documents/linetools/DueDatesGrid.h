// An invoice's due dates as its windows show them: the read-only grid DBGPag over the due-date
// rows and, under it, "Rigenera" and "Pagamenti".
#pragma once

#include "platform/ui/Forward.h"

#include <array>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

struct DueDatesGrid {
    ui::BoundGrid* DBGPag = nullptr;
    std::array<QPushButton*, 2> PulsScad{};  // "Rigenera", "Pagamenti"
};

// Lays the grid and its buttons out in host, which takes a layout of its own.
DueDatesGrid buildDueDatesGrid(QWidget* host);

}  // namespace ordivo::documents
