// The activity types apart from their window: the duration unit codes, the checks before a
// save, the row written, the message of a failed save and the deletion with its questions.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ordivo { class Error; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::planning {

// The unit picker's items; the stored letter is the item's place in "MHGA", none for item 0.
inline const QStringList kUnitaDurata = {QStringLiteral("Non Definita"), QStringLiteral("Minuti"),
                                         QStringLiteral("Ore"), QStringLiteral("Giorni"),
                                         QStringLiteral("Mesi")};

QString IdCombo2Durata(int index);
// Case-sensitive: the window upper-cases a stored letter before asking.
int Durata2IdCombo(const QString& unita);

QString QueryTipiAttivita();

// What the boxes hold; unita is the picker's index.
struct DatiTipoAttivita {
    QString codice, descrizione, durata, costo;
    int unita = 0;
};

// A check that failed: its message and the box the focus goes to.
struct ProblemaDati {
    QString messaggio;
    int casella = 0;
};

enum CasellaTipo { kCasellaCodice = 0, kCasellaDescrizione = 1, kCasellaDurata = 2,
                   kCasellaCosto = 3 };

// The checks in their order, the first failure told; on success a duration of 0 takes no unit.
std::optional<ProblemaDati> ValidaDati(DatiTipoAttivita& dati);

// Writes the boxes into the row in edit or being added; a quote goes in as an acute accent.
void ScriviTipoAttivita(db::Recordset& rs, const DatiTipoAttivita& dati);

// What a failed save says: "Codice già esistente." for a code already there (with the engine's
// own words after it where withCause), the engine's message for any other failure.
QString messaggioSalvataggio(const ordivo::Error& e, bool withCause);

// "Elimina": the two questions, then the current row deleted and the list moved back one. The
// activities of the type keep its code. False when nothing was deleted.
bool EliminaTipoAttivita(db::Database& db, db::Recordset& rs, ui::Prompter& prompter);

// The row before the deleted one, or the first when that was the first.
void posizionaDopoEliminazione(db::Recordset& rs);

// Quotes as the windows' key filter turns them: an acute accent.
QString senzaApici(QString testo);

}  // namespace ordivo::planning
