// The invoice's button "Pagamenti": the due-date window on the invoice's client, modal.
#pragma once

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// False (after the message) when the due-date window is already open or not available; true
// once it was shown and closed, so that the caller reloads its own due dates.
bool ApriPagamentiFattura(const QString& codCli, ui::Prompter& prompter);

}  // namespace ordivo::documents
