// The sticky-note window.
#include "masterdata/clients/Postit.h"

#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {
constexpr int kLarghezza = 5685, kAltezza = 3420;  // twips
}

Postit& Postit::instance() { return ui::SharedInstance<Postit>::get(); }

void Postit::Chiudi() {
    // The constructor sets Loaded, so unload() is not reached before a first note window has been
    // built.
    if (Loaded) ui::SharedInstance<Postit>::unload();
}

Postit::Postit(db::Database* database, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_db(database) {
    setObjectName(QStringLiteral("Postit"));
    setWindowTitle(QString());
    setFixedSize(ui::twipsToPixels(kLarghezza), ui::twipsToPixels(kAltezza));
    m_frame = new QGroupBox(QStringLiteral("Note"), this);
    m_frame->setObjectName(QStringLiteral("Frame"));
    m_testo = new QPlainTextEdit(m_frame);
    m_testo->setObjectName(QStringLiteral("Testo"));
    m_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_testo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = m_testo->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    m_testo->setPalette(p);
    m_testo->setFont(QFont(QStringLiteral("Comic Sans MS"), 11));
    Loaded = true;
}

// A window built without a database works on common::DbPrincipale.
db::Database& Postit::db() { return m_db ? *m_db : common::DbPrincipale; }

void Postit::Apri(const QString& pcodcli, const QString& pDitta, bool pAggiorna, int pX, int pY) {
    CodCli = pcodcli;
    Ditta = pDitta;
    // A note that cannot be read belongs to nobody: closing it writes nowhere.
    m_proprietario.reset();
    const ProprietarioNota proprietario{pcodcli, pDitta};
    try {
        // A missing row and a failed read both leave m_proprietario empty, which is what makes
        // closeEvent() skip the write.
        if (const std::optional<QVariant> nota = LeggiNota(db(), proprietario)) {
            m_proprietario = proprietario;
            m_letto = *nota;
        }
    } catch (const ordivo::Error&) {
        // The box keeps what it held.
    }
    m_wdt = pX;
    m_hgt = pY;
    m_aggiorna = pAggiorna;
    // Null is shown as empty text, while m_letto keeps the value as read for SalvaNota to compare
    // with on closing.
    if (m_proprietario) m_testo->setPlainText(m_letto.isNull() ? QString() : m_letto.toString());
    show();
    posiziona();
}

void Postit::posiziona() {
    // 5785 is the width 5685 plus a gap of 100, and 3220 is the height 3420 less 200; a change to
    // the window size must be carried over here. With pX 10000 and pY 5000 the window spans 4215
    // to 9900 across and 1780 to 5200 down.
    move(ui::twipsToPixels(m_wdt - 5785), ui::twipsToPixels(m_hgt - 3220));
}

bool Postit::event(QEvent* e) {
    // Each activation puts the window back at its anchor, even after the user has dragged it
    // elsewhere.
    if (e->type() == QEvent::WindowActivate) posiziona();
    return QWidget::event(e);
}

void Postit::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_frame->setGeometry(0, 0, width(), height());
    // The insets leave 25 twips at each side, 300 above for the frame's title and 100 below.
    m_testo->setGeometry(ui::twipsToPixels(25), ui::twipsToPixels(300),
                         m_frame->width() - ui::twipsToPixels(50),
                         m_frame->height() - ui::twipsToPixels(400));
}

void Postit::closeEvent(QCloseEvent* e) {
    // Both conditions are needed: the caller allowed writing, and the owner's row was read, so
    // m_letto belongs to this note.
    if (m_aggiorna && m_proprietario) {
        try {
            SalvaNota(db(), *m_proprietario, m_letto, m_testo->toPlainText(), vb::Clock::instance().now());
        } catch (const ordivo::Error& err) {
            ui::prompter().msgBox(QString::fromStdString(err.what()), ui::vbExclamation);
        }
    }
    QWidget::closeEvent(e);
}

}  // namespace ordivo::masterdata
