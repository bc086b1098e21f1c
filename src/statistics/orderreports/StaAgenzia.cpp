// The agency record print window.
#include "statistics/orderreports/StaAgenzia.h"

#include "statistics/orderreports/StaAgenziaLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/ProgramState.h"
#include "common/StatisticsHooks.h"

#include "platform/ui/SharedInstance.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Shows a modeless dialog with one tick box and prints a single agency record from it. Apri brings
// the shared window forward; its toolbar runs StampaAgenzia, which reads the agency and the tick
// box when the print is built, so a change made in between counts.
StaAgenzia& StaAgenzia::instance() { return ui::SharedInstance<StaAgenzia>::get(); }

void StaAgenzia::Apri()
{
    StaAgenzia& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

StaAgenzia::StaAgenzia()
{
    setObjectName(QStringLiteral("StaAgenzia"));
    // Closing destroys the window and its tick box, so the choice about the banks does not outlast
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Stampa dati agenzia"));
    QToolBar* barra = CreaToolbarStatistiche(this, QStringLiteral("agenzia.htm"),
                                             [this] { StampaAgenzia(); });
    auto* titolo = Nominato(new QLabel(QStringLiteral("Menu stampa agenzia"), this),
                            QStringLiteral("Label1"));
    Check1 = Nominato(
        new QCheckBox(QStringLiteral("Includi i dati delle banche associate all'agenzia"), this),
        QStringLiteral("Check1"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addWidget(Check1);
    l->addStretch();
    resize(420, 160);
}

void StaAgenzia::StampaAgenzia()
{
    StampaConAttesa(this, [this] {
        // The hook may be unset; the empty optional then lets AgenziaDaStampare look the agency up
        // in the table.
        const std::optional<QString> mostrata =
            common::AgenziaMostrata ? common::AgenziaMostrata() : std::nullopt;
        return StampaStaAgenzia(AgenziaDaStampare(common::DbPrincipale, mostrata),
                                Check1->isChecked());
    });
}

}  // namespace ordivo::statistics
