// Progress window: the caller works on the same thread, so every update repaints at once.
#include "common/Wait.h"

#include "common/CentraForm.h"

#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace ordivo::common {

namespace {

// The caller holds the event loop while it works: a new text gets its room and is painted at
// once, or the window keeps the size and picture it had when the work began.
void ridisegna(QWidget& window)
{
    window.layout()->activate();
    window.repaint();
}

// The window system maps and exposes a window through the event loop, which the caller will
// not turn again until its work ends: wait for that here, a little at most.
void attendiEsposizione(QWidget& window)
{
    const QDeadlineTimer limite(2000);
    while (window.windowHandle() && !window.windowHandle()->isExposed() && !limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

}  // namespace

Wait::Wait()
{
    setObjectName(QStringLiteral("wait"));
    setWindowTitle(QStringLiteral("Attenzione"));
    auto* Label2 = new QLabel(QStringLiteral("Attenzione"), this);
    Label1 = new QLabel(
        QStringLiteral("Aggiornamento del formato archivi in corso. Adeguamento alle nuove "
                       "funzionalità e conformità con Microsoft Office 2000.  E' possibile che "
                       "l'attesa si protragga anche per 30-45 minuti"),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label3 = new QLabel(
        QStringLiteral("Non spegnere il computer fino a quando questa elaborazione è in corso."),
        this);
    Label3->setWordWrap(true);
    LVers = new QLabel(this);
    LVers->setObjectName(QStringLiteral("LVers"));
    LDescr = new QLabel(this);
    LDescr->setObjectName(QStringLiteral("LDescr"));
    PrgBar = new QProgressBar(this);
    PrgBar->setObjectName(QStringLiteral("PrgBar"));
    PulsInterrompi = new QPushButton(QStringLiteral("Interrompi"), this);
    PulsInterrompi->setObjectName(QStringLiteral("PulsInterrompi"));
    PulsInterrompi->hide();
    connect(PulsInterrompi, &QPushButton::clicked, this, [this] {
        m_interrotta = true;
        PulsInterrompi->setEnabled(false);
    });
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(LVers),
                       static_cast<QWidget*>(LDescr), static_cast<QWidget*>(PrgBar),
                       static_cast<QWidget*>(PulsInterrompi)})
        layout->addWidget(w);
    ui::ImpostaClessidra(true);
    adjustSize();
    CentraForm(*this);
}

Wait::~Wait()
{
    ui::ImpostaClessidra(false);
}

Wait& Wait::instance()
{
    return ui::SharedInstance<Wait>::get();
}

void Wait::Inizializza(const QString& pVers, long pMax)
{
    m_vers = pVers;
    m_max = pMax;
    LVers->setText(QStringLiteral("Build: ") + pVers);
    PrgBar->setRange(0, static_cast<int>(pMax));
    PrgBar->setValue(0);
    m_interrotta = false;
    PulsInterrompi->setEnabled(true);
    show();
    repaint();
}

void Wait::Mostra(const QString& didascalia, long pMax)
{
    Label1->setText(didascalia);
    Label3->hide();
    LVers->hide();
    Inizializza(QString(), pMax);
    attendiEsposizione(*this);
    ridisegna(*this);
}

void Wait::setDescrizione(const QString& text)
{
    LDescr->setText(text);
    ridisegna(*this);
}

void Wait::MostraInterrompi(bool mostra)
{
    // The stop is heard through the event loop: meanwhile no other window takes a click.
    const Qt::WindowModality modality = mostra ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != modality) {
        const bool visible = isVisible();
        if (visible) hide();  // modality is taken only when the window is shown
        setWindowModality(modality);
        if (visible) show();
    }
    PulsInterrompi->setVisible(mostra);
    if (mostra) PulsInterrompi->setFocus();
}

void Wait::setValore(long value)
{
    PrgBar->setValue(static_cast<int>(value));
    PrgBar->repaint();
}

}  // namespace ordivo::common
