// The main window's working area: page switch, notepad and the pop-ups the pages own.
#include "shell/AAMainPages.h"

#include "shell/AAMainPagesCalendario.h"
#include "shell/AAMainPagesLogic.h"
#include "shell/AAMainPagesPlanning.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ordivo::shell {

// Builds the working area around a stack of pages and passes most calls on to the page concerned.
// The planning page exists from the start, while the calendar and the notepad panel are built by
// Calendario() and bloccoNote() at first use, so other code tests their pointers or goes through
// those two. The calendar's font size is held here until the calendar exists and by the calendar
// from then on. Attivo loads the note and Disattivo saves it, linked by m_noteCaricate, which
// allows the save only after a successful load.
AAMainPages::AAMainPages(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AAMainPages"));
    m_ssTab = new QStackedWidget(this);
    m_ssTab->setObjectName(QStringLiteral("SSTab"));
    m_planning = new AAMainPagesPlanning(m_ssTab);
    // The first page added to a QStackedWidget becomes the current one, so the window opens on the
    // planning.
    m_ssTab->addWidget(m_planning);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ssTab, 1);  // the notepad goes to its right, when first shown
    m_mnBloccoNote = new QMenu(this);
    m_mnBloccoNote->setObjectName(QStringLiteral("MnBloccoNote"));
    QAction* attivo = m_mnBloccoNote->addAction(QStringLiteral("Attiva blocco note"));
    attivo->setObjectName(QStringLiteral("Attivo"));
    connect(attivo, &QAction::triggered, this, [this] { Attivo(); });
    QAction* disattivo = m_mnBloccoNote->addAction(QStringLiteral("Disattiva blocco note"));
    disattivo->setObjectName(QStringLiteral("Disattivo"));
    connect(disattivo, &QAction::triggered, this, [this] {
        // Disattivo lets a failed save through as an exception, which must not travel on into Qt's
        // event loop. Attivo handles its own read errors and needs no such guard.
        try {
            Disattivo();
        } catch (const std::exception& e) {
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        }
    });
}

AAMainPages::~AAMainPages() = default;

AAMainPagesCalendario* AAMainPages::Calendario()
{
    if (!m_calendario) {
        m_calendario = new AAMainPagesCalendario(m_ssTab);
        m_ssTab->addWidget(m_calendario);
        // Applies the size chosen before the calendar existed and ticks its menu entry. Adding the
        // page does not switch to it; MostraAgenda does that.
        m_calendario->MnDimCar_Click(m_indiceCarattere);
    }
    return m_calendario;
}

QFrame* AAMainPages::bloccoNote()
{
    if (m_frmBloccoNote)
        return m_frmBloccoNote;
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FrmBloccoNote"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(260);
    m_testoNote = new QPlainTextEdit(frame);
    m_testoNote->setObjectName(QStringLiteral("TxtBloccoNote"));
    auto* interno = new QVBoxLayout(frame);
    interno->setContentsMargins(2, 2, 2, 2);
    interno->addWidget(m_testoNote);
    // A layout shows a widget added to a visible parent unless it was hidden explicitly, so this
    // comes before addWidget.
    frame->setVisible(false);
    layout()->addWidget(frame);
    m_frmBloccoNote = frame;
    return frame;
}

void AAMainPages::Caricadati()
{
    m_planning->Caricadati();
}

void AAMainPages::ImpostaTipoElenco(const QString& tipo)
{
    m_planning->ImpostaTipoElenco(tipo);
}

QString AAMainPages::TipoElenco() const
{
    return m_planning->TipoElenco();
}

void AAMainPages::ComandoNavigazione(int indice)
{
    m_planning->ComandoNavigazione(indice);
}

void AAMainPages::MostraAgenda(bool agenda)
{
    if (!agenda) {
        m_ssTab->setCurrentWidget(m_planning);
        return;
    }
    // Calendario() also fills m_calendario, which the next line uses directly. The bold days are
    // read again at each switch, since notes may have changed meanwhile.
    m_ssTab->setCurrentWidget(Calendario());
    m_calendario->AggiornaGrassetti();
}

bool AAMainPages::AgendaVisibile() const
{
    return m_calendario && m_ssTab->currentWidget() == m_calendario;
}

void AAMainPages::Attivo()
{
    QFrame* pannello = bloccoNote();
    pannello->raise();
    pannello->setVisible(true);
    try {
        const std::optional<QVariant> note = LeggiNoteAgenzia(common::DbPrincipale);
        if (!note)
            return;  // no agency row: nothing loaded, so nothing is written back either
        // A Null note still means that the row exists: the box is left as it is, but the flag is
        // set so that text typed now gets saved.
        if (!note->isNull())
            m_testoNote->setPlainText(note->toString());
        m_noteCaricate = true;
    } catch (const std::exception&) {
        // The panel shows what it held; unloaded text is never written over the stored one.
    }
}

void AAMainPages::Disattivo()
{
    // Saving comes first: an exception leaves the method before the panel is hidden.
    if (m_noteCaricate)
        SalvaNoteAgenzia(common::DbPrincipale, m_testoNote->toPlainText());
    if (m_frmBloccoNote)
        m_frmBloccoNote->setVisible(false);
}

bool AAMainPages::BloccoNoteVisibile() const
{
    // isVisibleTo ignores whether the window itself is on screen; isVisible would answer false
    // while the window is hidden.
    return m_frmBloccoNote && m_frmBloccoNote->isVisibleTo(this);
}

QMenu* AAMainPages::MnBloccoNote()
{
    return m_mnBloccoNote;
}

void AAMainPages::ImpostaDimCarattere(int indice)
{
    // Once the calendar exists it keeps the size and m_indiceCarattere is no longer updated.
    // Before that, an index of 3 is stored and becomes 18 points when the calendar is made.
    if (m_calendario)
        m_calendario->MnDimCar_Click(indice);
    else if (indice >= 0 && indice <= 4)
        m_indiceCarattere = indice;
}

int AAMainPages::IndiceCarattereCalendario() const
{
    return m_calendario ? m_calendario->IndiceCarattere() : m_indiceCarattere;
}

QMenu* AAMainPages::MnPuCalendario()
{
    // Asking for the menu builds the calendar if it is not there yet.
    return Calendario()->MnPuCalendario();
}

QString AAMainPages::PIvaAgenzia() const
{
    return m_planning->PIvaAgenzia();
}

}  // namespace ordivo::shell
