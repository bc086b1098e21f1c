// Changes to many activities at once apart from the window: the increment rules, a type's
// defaults, "Applica" on the selection or the whole list, and clients added to a plan.
#pragma once

#include "planning/FPianif_DETTLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace ordivo::common { struct LoginState; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::planning {

// The unit picker's items (kUnitaDurata), by index.
enum UnitaIncremento { kNonDefinita = 0, kMinuti = 1, kOre = 2, kGiorni = 3, kMesi = 4 };
// The increment box on leaving or on a unit pick: what is left of the text.
QString IncrementoLasciato(const QString& testo, int unita);
// The time of the row after one at data: minutes and hours count elapsed time, so across a
// clock change the time of day moves with it; days and "Mesi" (30 days each) keep the time of
// day.
QDateTime DataSuccessiva(const QDateTime& data, int unita, int n);

// A type's defaults for the bulk panel; nullopt when the code is no type.
struct DefaultTipo {
    QString costo, incremento;
    int unita = 0;
};
std::optional<DefaultTipo> DefaultTipoAttivita(db::Database& db, const QString& codice);

// The boxes of ChkMod, in index order.
enum ModificaMassa {
    kImpData = 0, kImpTipo, kImpAgente, kImpCosto, kImpStato, kImpPriorita, kImpNote
};
struct ModificheMassa {
    std::array<bool, 7> imposta{};
    QString dataIni, oraIni, incremento, tipo, agente, costo, priorita, note;
    int unita = kNonDefinita;
    bool svolta = false;
};

// The rows "Applica" can reach: the list's, in its order, and the selected ones in the order
// they were picked.
struct AmbitoMassa {
    QList<int> elenco, selezione;
    bool soloSvolte = false;  // "Visualizza solo attività svolte"
    CondizioniElenco condizioni;
};

// Called with the progress bar's value and maximum; (0, 0) when the work is over.
using Avanzamento = std::function<void(int valore, int massimo)>;

// Checks, asks and then writes every row of the scope in one transaction; returns the rows
// changed, 0 when a check or an answer stopped it.
int PulsMod(db::Database& db, ui::Prompter& prompter, const ModificheMassa& m,
            const AmbitoMassa& ambito, const QDateTime& adesso, const Avanzamento& pbar = {});

// What the opening gives the imported clients' activities.
struct DestinazioneImport {
    QString CodPiano, DefaultAgente, DefaultTipo;
    QDate DefaultData;
};
// scelta as the client search returns it: {"S", code...} or {""}. Asks, then adds one
// activity per code in one transaction; returns the rows added.
int ImportaClienti(db::Database& db, ui::Prompter& prompter, const QStringList& scelta,
                   const DestinazioneImport& d, const common::LoginState& login,
                   const QDateTime& adesso, const Avanzamento& pbar = {});

}  // namespace ordivo::planning
