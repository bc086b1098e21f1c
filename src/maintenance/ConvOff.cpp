// The conversion asks nothing and shows no message: a refusal or a failure leaves the archive
// as it was and is told to the caller.
#include "maintenance/ConvOff.h"

#include "maintenance/ConvOffLogic.h"

#include "common/ProgramState.h"

#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::maintenance {

ConvOff::ConvOff(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConvOff"));
    setWindowTitle(QStringLiteral("Conversione archivi per aggiornamento di versione"));
    setModal(true);
    auto* Label1 =
        new QLabel(QStringLiteral("Aggiornamento archivi in corso, attendere prego ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(380);
}

bool ConvOff::Apri()
{
    QPointer<ConvOff> window = &ui::SharedInstance<ConvOff>::get();
    window->exec();
    return window && window->m_eseguita;
}

void ConvOff::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_avviata)
        return;
    m_avviata = true;
    QTimer::singleShot(0, this, &ConvOff::Converti);
}

// Only the conversion's end closes the window.
void ConvOff::reject()
{
    if (m_finita)
        QDialog::reject();
}

void ConvOff::Converti()
{
    {
        ui::WaitCursor clessidra;
        try {
            m_eseguita = EseguiConvOff(common::DbPrincipale, [this](int percento) {
                ProgressBar1->setValue(percento);
                ProgressBar1->repaint();
                QCoreApplication::processEvents();
            });
        } catch (const ordivo::Error&) {
            m_eseguita = false;  // rolled back: the archive as it was
        }
    }
    m_finita = true;
    done(m_eseguita ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace ordivo::maintenance
