// What each menu entry and toolbar key of the main window runs: one table, entry name to
// handler, where an entry whose window is not built yet has no handler and stays disabled.
#pragma once

#include "platform/ui/Forward.h"

#include <QString>

#include <span>

namespace ordivo::schema { struct UpgradeHooks; }

namespace ordivo::shell {

class AAMainPages;

// What a handler may ask of the main window.
class DispatchHost {
public:
    virtual ~DispatchHost() = default;
    virtual QWidget& finestra() = 0;
    virtual AAMainPages& pagine() = 0;
    // File > "Esci": the notepad saved, then the window unloaded.
    virtual void esci() = 0;
    // The page switch: 0 planning, 1 agenda; the view-mode entries get their check marks.
    virtual void mostraPagina(int pagina) = 0;
    // Opens the hidden view-mode menu MnPu at the mouse pointer.
    virtual void apriMenuVisualizzazione() = 0;
    // What the archive upgrade may do to the window, as at the start-up.
    virtual schema::UpgradeHooks hooksAggiornamento() = 0;
};

// Receives the name of the entry it runs for.
using Gestore = void (*)(DispatchHost&, const QString& voce);

struct VoceDispatch {
    const char* nome;  // menu entry name, or a toolbar key's own action
    Gestore gestore;   // nullptr: the entry's window is not built yet
};

std::span<const VoceDispatch> tabellaDispatch();
// The handler of the entry; nullptr for an entry not built or not in the table.
Gestore gestoreDi(const QString& nome);
bool voceCostruita(const QString& nome);

// Runs the entry's handler; an entry without one does nothing.
void eseguiVoce(const QString& nome, DispatchHost& host);
// A toolbar key: "Funzione non abilitata" for a refused user, otherwise its entry. A key that
// matches no button does nothing.
void eseguiTasto(const QString& key, DispatchHost& host);

}  // namespace ordivo::shell
