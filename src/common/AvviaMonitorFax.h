// Sends the faxes of the hand-over list through the fax service the installation configures.
#pragma once

namespace ordivo::ui { class Prompter; }

namespace ordivo::common {

// Each line of faxlist.txt (number#|#recipient#|#file) goes to the fax layer's sender. Without
// a fax service: "Modulo Faxing non installato. Errore." and nothing is sent. Faxes not handed
// over are listed to the user. True when every line was handed over.
bool AvviaMonitorFax(ui::Prompter& prompter);

}  // namespace ordivo::common
