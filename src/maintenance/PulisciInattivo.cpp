// Inactive-flag repair: one run, "Operazione completata", and the window unloads.
#include "maintenance/PulisciInattivo.h"

#include "maintenance/Pulsanti.h"
#include "maintenance/SistemaId_keyLogic.h"

#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Error.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::maintenance {

// Offers a single repair of the customer table from a small modal dialog. Apri shows the shared
// window, and its Esegui button hands the program's main database to EseguiPulisciInattivo, which
// does the actual work. Success closes the window, while a failure leaves it open.
PulisciInattivo::PulisciInattivo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PulisciInattivo"));
    setWindowTitle(QStringLiteral("Manutenzione tabella clienti"));
    setModal(true);
    auto* Label1 = new QLabel(QStringLiteral("Elimina valore NULL su campo \"Inattivo"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPushButton* btEsegui = pulsante(this, "btEsegui", QStringLiteral("Esegui"));
    QPushButton* btChiudi = pulsante(this, "btChiudi", QStringLiteral("Chiudi"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(rigaPulsanti({btEsegui, btChiudi}));
    connect(btEsegui, &QPushButton::clicked, this, &PulisciInattivo::btEsegui_Click);
    connect(btChiudi, &QPushButton::clicked, this, &PulisciInattivo::reject);
}

void PulisciInattivo::Apri()
{
    // exec blocks, so the caller goes on only after the window has closed; whether the repair was
    // run is not reported back.
    ui::SharedInstance<PulisciInattivo>::get().exec();
}

void PulisciInattivo::btEsegui_Click()
{
    try {
        EseguiPulisciInattivo(common::DbPrincipale);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
        // Leaving before the completion message and accept keeps the window up, so the user can
        // press Esegui again or close it.
        return;
    }
    ui::prompter().msgBox(QStringLiteral("Operazione completata"), ui::vbOKOnly);
    accept();
}

}  // namespace ordivo::maintenance
