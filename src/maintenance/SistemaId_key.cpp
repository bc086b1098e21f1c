// Counter repair: the ticked tables, then "Operazione terminata" whatever was ticked.
#include "maintenance/SistemaId_key.h"

#include "maintenance/Pulsanti.h"
#include "maintenance/SistemaId_keyLogic.h"

#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::maintenance {

// The check boxes have no handler of their own: their state is read only when Esegui is clicked.
// Esci goes straight to reject, so it closes the window without touching a counter.
SistemaId_key::SistemaId_key(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SistemaId_key"));
    setWindowTitle(QStringLiteral("Reset contatori ordini e fatture"));
    setModal(true);
    Check1 = new QCheckBox(QStringLiteral("Reimposta contatore interno tabella Vendite"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Reimposta contatore interno tabella Fatture"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    QPushButton* btEsegui = pulsante(this, "btEsegui", QStringLiteral("Esegui"));
    QPushButton* btEsci = pulsante(this, "btEsci", QStringLiteral("Esci"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Check1);
    layout->addWidget(Check2);
    layout->addLayout(rigaPulsanti({btEsegui, btEsci}));
    connect(btEsegui, &QPushButton::clicked, this, &SistemaId_key::btEsegui_Click);
    connect(btEsci, &QPushButton::clicked, this, &SistemaId_key::reject);
}

void SistemaId_key::Apri()
{
    // exec returns only after accept or reject, so the caller waits here until the window is
    // closed.
    ui::SharedInstance<SistemaId_key>::get().exec();
}

void SistemaId_key::btEsegui_Click()
{
    SceltaSistemaIdKey scelta;
    scelta.Vendite = Check1->isChecked();
    scelta.Fatture = Check2->isChecked();
    try {
        // Declared inside the try so that it is destroyed, by the end of the block or by an
        // exception, before either message box appears.
        ui::WaitCursor clessidra;
        EseguiSistemaIdKey(common::DbPrincipale, scelta);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
        // The window stays open so the user can try again. VENDITE is handled first, in its own
        // transaction, so its counter stays raised when FATTURE then fails.
        return;
    }
    ui::prompter().msgBox(QStringLiteral("Operazione terminata"), ui::vbOKOnly);
    accept();
}

}  // namespace ordivo::maintenance
