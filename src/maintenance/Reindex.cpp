// The repair window: every other window is unloaded before the archive closes, and this one
// unloads itself at the end, whatever the outcome.
#include "maintenance/Reindex.h"

#include "maintenance/AvanzamentoCompattazione.h"
#include "maintenance/ReindexLogic.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "common/ScaricaFormAperte.h"
#include "schema/ArchivePaths.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/ModelessWindow.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace ordivo::maintenance {

// Starts the archive repair from a modeless window. Apri stores the caller's callback and shows
// the shared window; Ok_Click then unloads the other windows, runs EseguiReindex under a progress
// display, reports the outcome, calls the callback and closes. Check1 decides whether misaligned
// orders and invoices are searched for as well; the rest of the repair does not depend on it.
Reindex::Reindex(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Reindex"));
    setWindowTitle(QStringLiteral("Ricostruzione indici"));
    auto* SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    const char* const testi[][2] = {
        {"Label1", "Tutti  le attività in corso saranno interrotte."},
        {"Label2", "Questa opzione ricostruisce l'integrità degli archivi ed è consigliata in "
                   "caso di malfunzionamenti.     Può richiedere alcuni minuti di esecuzione,  "
                   "in  proporzione  alla dimensione degli archivi.   "},
        {"Label3", "Prima di utilizzare questa opzione, effettuare le copie degli archivi."}};
    auto* pannello = new QVBoxLayout(SSPanel1);
    for (const auto& [nome, testo] : testi) {
        auto* label = new QLabel(QString::fromUtf8(testo), SSPanel1);
        label->setObjectName(QString::fromLatin1(nome));
        label->setWordWrap(true);
        pannello->addWidget(label);
    }
    Check1 = new QCheckBox(QStringLiteral("Elimina i record di ordini e fatture disallineati."),
                           SSPanel1);
    Check1->setObjectName(QStringLiteral("Check1"));
    pannello->addWidget(Check1);
    auto* Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    auto* Annulla = new QPushButton(QStringLiteral("Annulla"), this);
    Annulla->setObjectName(QStringLiteral("Annulla"));
    // Ok keeps the autoDefault that a push button has in a dialog, so Enter in the window presses
    // Ok and not Annulla.
    Annulla->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Ok);
    pulsanti->addWidget(Annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addLayout(pulsanti);
    setMinimumWidth(420);
    connect(Ok, &QPushButton::clicked, this, &Reindex::Ok_Click);
    connect(Annulla, &QPushButton::clicked, this, &Reindex::close);
}

void Reindex::Apri(std::function<void()> dopo)
{
    Reindex& window = ui::SharedInstance<Reindex>::get();
    // The window is shared between openings, so the callback is replaced at each call; opening
    // without one clears that of an earlier caller.
    window.m_dopo = std::move(dopo);
    ui::showModeless(window);
}

void Reindex::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    common::CentraForm(*this);
}

void Reindex::Ok_Click()
{
    // Its own name is passed so that this window is spared: the code below still uses Check1 and
    // m_dopo.
    common::ScaricaFormAperte(objectName());
    EsitoCompattazione esito;
    {
        // Lives only in this block, so it is destroyed before the outcome message appears;
        // passi.fase holds a reference to it and must not outlive it.
        AvanzamentoCompattazione avanzamento(QStringLiteral("Ricostruzione indici"),
                                             QStringLiteral("Verifica degli archivi"));
        PassiCompattazione passi;
        passi.fase = [&](FaseCompattazione fase) { avanzamento.fase(fase); };
        esito = EseguiReindex(common::DbPrincipale, schema::mainArchivePath(),
                              settings::PathArchivi, Check1->isChecked(), ui::prompter(), passi);
    }
    if (esito.eseguito)
        ui::prompter().msgBox(QStringLiteral("Ricostruzione indici terminata."),
                              ui::vbInformation);
    else
        ui::prompter().msgBox(esito.messaggio, ui::vbOKOnly);
    // Runs after a failure too, since EseguiReindex can report one when the compaction is already
    // done. An empty function is skipped because calling it would throw.
    if (m_dopo)
        m_dopo();
    close();
}

}  // namespace ordivo::maintenance
