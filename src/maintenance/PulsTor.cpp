// Purchase-history cleanup: the date checked first, then the copy and the deletions with the
// progress shown per table; the window unloads after its message.
#include "maintenance/PulsTor.h"

#include "maintenance/PulsTorLogic.h"

#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::maintenance {

// Asks for a date, has the purchase history older than it deleted together with the orphan rows,
// and reports the counts. The text of the date box goes through LimitePulsTor; the deletion runs
// in the free EseguiPuliziaStorico, which calls back with table and percentage to update the label
// and the bar. That callback processes events, so m_inCorso guards the run: while it is set,
// neither a second start nor a close gets through. A failure leaves the window open, a success
// closes it.
PulsTor::PulsTor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PulsTor"));
    setWindowTitle(QStringLiteral("Pulizia record file Storico ordini"));
    setModal(true);
    auto* Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* esegui = Toolbar1->addAction(QStringLiteral("Esegui"));
    esegui->setObjectName(QStringLiteral("Esegui"));
    esegui->setToolTip(QStringLiteral("Esegui pulizia"));
    QAction* exit = Toolbar1->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit"));
    exit->setToolTip(QStringLiteral("Exit"));
    auto* Label2 = new QLabel(QStringLiteral("Pulizia storico"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont titolo = Label2->font();
    titolo.setBold(true);
    Label2->setFont(titolo);
    auto* Label1 = new QLabel(
        QStringLiteral("Questa funzione NON elimina gli ordini o le fatture ma solo la lista "
                       "prodotti acquistati dai clienti che compaiono quando si usa  \"solo già "
                       "ordinati\" o  \"Ultimo prezzo usato\""),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto* Label3 = new QLabel(QStringLiteral("Cancella lo storico antecedente al "), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(QStringLiteral("01/01/2000"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Tabella = new QLabel(QStringLiteral("Tabella in lavorazione:"), this);
    Tabella->setObjectName(QStringLiteral("Tabella"));
    Tabella->hide();
    PB1 = new QProgressBar(this);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setRange(0, 100);
    PB1->setValue(0);
    PB1->hide();

    auto* data = new QHBoxLayout;
    data->addWidget(Label3);
    data->addWidget(Text1);
    data->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addLayout(data);
    layout->addWidget(Tabella);
    layout->addWidget(PB1);
    setMinimumWidth(460);
    connect(esegui, &QAction::triggered, this, &PulsTor::EseguiPuliziaStorico);
    connect(exit, &QAction::triggered, this, &PulsTor::reject);
}

void PulsTor::Apri()
{
    ui::SharedInstance<PulsTor>::get().exec();
}

// The window stays while a run processes its progress.
void PulsTor::reject()
{
    if (!m_inCorso)
        QDialog::reject();
}

void PulsTor::EseguiPuliziaStorico()
{
    // Reached again when the processEvents call of a run still going handles a click on Esegui; a
    // second run would otherwise nest inside the first.
    if (m_inCorso)
        return;
    // Any time of day is dropped and the deletion tests DATA < limite: with 01/01/2000 a row of
    // 31/12/1999 goes, and one of 01/01/2000 stays if its client, firm and product exist.
    const std::optional<QDate> limite = LimitePulsTor(Text1->text());
    if (!limite) {
        ui::prompter().msgBox(QStringLiteral("Data non valida"), ui::vbOKOnly);
        Text1->setFocus();
        return;
    }
    // eseguito starts false, so an exception that skips the assignment below still ends in the
    // failure branch, with the text set by the catch.
    EsitoPulsTor esito;
    m_inCorso = true;
    try {
        ui::WaitCursor clessidra;
        // The namespace must be spelled out: inside the class the plain name finds the member
        // function, which takes no arguments and hides the free one.
        esito = maintenance::EseguiPuliziaStorico(
            common::DbPrincipale, schema::mainArchivePath(), settings::PathArchivi, *limite,
            [this](const QString& tabella, int percento) {
                Tabella->setText(QStringLiteral("Tabella in lavorazione: ") + tabella);
                Tabella->show();
                // Each table is one statement, so the bar gets only 0 and 100 for STORCLI, then 0
                // and 100 again for CLIDITT.
                PB1->setValue(percento);
                PB1->show();
                PB1->repaint();
                // Keeps the window painted although the run occupies this thread; whatever is
                // handled here runs inside the open transaction.
                QCoreApplication::processEvents();
            });
    } catch (const ordivo::Error& e) {
        esito.errore = QString::fromUtf8(e.what());
    }
    m_inCorso = false;
    if (!esito.eseguito) {
        ui::prompter().msgBox(esito.errore, ui::vbExclamation);
        return;
    }
    ui::prompter().msgBox(MessaggioPulsTor(esito), ui::vbOKOnly);
    accept();
}

}  // namespace ordivo::maintenance
