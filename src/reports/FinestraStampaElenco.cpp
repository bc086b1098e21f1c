/*
 * Builds a window with two bounds and a detail box, and turns what is typed there into a report
 * preview. The window knows nothing of the records it prints: the selection function given at
 * construction receives the index, the bounds and the box, and returns the report name, formula
 * and title. The index sits in a hidden field that starts as RAGSOC and that imposta can change
 * before the user prints. Printing then goes through the shared report window, which is opened,
 * given the formula and title, and shown, in that order.
 */
#include "reports/FinestraStampaElenco.h"

#include "reports/FpreviewReport.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"

#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::reports {

FinestraStampaElenco::FinestraStampaElenco(const Testi& testi, Selezione selezione,
                                           QWidget* parent)
    : QWidget(parent), m_selezione(std::move(selezione)) {
    setObjectName(testi.nome);
    setWindowTitle(testi.didascalia);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    QAction* stampa =
        toolbar->addAction(QStringLiteral("Stampa"), this, &FinestraStampaElenco::stampa);
    stampa->setObjectName(QStringLiteral("Stampa"));
    stampa->setToolTip(QStringLiteral("Anteprima di stampa"));
    // The guide name is copied into the lambda, since testi is a reference that may no longer
    // exist when the button is pressed.
    toolbar
        ->addAction(QStringLiteral("Help"), this,
                    [guida = testi.guida] { common::ApriGuida(guida); })
        ->setObjectName(QStringLiteral("Help"));
    toolbar->addAction(QStringLiteral("Exit"), this, &QWidget::close)
        ->setObjectName(QStringLiteral("Exit"));
    m_testo1 = new QLabel(testi.testo1, this);
    m_testo1->setObjectName(QStringLiteral("testo1"));
    m_da = new QLineEdit(this);
    m_da->setObjectName(QStringLiteral("Da"));
    m_a = new QLineEdit(this);
    m_a->setObjectName(QStringLiteral("A"));
    m_indice = new QLineEdit(QStringLiteral("RAGSOC"), this);
    m_indice->setObjectName(QStringLiteral("Indice"));
    m_indice->hide();
    m_dettaglio = new QCheckBox(testi.dettaglio, this);
    m_dettaglio->setObjectName(QStringLiteral("ChkDett"));
    auto* limiti = new QFormLayout;
    limiti->addRow(QStringLiteral("Da:"), m_da);
    limiti->addRow(QStringLiteral("A:"), m_a);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(toolbar);
    l->addWidget(new QLabel(testi.intestazione, this));
    l->addWidget(m_testo1);
    l->addLayout(limiti);
    l->addWidget(m_dettaglio);
    common::CentraForm(*this);
}

void FinestraStampaElenco::imposta(const QString& indice, const QString& didascalia,
                                   const QString& testo1) {
    m_indice->setText(indice);
    setWindowTitle(didascalia);
    m_testo1->setText(testo1);
}

void FinestraStampaElenco::stampa() {
    // The fields are read at each print, so bounds changed between two prints count. They are
    // passed on as typed, empty ones included.
    const StampaElenco s =
        m_selezione(m_indice->text(), m_da->text(), m_a->text(), m_dettaglio->isChecked());
    ui::WaitCursor clessidra;
    FpreviewReport& anteprima = FpreviewReport::instance();
    // When Apri gives no report, nothing is set or shown and the window stays as it was.
    if (const auto rpt = anteprima.Apri(s.rpt)) {
        rpt->layout().selectionFormula = s.formula;
        anteprima.Rpt_Titolo(s.titolo);
        anteprima.Mostra();
    }
}

}  // namespace ordivo::reports
