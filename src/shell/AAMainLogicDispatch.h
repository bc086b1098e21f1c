// The main toolbar's keys and refusals, and the desktop programs and pages the menus open:
// what the dispatch decides without a window.
#pragma once

#include "common/ProgramState.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace ordivo::ui { class Prompter; }

namespace ordivo::shell {

inline constexpr const char* kFunzioneNonAbilitata = "Funzione non abilitata";

// Who the toolbar turns away from a key.
enum class Rifiuto {
    Mai,
    UtenteLimitato,          // a plain user bound to an agent
    ModalitaRistretta,       // a plain user while the restricted access mode is on
    LimitatoOAmmRidotto,     // a plain user or the reduced administrator
};

struct ToolbarButton {
    const char* caption;
    const char* key;  // compared exactly, case included
    const char* tooltip;
    const char* azione;  // the dispatch entry the key runs: a menu entry or a toolbar action
    Rifiuto rifiuto;
};

// The main toolbar's buttons in order.
std::span<const ToolbarButton> pulsantiToolbar1();
// The button of that key; nullptr for a key that matches none.
const ToolbarButton* pulsanteToolbar(const QString& key);
bool tastoRifiutato(const ToolbarButton& button, const common::LoginState& login);

// Before a document window that filters by the user's agent: a restricted user is told so
// (an information box); anyone else is told nothing.
void AvvisoFiltroAgente(const common::LoginState& login, ui::Prompter& prompter);

struct ComandoProgramma {
    QString programma;
    QStringList argomenti;
};

// Settings file, section "Parametri": the calculator program with its arguments, and the maker's
// site whose "guide-tecniche/" page the toolbar's "Help" opens.
inline constexpr const char* kChiaveCalcolatrice = "Calcolatrice";
inline constexpr const char* kCalcolatricePredefinita = "gnome-calculator";
// The desktop calculators tried, in order, when the setting names none.
inline constexpr const char* kCalcolatriciComuni[] = {
    kCalcolatricePredefinita, "kcalc", "mate-calc", "galculator", "qalculate-gtk",
    "qalculate-qt", "speedcrunch", "xcalc"};
inline constexpr const char* kChiaveSitoWeb = "SitoWeb";
inline constexpr const char* kSitoWebPredefinito = "https://www.ordivo.it/";

// The calculator's command from the setting: words split as a command line is (quotes keep
// blanks), never through a shell; a blank setting gives the first common calculator installed
// (presente tells, by default by looking along PATH), else the default program.
// Whether a program of that name is found along PATH.
bool programmaInstallato(const QString& programma);
ComandoProgramma comandoCalcolatrice(
    const QString& impostazione,
    const std::function<bool(const QString&)>& presente = programmaInstallato);
// The message shown when the calculator could not start.
QString messaggioCalcolatrice(const ComandoProgramma& comando);

// The address of the on-line technical guides for the site setting.
QString indirizzoGuide(const QString& sito);

// The manual pages below the program folder (or among the shipped files).
inline constexpr const char* kManualeHtml = "Manuale2008/manuale.htm";
inline constexpr const char* kManualePdf = "Manuale2008/agenti _di_commercio_manuale.pdf";

}  // namespace ordivo::shell
