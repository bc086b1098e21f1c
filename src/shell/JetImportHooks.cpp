// The progress window is the shared one the upgrade run closes too.
#include "shell/JetImportHooks.h"

#include "common/Wait.h"
#include "schema/FNotificaAgg.h"

#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>

namespace ordivo::shell {

schema::ImportaJetHooks jetImportHooks()
{
    schema::ImportaJetHooks hooks;
    hooks.mostraNotificaAgg = [](bool show) { schema::MostraNotificaAgg(show); };
    hooks.hourglass = [](bool busy) { ui::ImpostaClessidra(busy); };
    hooks.inizializzaWait = [](const QString& vers, long max) {
        common::Wait::instance().MostraInterrompi(true);
        common::Wait::instance().Inizializza(vers, max);
    };
    hooks.descrizioneWait = [](const QString& text) {
        common::Wait::instance().setDescrizione(text);
    };
    hooks.valoreWait = [](long value) { common::Wait::instance().setValore(value); };
    hooks.chiudiWait = [] { ui::SharedInstance<common::Wait>::unload(); };
    // The reader of the old file is waited on with the window live, so "Interrompi" is heard.
    hooks.prosegui = [] {
        QCoreApplication::processEvents();
        return !common::Wait::instance().interrotta();
    };
    return hooks;
}

}  // namespace ordivo::shell
