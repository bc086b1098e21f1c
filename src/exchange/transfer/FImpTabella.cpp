// The work runs from the first showing, on the interface thread; the bar is drawn at most every
// 100 ms so that painting never slows the import.
#include "exchange/transfer/FImpTabella.h"

#include "exchange/transfer/FImpTabellaLogicDocumenti.h"

#include "common/CentraForm.h"

#include "platform/ui/WaitCursor.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::exchange {

namespace {
constexpr int kIntervalloDisegno = 100;  // ms
}

FImpTabella::FImpTabella(LavoroTabella lavoro) : m_lavoro(std::move(lavoro)) {
    setObjectName(QStringLiteral("FImpTabella"));
    setWindowTitle(QStringLiteral("Importazione Tabella"));
    // Goes with the empty reject(): the window offers no close button that would do nothing.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* l = new QVBoxLayout(this);
    m_lDescr = new QLabel(this);
    m_lDescr->setObjectName(QStringLiteral("LDescr"));
    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName(QStringLiteral("PBar"));
    l->addWidget(m_lDescr);
    l->addWidget(m_pBar);
    resize(420, 90);
}

// exec() returns once esegui() has accepted the dialog; an exception kept in m_errore is thrown
// again here, in the caller's own stack.
bool FImpTabella::Importa(const LavoroTabella& lavoro) {
    FImpTabella w(lavoro);
    common::CentraForm(w);
    w.exec();
    if (w.m_errore) std::rethrow_exception(w.m_errore);
    return w.m_esito;
}

bool FImpTabella::Importa_OF(db::Database& db, const QString& pTipo, const QString& pDb,
                             QString& pMsg, bool rinumeraOrdini, ImportLog& log) {
    // The work writes to a copy, so pMsg keeps its old text if Importa throws.
    QString messaggio = pMsg;
    const bool fatto = Importa([&](const Avanzamento& av) {
        return ImportaDocumenti(db, pTipo, pDb, rinumeraOrdini, log, av,
                                messaggio);
    });
    pMsg = messaggio;
    return fatto;
}

void FImpTabella::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can be shown more than once, as after being minimised; the flag keeps the work from
    // starting again.
    if (!m_attivazione) return;
    m_attivazione = false;
    // The zero timer lets the show event finish first, so the work runs from the event loop.
    QTimer::singleShot(0, this, &FImpTabella::esegui);
}

void FImpTabella::passo(int valore, int massimo) {
    // The maximum is kept at 1 or more because a bar ranging from 0 to 0 turns into a busy
    // indicator.
    if (m_pBar->maximum() != massimo) m_pBar->setMaximum(std::max(massimo, 1));
    m_pBar->setValue(std::min(valore, m_pBar->maximum()));
    // The first call finds the timer invalid and draws; a call 40 ms later only sets the value,
    // which shows at the next drawing.
    if (m_ultimoDisegno.isValid() && m_ultimoDisegno.elapsed() < kIntervalloDisegno) return;
    m_ultimoDisegno.restart();
    repaint();
}

void FImpTabella::esegui() {
    Avanzamento av;
    av.inizio = [this](const QString& d) {
        m_lDescr->setText(d);
        repaint();
    };
    av.passo = [this](int v, int m) { passo(v, m); };
    {
        ui::WaitCursor attesa;
        try {
            m_esito = m_lavoro(av);
        } catch (const std::exception&) {
            // Exceptions must not pass through Qt's event loop, so this one is held until exec()
            // has returned.
            m_errore = std::current_exception();
        }
    }
    // Reached after success and failure alike; as reject() is empty, this is what ends exec().
    accept();
}

}  // namespace ordivo::exchange
