// The field palette: no program may type into another's window here, so the chosen field's
// placeholder goes to the clipboard and the user pastes it where the editor's caret stands.
#include "correspondence/FInsCampi.h"

#include "correspondence/FInsCampiLogic.h"

#include "platform/ui/SharedInstance.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ordivo::correspondence {

FInsCampi& FInsCampi::instance() {
    return ui::SharedInstance<FInsCampi>::get();
}

FInsCampi::FInsCampi(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FInsCampi"));
    setWindowTitle(QStringLiteral("Campi"));
    auto* cornice = new QFrame(this);
    cornice->setObjectName(QStringLiteral("Sh"));
    cornice->setFrameShape(QFrame::Box);
    auto* titolo = new QLabel(QStringLiteral("Selezione dati clienti"), cornice);
    m_cmbCampi = new QComboBox(cornice);
    m_cmbCampi->setObjectName(QStringLiteral("cmbCampi"));
    m_cmbCampi->setMaxVisibleItems(21);
    for (const CampoPalette& c : CampiPalette()) m_cmbCampi->addItem(c.didascalia, c.campo);
    m_cmbCampi->setCurrentIndex(-1);
    connect(m_cmbCampi, &QComboBox::activated, this, [this](int i) { cmbCampi_Click(i); });
    m_stato = new QLabel(cornice);
    m_stato->setObjectName(QStringLiteral("LStato"));
    m_stato->setWordWrap(true);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), cornice);
    chiudi->setObjectName(QStringLiteral("PulsEnd"));
    connect(chiudi, &QPushButton::clicked, this, [this] { PulsEnd_Click(); });
    auto* interno = new QVBoxLayout(cornice);
    interno->addWidget(titolo);
    interno->addWidget(m_cmbCampi);
    interno->addWidget(m_stato);
    interno->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cornice);
    setFixedWidth(240);
}

void FInsCampi::Apri(const QString& cartella, const QString& nome, const QString& tipo) {
    PreparaModello(cartella, nome, tipo);
    m_nome = nome;
    m_tipo = tipo;
    m_editor = common::kNessunaFinestra;
    m_cercato = false;
    m_cmbCampi->setCurrentIndex(-1);
    m_stato->clear();
    exec();
}

// At the screen's top-right corner, beside the editor, once its frame is known.
void FInsCampi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* schermo = screen()) {
        const QRect area = schermo->geometry();
        move(area.right() + 1 - frameGeometry().width(), area.top());
    }
}

void FInsCampi::cmbCampi_Click(int indice) {
    // The editor's title is sought by the name without its extension, which "Chiudi" then
    // uses too; shortened once only, so "a.b.rtf" never becomes "a".
    if (!m_cercato) {
        m_editor = common::TrovaFinestraPerFile(m_nome);
        m_cercato = true;
    }
    if (indice < 0) return;
    const QString testo = SegnapostoCampo(m_cmbCampi->itemData(indice).toString());
    QGuiApplication::clipboard()->setText(testo);
    m_stato->setText(testo + QStringLiteral(" pronto: incollarlo nel modello (Ctrl+V)."));
}

void FInsCampi::PulsEnd_Click() {
    common::ChiudiFinestraPerTitolo(m_nome);
    accept();
}

}  // namespace ordivo::correspondence
