// The document-list print with its progress and report windows.
#include "statistics/orderreports/FStampaDocumentiStampa.h"

#include "statistics/frame/StatisticsFrameLogic.h"

#include "reports/FpreviewReport.h"
#include "schema/ArchivePaths.h"

#include "common/ProgramState.h"
#include "common/Wait.h"

#include "platform/db/Database.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QWidget>

namespace ordivo::statistics {

// Runs the document-list print for a window: it locks the window, opens the scratch archive, hands
// the work to StampaDocumenti with two callbacks, and shows the preview if a report came back. A
// failed print is told in a message box, while a refusal by StampaDocumenti returns false with
// nothing added here.
bool EseguiStampaDocumenti(QWidget* window, const SceltaStampaDocumenti& s,
                           const common::clsCampiRagg& campi)
{
    // Its destructor covers every way out, including exceptions the catch below doesn't take. The
    // window is enabled again only on return, so it stays disabled while an error message or the
    // preview call runs.
    struct Ripristina {
        QWidget* w;
        ~Ripristina()
        {
            ui::SharedInstance<common::Wait>::unload();
            ui::ImpostaClessidra(false);
            if (w)
                w->setEnabled(true);
        }
    } ripristina{window};
    ui::ImpostaClessidra(true);
    if (window)
        window->setEnabled(false);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    bool mostra = false;
    try {
        // Local to the try block, so it is destroyed before the preview is shown.
        db::Database scratch = db::Database::open(schema::scratchPath());
        const auto progresso = [](const QString& testo, int valore, int massimo) {
            common::Wait& wait = common::Wait::instance();
            // Step 0 sets the caption and maximum, so each series of steps must begin with it.
            if (valore == 0)
                wait.Mostra(testo, massimo);
            wait.setValore(valore);
        };
        const auto apri = [&anteprima](const QString& file, const QString& tabelle) {
            return anteprima.Apri(file, tabelle, false);
        };
        mostra = StampaDocumenti(common::DbPrincipale, scratch, ui::prompter(),
                                 reports::FpreviewReport::state(), s, campi, apri, progresso);
    } catch (const std::exception& e) {
        ui::SharedInstance<common::Wait>::unload();
        ui::ImpostaClessidra(false);
        ui::prompter().msgBox(QString::fromUtf8(e.what()) + u'\r' + QString::fromLatin1(kMsgErroreReport),
                              ui::vbCritical);
        return false;
    }
    if (!mostra)
        return false;
    // Done here because the destructor would act only after Mostra returns.
    ui::SharedInstance<common::Wait>::unload();
    ui::ImpostaClessidra(false);
    anteprima.Mostra();
    return true;
}

}  // namespace ordivo::statistics
