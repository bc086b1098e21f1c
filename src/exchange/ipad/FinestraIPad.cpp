// The export and the import of the iPad app differ in their run only.
#include "exchange/ipad/FinestraIPad.h"

#include "exchange/ipad/ModelloIPad.h"

#include "common/ProgramState.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace ordivo::exchange::ipad {

namespace {
const QString kSezione = QStringLiteral("ipad");
const QString kChiave = QStringLiteral("nome");
}  // namespace

FinestraIPad::FinestraIPad(const QString& nome, const QString& titolo, const QString& esegui,
                           int portaFtp, QWidget* parent)
    : QDialog(parent), m_portaFtp(portaFtp) {
    setObjectName(nome);
    setWindowTitle(titolo);
    setAttribute(Qt::WA_DeleteOnClose);
    m_nomeUt = chiamato(new QLineEdit(this), "NomeUt");
    m_dbCombo1 = chiamato(new QComboBox(this), "DBCombo1");
    m_dbCombo1->setEditable(true);
    m_dbCombo1->setInsertPolicy(QComboBox::NoInsert);
    m_status = chiamato(new QLabel(this), "Status");
    m_progressBar1 = chiamato(new QProgressBar(this), "ProgressBar1");
    m_progressBar1->setRange(0, 100);
    m_progressBar1->hide();
    m_btEsegui = chiamato(new QPushButton(esegui, this), "btEsegui");
    m_btChiudi = chiamato(new QPushButton(QStringLiteral("Chiudi"), this), "btChiudi");
    // Only a pick from the list changes the agent; text typed into the box does not.
    connect(m_dbCombo1, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { if (i >= 0) m_agente = i; });
    connect(m_btChiudi, &QPushButton::clicked, this, &QDialog::close);
}

FinestraIPad::~FinestraIPad() = default;

void FinestraIPad::caricaComuni() {
    m_nomeUt->setText(settings::LeggiParametro(kSezione, kChiave, QString()));
    m_agenti = CaricaAgentiIPad(common::DbPrincipale);
    m_dbCombo1->clear();
    for (const AgenteIPad& a : m_agenti) m_dbCombo1->addItem(a.ragSoc);
    m_agente = 0;
    m_dbCombo1->setCurrentIndex(m_agenti.isEmpty() ? -1 : 0);
    m_btEsegui->setEnabled(true);
    try {
        m_struttura = CaricaStrutturaIPad(settings::programFile(QLatin1String(kNomeStruttura)));
        m_erroreStruttura.clear();
    } catch (const Error& e) {
        m_erroreStruttura = QString::fromStdString(e.what());
    }
}

bool FinestraIPad::prontaPerCorsa(ui::Prompter& prompter) const {
    if (m_agenti.isEmpty()) {
        prompter.msgBox(QStringLiteral("Nessun agente in archivio."), ui::vbExclamation,
                        QStringLiteral("Attenzione"));
        return false;
    }
    if (!m_erroreStruttura.isEmpty()) {
        prompter.msgBox(m_erroreStruttura, ui::vbCritical, QString());
        return false;
    }
    return true;
}

QString FinestraIPad::codAgeScelto() const {
    return m_agente >= 0 && m_agente < m_agenti.size() ? m_agenti.at(m_agente).codAge : QString();
}

AvanzamentoIPad FinestraIPad::avanzamento() {
    AvanzamentoIPad a;
    a.stato = [this](const QString& testo) {
        m_status->setText(testo);
        m_status->repaint();
    };
    a.progresso = [this](int valore) {
        m_progressBar1->show();
        m_progressBar1->setValue(valore);
        m_progressBar1->repaint();
    };
    a.tick = [] { QCoreApplication::processEvents(); };
    a.clessidra = [](bool attiva) { ui::ImpostaClessidra(attiva); };
    return a;
}

void FinestraIPad::eseguiCorsa(const std::function<bool()>& corsa) {
    bool fatto = false;
    {
        // Back however the run ends.
        struct Occupato {
            FinestraIPad& w;
            explicit Occupato(FinestraIPad& w) : w(w) { w.occupato(true); }
            ~Occupato() { w.occupato(false); }
        } occupato(*this);
        fatto = corsa();
    }
    if (fatto) close();
}

void FinestraIPad::occupato(bool inCorso) {
    m_inCorso = inCorso;
    m_btEsegui->setEnabled(!inCorso);
    m_btChiudi->setEnabled(!inCorso);
}

void FinestraIPad::closeEvent(QCloseEvent* event) {
    if (m_inCorso) {
        event->ignore();
        return;
    }
    settings::ScriviParametro(kSezione, kChiave, m_nomeUt->text());
    QDialog::closeEvent(event);
}

}  // namespace ordivo::exchange::ipad
