// The reset run by hand; the upgrade runs the same reset without the window.
#include "maintenance/Svuota.h"

#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"
#include "schema/SvuotaLogic.h"

#include "platform/ui/ModelessWindow.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::maintenance {

// The window keeps no state of its own: the label and the button belong to it as Qt children, and
// Ok_Click works out the path at each click.
Svuota::Svuota(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Svuota"));
    setWindowTitle(QStringLiteral("Reset file di stampa"));
    auto* SSPanel1 = new QLabel(QStringLiteral("Esegue il reset del file di stampa"), this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setAlignment(Qt::AlignCenter);
    auto* Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addWidget(Ok, 0, Qt::AlignHCenter);
    connect(Ok, &QPushButton::clicked, this, &Svuota::Ok_Click);
}

void Svuota::Apri()
{
    // Control returns to the caller while the window is still open; the reset itself starts only
    // with Ok.
    ui::showModeless(ui::SharedInstance<Svuota>::get());
}

void Svuota::Ok_Click()
{
    // Taken outside the try because the failure message names it too.
    const QString scratch = schema::scratchPath();
    // Carries the error text out of the inner block, so that the wait cursor is gone before the
    // message box opens. Empty text stands for success.
    QString errore;
    {
        ui::WaitCursor clessidra;
        try {
            schema::resetScratchDatabase(common::DbPrincipale, scratch);
        } catch (const ordivo::Error& e) {
            errore = QString::fromUtf8(e.what());
        }
    }
    if (!errore.isEmpty())
        ui::prompter().msgBox(QStringLiteral("Impossibile aprire il file di stampa ") + scratch
                                  + QStringLiteral(":\r") + errore,
                              ui::vbExclamation);
    // Reached after a failure too, so another attempt means opening the window again.
    close();
}

}  // namespace ordivo::maintenance
