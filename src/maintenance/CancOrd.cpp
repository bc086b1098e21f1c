// Deletion by period: the question first, then the deletion and the compaction with nothing
// else open; the window unloads itself once the run is over.
#include "maintenance/CancOrd.h"

#include "maintenance/AvanzamentoCompattazione.h"
#include "maintenance/CancOrdLogic.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "common/ScaricaFormAperte.h"
#include "schema/ArchivePaths.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::maintenance {

namespace {

// The parent owns the box, so the caller keeps a plain pointer and never deletes it.
QCheckBox* casella(QWidget* parent, const char* nome, const QString& testo)
{
    auto* box = new QCheckBox(testo, parent);
    box->setObjectName(QString::fromLatin1(nome));
    return box;
}

}  // namespace

CancOrd::CancOrd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CancOrd"));
    setWindowTitle(QStringLiteral("Cancellazione archivi per periodo"));
    setModal(true);
    auto* Label1 = new QLabel(
        QStringLiteral("Prima di avviare questa funzione è opportuno effettuare le copie di "
                       "sicurezza degli archivi. Le operazioni di cancellazione operate da "
                       "questa funzione sono irreversibili."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto* intestazione = new QLabel(QStringLiteral("Archivi da cancellare:"), this);
    auto* rete = new QLabel(QStringLiteral("In caso di utilizzo in rete: Ordivo deve essere in "
                                           "uso unicamente da questo PC"),
                            this);
    rete->setWordWrap(true);
    Periodo = new common::IntervData(this);
    Periodo->setObjectName(QStringLiteral("IntervData1"));
    // Opened on 15 March 2024, the window proposes 1 January 2023 to 31 December 2023; both dates
    // can still be changed before Ok.
    const SceltaCancOrd predefinito = PeriodoPredefinito(vb::today());
    Periodo->setDataIniziale(predefinito.da);
    Periodo->setDataFinale(predefinito.a);
    Ord = casella(this, "Ord", QStringLiteral("Archivio ordini"));
    Fatt = casella(this, "Fatt", QStringLiteral("Archivio fatture"));
    Movmag = casella(this, "Movmag", QStringLiteral("Movim. di magazzino"));
    Pagam = casella(this, "Pagam", QStringLiteral("Pagamenti/insoluti"));
    MsgPanel = new QLabel(this);
    MsgPanel->setObjectName(QStringLiteral("MsgPanel"));
    MsgPanel->setFrameShape(QFrame::Panel);
    MsgPanel->hide();
    auto* Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a date field would
    // then press one. With both switched off, Enter alone can't start the deletion.
    Ok->setAutoDefault(false);
    auto* Annulla = new QPushButton(QStringLiteral("Annulla"), this);
    Annulla->setObjectName(QStringLiteral("Annulla"));
    Annulla->setAutoDefault(false);

    auto* caselle = new QGridLayout;
    caselle->addWidget(Ord, 0, 0);
    caselle->addWidget(Fatt, 0, 1);
    caselle->addWidget(Movmag, 1, 0);
    caselle->addWidget(Pagam, 1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Ok);
    pulsanti->addWidget(Annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Periodo);
    layout->addWidget(intestazione);
    layout->addLayout(caselle);
    layout->addWidget(rete);
    layout->addWidget(MsgPanel);
    layout->addLayout(pulsanti);
    setMinimumWidth(460);
    connect(Ok, &QPushButton::clicked, this, &CancOrd::Ok_Click);
    // Leaving through reject skips Ok_Click, so m_dopo isn't called when nothing was run.
    connect(Annulla, &QPushButton::clicked, this, &CancOrd::reject);
}

// The window is a shared instance, so the callback is replaced at each opening: calling without
// dopo clears the one left by an earlier caller. exec() holds the caller here until the window is
// accepted or rejected.
void CancOrd::Apri(std::function<void()> dopo)
{
    CancOrd& window = ui::SharedInstance<CancOrd>::get();
    window.m_dopo = std::move(dopo);
    window.exec();
}

// The early returns, for a bad period or an unconfirmed question, leave the window open with its
// choices intact and the archive untouched. Past the question the run goes through to the closing
// message.
void CancOrd::Ok_Click()
{
    SceltaCancOrd scelta;
    // A box that holds no valid date gives no date, rather than the one last stored.
    if (Periodo->Stato() != 0) {
        // When this is skipped both dates stay invalid, and ControllaPeriodo below turns them down
        // with its message.
        scelta.da = Periodo->DataIniziale();
        scelta.a = Periodo->DataFinale();
    }
    scelta.Ord = Ord->isChecked();
    scelta.Fatt = Fatt->isChecked();
    scelta.Movmag = Movmag->isChecked();
    scelta.Pagam = Pagam->isChecked();
    // Checked before the question, so the user is never asked to confirm a period that would be
    // refused.
    if (const QString errore = ControllaPeriodo(scelta); !errore.isEmpty()) {
        ui::prompter().msgBox(errore, ui::vbExclamation);
        return;
    }
    if (ui::prompter().msgBox(QStringLiteral("Conferma cancellazione dati nel periodo indicato? "
                                             "(TALE OPERAZIONE E' IRREVERSIBILE)"),
                              ui::vbOKCancel, QStringLiteral("Attenzione"))
        != ui::vbOK)
        return;
    // Has to come before the run, which closes and reopens the archive under any window still
    // using it. This window's own name is passed because the method goes on using its widgets.
    common::ScaricaFormAperte(objectName());
    MsgPanel->setText(
        QStringLiteral("Cancellazione archivi del periodo specificato in corso..."));
    MsgPanel->show();
    layout()->activate();  // the panel gets its place before the run holds the event loop
    // repaint() draws at once; update() would only queue the drawing until the event loop is free,
    // which is after the run.
    repaint();
    EsitoCompattazione esito;
    {
        // The inner block ends the progress window first and then the wait cursor, so both are
        // gone before the closing message asks for a click.
        ui::WaitCursor clessidra;
        AvanzamentoCompattazione avanzamento(
            QStringLiteral("Cancellazione archivi per periodo"),
            QStringLiteral("Cancellazione archivi del periodo specificato in corso..."));
        PassiCompattazione passi;
        // The lambda holds avanzamento by reference, so it's valid only inside this block;
        // EseguiCancOrd is called here and returns before the block ends.
        passi.fase = [&](FaseCompattazione fase) {
            // The panel changes text only at the compaction; through the other stages it keeps
            // what it showed before, while the progress window names each one.
            if (fase == FaseCompattazione::Compattazione) {
                MsgPanel->setText(QStringLiteral("Ricostruzione indici e compattamento database"));
                repaint();
            }
            avanzamento.fase(fase);
        };
        esito = EseguiCancOrd(common::DbPrincipale, schema::mainArchivePath(),
                              settings::PathArchivi, scelta, passi);
    }
    if (esito.eseguito)
        ui::prompter().msgBox(QStringLiteral("Cancellazione archivi terminata."),
                              ui::vbInformation);
    else
        ui::prompter().msgBox(esito.messaggio, ui::vbExclamation);
    // Called after a failed run as well as a successful one, and before accept(), so the caller's
    // refresh is done by the time exec() returns in Apri.
    if (m_dopo)
        m_dopo();
    accept();
}

}  // namespace ordivo::maintenance
