// The data checks of the task list and the run that goes through the ticked ones.
#pragma once

#include "tools/mendalo/FrmRepairLogicTask.h"

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::mendalo {

QString ComponiQueryScollegati(const QString& tabella, const QString& collegata,
                               const QString& campo, const QString& chiave);
// The problem rows of a data task: "SELECT * FROM " + P(0), or the orphan query.
QString queryProblemi(const DatiTask& task);
// The key fields of an "ENP" task, a leading "." completed with P(1).
QStringList chiaviENP(const DatiTask& task);

inline constexpr const char* kDettaglioFallito =
    "Impossibile eseguire il controllo... probabile errore di definizione struttura.";

void ControlloEliminaNull(db::Database& archivio, ElencoTask& elenco, int riga);
void ControlloEliminaRecup(db::Database& archivio, ElencoTask& elenco, int riga);

// The structure check of an "ST" task; without one such tasks are left waiting.
using ControlloStruttura = std::function<void(int riga)>;

// Checks the row's task when it is ticked; a task that passes is unticked.
void ControlloItem(db::Database& archivio, ElencoTask& elenco, int riga,
                   const ControlloStruttura& struttura = {});

struct PassiAnalisi {
    std::function<void(int riga)> mostraRiga;  // the status line names the row
    std::function<void()> eventi;              // pending input handled: "Chiudi" may stop
    ControlloStruttura struttura;
};

// The run over the ticked rows; interrompi is read before each task. The rows that passed or
// were unticked are then removed. False when nothing was ticked.
bool AvviaControllo(db::Database& archivio, ElencoTask& elenco, bool& interrompi,
                    ui::Prompter& prompter, const PassiAnalisi& passi);

}  // namespace ordivo::mendalo
