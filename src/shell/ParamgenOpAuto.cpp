// Page 3 of the general settings dialog: a thin view over EditorOperazioni.
#include "shell/ParamgenOpAuto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::shell {

ParamgenOpAuto::ParamgenOpAuto(QWidget* parent) : QWidget(parent)
{
    auto* spiegazione = new QLabel(
        QStringLiteral("La presente sezione contiene una serie di operazioni per le quali è "
                       "possibile programmarne l'esecuzione ..."),
        this);
    spiegazione->setWordWrap(true);
    m_chkOpAuto = new QCheckBox(QStringLiteral("Attiva Gestione Operazioni Automatizzate"), this);
    m_chkOpAuto->setObjectName(QStringLiteral("ChkOpAuto"));
    m_trWOp = new QTreeWidget(this);
    m_trWOp->setObjectName(QStringLiteral("TrWOp"));
    m_trWOp->setHeaderHidden(true);
    m_frmPar = new QGroupBox(QStringLiteral("Parametri Attivazione"), this);
    m_frmPar->setObjectName(QStringLiteral("FrmPar"));
    const char* const kNomi[] = {"CmbAtt", "CmbPer", "CmbRif"};
    for (int i = 0; i < 3; ++i) {
        m_elenchi[i] = new QComboBox(m_frmPar);
        m_elenchi[i]->setObjectName(QString::fromLatin1(kNomi[i]));
        m_elenchi[i]->addItems(kRigheElenchiOperazioni[i]);
        connect(m_elenchi[i], &QComboBox::currentIndexChanged, this, [this] { elencoCambiato(); });
    }
    auto* form = new QFormLayout(m_frmPar);
    form->addRow(QStringLiteral("Momento Attivazione"), m_elenchi[0]);
    form->addRow(QStringLiteral("Periodo Considerato"), m_elenchi[1]);
    form->addRow(QString(), m_elenchi[2]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spiegazione);
    layout->addWidget(m_chkOpAuto);
    layout->addWidget(m_trWOp, 1);
    layout->addWidget(m_frmPar);

    connect(m_chkOpAuto, &QCheckBox::toggled, this, [this](bool on) {
        m_editor.attivo = on;
        m_trWOp->setEnabled(on);
    });
    connect(m_trWOp, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_aggiornando)
            nodoSpuntato(item);
    });
    connect(m_trWOp, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { nodoCliccato(item); });
}

void ParamgenOpAuto::CreaStrutturaAlbero_OPAUTO()
{
    m_editor = EditorOperazioni::Carica();
    m_aggiornando = true;
    m_trWOp->clear();
    m_nodi.clear();
    QTreeWidgetItem* radice = nullptr;
    for (const NodoOperazione& n : m_editor.nodi) {
        auto* item = radice ? new QTreeWidgetItem(radice) : new QTreeWidgetItem(m_trWOp);
        item->setText(0, n.descrizione);
        item->setData(0, Qt::UserRole, n.chiave);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        if (!radice)
            radice = item;
        m_nodi.push_back(item);
    }
    radice->setExpanded(true);
    m_aggiornando = false;
    mostraSpunte();
    m_chkOpAuto->setChecked(m_editor.attivo);
    m_trWOp->setEnabled(m_editor.attivo);
    m_trWOp->setCurrentItem(radice);
    nodoCliccato(radice);
}

int ParamgenOpAuto::indiceNodo(const QTreeWidgetItem* item) const
{
    for (int i = 0; i < int(m_nodi.size()); ++i) {
        if (m_nodi[i] == item)
            return i;
    }
    return -1;
}

void ParamgenOpAuto::mostraSpunte()
{
    m_aggiornando = true;
    for (std::size_t i = 0; i < m_nodi.size(); ++i)
        m_nodi[i]->setCheckState(0, m_editor.nodi[i].spuntato ? Qt::Checked : Qt::Unchecked);
    m_aggiornando = false;
}

void ParamgenOpAuto::nodoSpuntato(QTreeWidgetItem* item)
{
    const int nodo = indiceNodo(item);
    const bool spuntato = item->checkState(0) == Qt::Checked;
    if (nodo < 0 || m_editor.nodi[nodo].spuntato == spuntato)
        return;
    m_editor.Spunta(nodo, spuntato);
    mostraSpunte();
    m_trWOp->setCurrentItem(item);
    nodoCliccato(item);
}

void ParamgenOpAuto::nodoCliccato(QTreeWidgetItem* item)
{
    const int nodo = indiceNodo(item);
    if (nodo < 0)
        return;
    m_trWOp->setCurrentItem(item);
    const NodoOperazione& n = m_editor.nodi[nodo];
    if (n.radice()) {
        m_frmPar->setVisible(false);
        return;
    }
    m_frmPar->setVisible(true);
    const std::array<int, 3> posizioni = m_editor.Posizioni(nodo);
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(m_elenchi[i]);
        m_elenchi[i]->setCurrentIndex(posizioni[i]);
        m_elenchi[i]->setEnabled(n.spuntato);
    }
    // Setting the lists counts as changing them, as a click would.
    elencoCambiato();
}

void ParamgenOpAuto::elencoCambiato()
{
    const int nodo = indiceNodo(m_trWOp->currentItem());
    if (nodo < 0 || m_editor.nodi[nodo].radice())
        return;
    m_editor.ImpostaPosizioni(nodo, {m_elenchi[0]->currentIndex(), m_elenchi[1]->currentIndex(),
                                     m_elenchi[2]->currentIndex()});
}

}  // namespace ordivo::shell
