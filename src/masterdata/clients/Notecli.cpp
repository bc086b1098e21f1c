// The notes dialog: "Ok" and the close box both save, as the only ways out.
#include "masterdata/clients/Notecli.h"

#include "masterdata/clients/NotecliLogic.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

Notecli::Notecli(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Notecli"));
    setWindowTitle(QStringLiteral("Note cliente"));
    resize(560, 420);
    auto* pannello = new QFrame(this);
    pannello->setObjectName(QStringLiteral("Panel3D1"));
    pannello->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_testo = new QPlainTextEdit(pannello);
    m_testo->setObjectName(QStringLiteral("Text1"));
    m_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(pannello))->addWidget(m_testo);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pannello, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void Notecli::Apri(db::Recordset& clienti) {
    m_clienti = &clienti;
    m_campo = CampoNotaCliente(common::Login.UtenteLimitato, common::Login.ModalitaRistretta);
    common::CentraForm(*this);
    m_testo->setPlainText(LeggiNotaCliente(clienti, m_campo));
    // What the box shows, line breaks as the box keeps them: untouched means unchanged.
    m_letta = m_testo->toPlainText();
    exec();
    m_clienti = nullptr;
}

// Only a changed note is written, so closing an untouched dialog leaves a note another
// workstation saved meanwhile alone.
void Notecli::done(int result) {
    if (m_clienti) {
        try {
            SalvaNotaCliente(*m_clienti, m_campo, m_letta, m_testo->toPlainText(), vb::Clock::instance().now());
        } catch (const ordivo::Error& e) {
            ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
        }
    }
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
