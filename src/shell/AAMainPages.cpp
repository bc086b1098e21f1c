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

AAMainPages::AAMainPages(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AAMainPages"));
    m_ssTab = new QStackedWidget(this);
    m_ssTab->setObjectName(QStringLiteral("SSTab"));
    m_planning = new AAMainPagesPlanning(m_ssTab);
    m_calendario = new AAMainPagesCalendario(m_ssTab);
    m_ssTab->addWidget(m_planning);
    m_ssTab->addWidget(m_calendario);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ssTab, 1);
    layout->addWidget(m_frmBloccoNote = creaBloccoNote());
    m_mnBloccoNote = new QMenu(this);
    m_mnBloccoNote->setObjectName(QStringLiteral("MnBloccoNote"));
    QAction* attivo = m_mnBloccoNote->addAction(QStringLiteral("Attiva blocco note"));
    attivo->setObjectName(QStringLiteral("Attivo"));
    connect(attivo, &QAction::triggered, this, [this] { Attivo(); });
    QAction* disattivo = m_mnBloccoNote->addAction(QStringLiteral("Disattiva blocco note"));
    disattivo->setObjectName(QStringLiteral("Disattivo"));
    connect(disattivo, &QAction::triggered, this, [this] {
        try {
            Disattivo();
        } catch (const std::exception& e) {
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        }
    });
    m_calendario->MnDimCar_Click(m_calendario->IndiceCarattere());
}

AAMainPages::~AAMainPages() = default;

QFrame* AAMainPages::creaBloccoNote()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FrmBloccoNote"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(260);
    m_testoNote = new QPlainTextEdit(frame);
    m_testoNote->setObjectName(QStringLiteral("TxtBloccoNote"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_testoNote);
    frame->setVisible(false);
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
    m_ssTab->setCurrentIndex(agenda ? 1 : 0);
    if (agenda)
        m_calendario->AggiornaGrassetti();
}

bool AAMainPages::AgendaVisibile() const
{
    return m_ssTab->currentIndex() == 1;
}

void AAMainPages::Attivo()
{
    m_frmBloccoNote->raise();
    m_frmBloccoNote->setVisible(true);
    try {
        const std::optional<QVariant> note = LeggiNoteAgenzia(common::DbPrincipale);
        if (!note)
            return;  // no agency row: nothing loaded, so nothing is written back either
        if (!note->isNull())
            m_testoNote->setPlainText(note->toString());
        m_noteCaricate = true;
    } catch (const std::exception&) {
        // The panel shows what it held; unloaded text is never written over the stored one.
    }
}

void AAMainPages::Disattivo()
{
    if (m_noteCaricate)
        SalvaNoteAgenzia(common::DbPrincipale, m_testoNote->toPlainText());
    m_frmBloccoNote->setVisible(false);
}

bool AAMainPages::BloccoNoteVisibile() const
{
    return m_frmBloccoNote->isVisibleTo(this);
}

QMenu* AAMainPages::MnBloccoNote()
{
    return m_mnBloccoNote;
}

void AAMainPages::ImpostaDimCarattere(int indice)
{
    m_calendario->MnDimCar_Click(indice);
}

int AAMainPages::IndiceCarattereCalendario() const
{
    return m_calendario->IndiceCarattere();
}

QMenu* AAMainPages::MnPuCalendario()
{
    return m_calendario->MnPuCalendario();
}

QString AAMainPages::PIvaAgenzia() const
{
    return m_planning->PIvaAgenzia();
}

}  // namespace ordivo::shell
