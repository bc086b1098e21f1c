// The notes window; NoteproLogic reads and writes the row.
#include "masterdata/products/Notepro.h"

#include "masterdata/products/NoteproLogic.h"
#include "common/CentraForm.h"

#include "platform/db/Recordset.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

Notepro& Notepro::instance() { return ui::SharedInstance<Notepro>::get(); }

Notepro::Notepro(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Note prodotto"));
    resize(460, 320);
    auto* pannello = new QFrame(this);
    pannello->setFrameShape(QFrame::StyledPanel);
    m_testo = new QPlainTextEdit(pannello);
    m_testo->setObjectName(QStringLiteral("Text1"));
    (new QVBoxLayout(pannello))->addWidget(m_testo);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pannello, 1);
    layout->addLayout(basso);
}

// The text read here is kept as the baseline that done hands to SalvaNote, so it is taken before
// the box becomes editable. The window holds just a pointer to pRs, which must stay alive until
// exec returns.
void Notepro::Apri(db::Recordset& pRs) {
    m_rs = &pRs;
    m_letto = LeggiNote(pRs);
    m_testo->setPlainText(m_letto);
    common::CentraForm(*this);
    exec();
}

// Ok, Escape and the title bar's close button all end in done, so the notes are saved whichever
// way the window is closed; there is no cancel that discards the text.
void Notepro::done(int result) {
    // Clearing m_rs after the write makes a second done without a new Apri write nothing.
    if (m_rs) SalvaNote(*m_rs, m_letto, m_testo->toPlainText(), vb::Clock::instance().now());
    m_rs = nullptr;
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
