// The fax window sits above the report window that hands it faxes: the program sets these;
// while they are unset the report window sends through the fax layer on its own.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::common {

struct FaxDaInviare {
    QString descrizione, numero, file;
};

// FFaxingXP.TestInstallazione: false after telling the user when no fax service is set up.
inline std::function<bool(ui::Prompter&)> TestInstallazioneFax;
// FFaxingXP.Inizializza(annunciati), Aggiungi for each fax, Mostra; returns when it closes.
inline std::function<void(int annunciati, const std::vector<FaxDaInviare>&)> MostraFaxingXP;

}  // namespace ordivo::common
