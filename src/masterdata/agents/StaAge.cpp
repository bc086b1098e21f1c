#include "masterdata/agents/StaAge.h"

#include "masterdata/agents/AGENTILogic.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"

#include "reports/FpreviewReport.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::masterdata {

StaAge::StaAge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StaAge"));
    setWindowTitle(QStringLiteral("Stampa rubrica agenti"));
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    QAction* stampa = toolbar->addAction(QStringLiteral("Stampa"), this, &StaAge::stampa);
    stampa->setObjectName(QStringLiteral("Stampa"));
    toolbar->addAction(QStringLiteral("Help"), this, [] { common::ApriGuida(QStringLiteral("agenti.htm")); })
        ->setObjectName(QStringLiteral("Help"));
    toolbar->addAction(QStringLiteral("Exit"), this, &QWidget::close)->setObjectName(QStringLiteral("Exit"));
    m_testo1 = new QLabel(QStringLiteral("Stampa per ragione sociale"), this);
    m_testo1->setObjectName(QStringLiteral("testo1"));
    m_da = new QLineEdit(this);
    m_da->setObjectName(QStringLiteral("Da"));
    m_a = new QLineEdit(this);
    m_a->setObjectName(QStringLiteral("A"));
    m_indice = new QLineEdit(QStringLiteral("RAGSOC"), this);
    m_indice->setObjectName(QStringLiteral("Indice"));
    m_indice->hide();
    m_dettaglio = new QCheckBox(QStringLiteral("Stampa scheda dettagliata per ogni agente"), this);
    m_dettaglio->setObjectName(QStringLiteral("ChkDett"));
    auto* limiti = new QFormLayout;
    limiti->addRow(QStringLiteral("Da:"), m_da);
    limiti->addRow(QStringLiteral("A:"), m_a);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(toolbar);
    l->addWidget(new QLabel(QStringLiteral("Menu stampa agenti"), this));
    l->addWidget(m_testo1);
    l->addLayout(limiti);
    l->addWidget(m_dettaglio);
    common::CentraForm(*this);
}

void StaAge::imposta(const QString& indice, const QString& didascalia, const QString& testo1) {
    m_indice->setText(indice);
    setWindowTitle(didascalia);
    m_testo1->setText(testo1);
}

// The window is disabled while the preview is open and stays for another print.
void StaAge::stampa() {
    const StampaAgenti s = SelezioneStaAge(m_indice->text(), m_da->text(), m_a->text(), m_dettaglio->isChecked());
    setEnabled(false);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    if (const auto rpt = anteprima.Apri(s.rpt)) {
        rpt->layout().selectionFormula = s.formula;
        anteprima.Rpt_Titolo(s.titolo);
        anteprima.Mostra();
    }
    setEnabled(true);
}

}  // namespace ordivo::masterdata
