// Purchase-history rebuild: the progress line after each chunk; after a run "Esegui" stays
// disabled, so another run needs the window opened again.
#include "maintenance/RicStorcli.h"

#include "maintenance/Pulsanti.h"
#include "maintenance/RicStorcliLogic.h"

#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::maintenance {

// Runs the rebuild of the purchase history from a modal window and shows its progress in place of
// the introductory text. btEsegui_Click calls EseguiRicStorcli, whose callback writes a line to
// Label1 and processes events after each chunk. m_inCorso, set for the length of the run, makes
// reject ignore Escape and the title bar's close meanwhile.
RicStorcli::RicStorcli(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RicStorcli"));
    setWindowTitle(QStringLiteral("Ricostruzione Storcli"));
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Eseguire dopo una pulizia degli archivi se si riscontra "
                                       "che manchino dei dati nello storico acquisti dei clienti"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    auto* Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    btEsegui = pulsante(this, "btEsegui", QStringLiteral("Esegui"));
    btEsci = pulsante(this, "btEsci", QStringLiteral("Chiudi"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(rigaPulsanti({btEsegui, btEsci}));
    setMinimumWidth(420);
    connect(btEsegui, &QPushButton::clicked, this, &RicStorcli::btEsegui_Click);
    connect(btEsci, &QPushButton::clicked, this, &RicStorcli::reject);
}

void RicStorcli::Apri()
{
    ui::SharedInstance<RicStorcli>::get().exec();
}

// The window stays while a run processes its progress.
void RicStorcli::reject()
{
    if (!m_inCorso)
        QDialog::reject();
}

void RicStorcli::btEsegui_Click()
{
    if (m_inCorso)
        return;
    m_inCorso = true;
    btEsegui->setEnabled(false);
    btEsci->setEnabled(false);
    QString errore;
    try {
        ui::WaitCursor clessidra;
        // The callback runs inside the rebuild's transaction, which commits after the last chunk,
        // so the rows shown as added are not final until this call returns.
        EseguiRicStorcli(common::DbPrincipale, [this](const EsitoRicStorcli& esito) {
            Label1->setText(RigaAvanzamentoRicStorcli(esito));
            Label1->repaint();
            QCoreApplication::processEvents();
        });
    } catch (const ordivo::Error& e) {
        // Kept until the wait cursor object is gone and the flag is cleared, so the window can be
        // closed again once the message is answered. An error in a chunk means the commit was not
        // reached, whatever count the label still shows.
        errore = QString::fromUtf8(e.what());
    }
    m_inCorso = false;
    btEsci->setEnabled(true);
    if (!errore.isEmpty())
        ui::prompter().msgBox(errore, ui::vbExclamation);
}

}  // namespace ordivo::maintenance
