// The activity plans apart from their window: the lists a login may see, the checks before a
// save, the row written and the deletion of a plan with its activities.
#pragma once

#include "planning/FTabAttivitaLogic.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace ordivo::common { struct LoginState; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::planning {

// A plain user bound to one agent in the restricted mode sees and writes that agent's plans.
bool agenteUnico(const common::LoginState& login);

// A query with its parameters.
struct Interrogazione {
    QString sql;
    QVariantList parametri;
};

Interrogazione QueryPiani(const common::LoginState& login);
Interrogazione QueryAgentiPiano(const common::LoginState& login);

// The boxes and pickers; the dates as the boxes hold them once completed.
struct DatiPiano {
    QString codice, descrizione, tipo, agente, dataIni, dataFine;
};

enum CasellaPiano { kCasellaPianoCodice = 0, kCasellaPianoDescrizione = 1,
                    kCasellaDataIni = 2, kCasellaDataFine = 3 };

std::optional<ProblemaDati> ValidaDatiPiano(const DatiPiano& dati);

// Writes the boxes into the row in edit or being added.
void ScriviPiano(db::Recordset& rs, const DatiPiano& dati);

// Moves the list onto the plan of that code; false when the list holds none.
bool PosizionaSuPiano(db::Recordset& rs, const QString& codice);

// "Elimina": the two questions first; then the plan's activities, the links of those activities
// and the plan go in one transaction. A linked file goes afterwards where no link names it any
// longer. False when nothing was deleted.
bool EliminaPiano(db::Database& db, db::Recordset& rs, ui::Prompter& prompter);

}  // namespace ordivo::planning
