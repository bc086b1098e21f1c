// The print tab gathers the choices; the window prints them.
#include "planning/FPianif_DETTStampa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ordivo::planning {

FPianif_DETTStampa::FPianif_DETTStampa(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabStampa"));
    auto* g = new QGridLayout(this);
    m_cmbData = new QComboBox(this);
    m_cmbData->setObjectName(QStringLiteral("CmbData"));
    m_cmbData->addItems(VociTipoStampa());
    connect(m_cmbData, &QComboBox::activated, this, [this] { CmbData_Click(); });
    g->addWidget(new QLabel(QStringLiteral("Tipo Stampa"), this), 0, 0);
    g->addWidget(m_cmbData, 0, 1);
    m_txtTit = new QLineEdit(this);
    m_txtTit->setObjectName(QStringLiteral("TxtTit"));
    g->addWidget(new QLabel(QStringLiteral("Titolo"), this), 1, 0);
    g->addWidget(m_txtTit, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nel dettaglio visualizza"), this), 2, 0);
    for (int i = 0; i < 4; ++i) {
        m_cmbSt[i] = new QComboBox(this);
        m_cmbSt[i]->setObjectName(QStringLiteral("CmbSt_%1").arg(i));
        for (const ColonnaStampa& c : ColonneStampa())
            m_cmbSt[i]->addItem(QString::fromUtf8(c.voce));
        g->addWidget(m_cmbSt[i], 2 + i / 2, 1 + i % 2);
    }
    const QStringList stati = VociStatoStampa();
    for (int i = 0; i < 3; ++i) {
        m_option1[i] = new QRadioButton(stati[i], this);
        m_option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        g->addWidget(m_option1[i], i, 4);
    }
    m_pulsStampa = new QPushButton(QStringLiteral("Stampa"), this);
    m_pulsStampa->setObjectName(QStringLiteral("PulsStampa"));
    m_pulsStampa->setAutoDefault(false);
    connect(m_pulsStampa, &QPushButton::clicked, this, [this] {
        if (PulsStampa_Click)
            PulsStampa_Click();
    });
    g->addWidget(m_pulsStampa, 3, 4);
}

void FPianif_DETTStampa::imposta(const std::array<int, 4>& colonne, const QString& titolo)
{
    m_cmbData->setCurrentIndex(kStampaGiornaliero);
    CmbData_Click();
    for (int i = 0; i < 4; ++i)
        m_cmbSt[i]->setCurrentIndex(colonne[size_t(i)]);
    m_txtTit->setText(titolo);
    m_option1[kStampaTutte]->setChecked(true);
}

void FPianif_DETTStampa::CmbData_Click()
{
    for (QComboBox* c : m_cmbSt)
        c->setEnabled(m_cmbData->currentIndex() != kStampaEtichette);
}

RichiestaStampa FPianif_DETTStampa::richiesta() const
{
    RichiestaStampa r;
    r.tipo = m_cmbData->currentIndex();
    for (int i = 0; i < 4; ++i)
        r.colonne[size_t(i)] = m_cmbSt[i]->currentIndex();
    r.titolo = m_txtTit->text();
    for (int i = 0; i < 3; ++i)
        if (m_option1[i]->isChecked())
            r.stato = i;
    return r;
}

}  // namespace ordivo::planning
