// The ordered-against-invoiced window.
#include "statistics/sales/RaffrOF.h"

#include "statistics/frame/StatisticsFrame.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Gathers the sets, periods and groupings for comparing orders with invoices, has the chosen data
// loaded through the scratch database, then prints. The click handlers keep the controls
// consistent: at least one set stays ticked, a period the chosen sets cannot use is switched off,
// and the grouping strips are moved apart when they meet. StampaStatistica prints only after a
// successful load; both steps take their input from scelta, which reads the widgets afresh each
// time.
RaffrOF& RaffrOF::instance() { return ui::SharedInstance<RaffrOF>::get(); }

void RaffrOF::Apri()
{
    RaffrOF& w = instance();
    // show returns at once, so the window is not modal. Nothing is reset here: the starting values
    // are set during construction.
    w.show();
    w.raise();
    w.activateWindow();
}

RaffrOF::RaffrOF()
{
    setObjectName(QStringLiteral("RaffrOF"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Raffronto Ordini/Fatture"));
    QToolBar* barra = CreaToolbarStatistiche(this, QStringLiteral("raffronti.htm"),
                                             [this] { StampaStatistica(); });
    auto* heading = Nominato(
        new QLabel(QStringLiteral("Menu raffronti - Raffronto Ordinato / Fatturato"), this),
        QStringLiteral("Label1"));

    auto* frPeriodo = new QGroupBox(QStringLiteral("Periodo da analizzare"), this);
    const char* insiemi[3] = {"Seleziona Ordini non fatturati", "Seleziona Ordini fatturati",
                              "Seleziona fatture senza ordini"};
    auto* gp = new QGridLayout(frPeriodo);
    for (int i = 0; i < 3; ++i) {
        m_chkSel[i] = Nominato(new QCheckBox(QString::fromLatin1(insiemi[i]), frPeriodo),
                               NomeIndice("ChkSel", i));
        m_chkSel[i]->setChecked(true);
        connect(m_chkSel[i], &QCheckBox::clicked, this, [this, i] { ChkSel_Click(i); });
        gp->addWidget(m_chkSel[i], 0, i);
    }
    const char* periodi[2] = {"Periodo riferimento Ordini", "Periodo riferimento Fatture"};
    const char* nomiPeriodo[2] = {"IntDataOrd", "IntDataFat"};
    for (int i = 0; i < 2; ++i) {
        m_chkPer[i] = Nominato(new QCheckBox(frPeriodo), NomeIndice("ChkPer", i));
        m_lDescrPer[i] = Nominato(new QLabel(QString::fromLatin1(periodi[i]), frPeriodo),
                                  NomeIndice("LDescrPer", i));
        // Without this the label would not paint the background colour that ChkPer_Click puts in
        // its palette.
        m_lDescrPer[i]->setAutoFillBackground(true);
        m_lDescrPer[i]->installEventFilter(this);
        m_periodo[i] = Nominato(new common::IntervData(frPeriodo),
                                QString::fromLatin1(nomiPeriodo[i]));
        m_periodo[i]->installEventFilter(this);
        connect(m_chkPer[i], &QCheckBox::toggled, this, [this, i] { ChkPer_Click(i); });
        gp->addWidget(m_chkPer[i], 1 + i, 0);
        gp->addWidget(m_lDescrPer[i], 1 + i, 1);
        gp->addWidget(m_periodo[i], 1 + i, 2);
    }
    m_pulsCpy[0] = Nominato(new QPushButton(QStringLiteral(">>>"), frPeriodo), QStringLiteral("PulsCpy(0)"));
    m_pulsCpy[1] = Nominato(new QPushButton(QStringLiteral("<<<"), frPeriodo), QStringLiteral("PulsCpy(1)"));
    for (int i = 0; i < 2; ++i) {
        m_pulsCpy[i]->setToolTip(QStringLiteral("Copia Periodo di riferimento"));
        // Button 0 copies the orders' dates to the invoices and button 1 the other way round, so a
        // button writes into the period whose index is not its own. ChkPer_Click relies on this
        // numbering.
        connect(m_pulsCpy[i], &QPushButton::clicked, this, [this, i] {
            common::IntervData* da = m_periodo[i == 0 ? 0 : 1];
            common::IntervData* a = m_periodo[i == 0 ? 1 : 0];
            a->setDataIniziale(da->DataIniziale());
            a->setDataFinale(da->DataFinale());
        });
    }
    auto* copie = new QHBoxLayout;
    copie->addWidget(m_pulsCpy[0]);
    copie->addWidget(m_pulsCpy[1]);
    gp->addLayout(copie, 1, 3, 2, 1);

    auto* gruppi = new QHBoxLayout;
    const char* titoliGrp[2] = {"Primo Raggruppamento", "Secondo Raggruppamento"};
    for (int k = 0; k < 2; ++k) {
        auto* fr = new QGroupBox(QString::fromLatin1(titoliGrp[k]), this);
        m_tsgrp[k] = Nominato(new QTabBar(fr), NomeIndice("Tsgrp", k));
        for (int t = 0; t < 3; ++t)
            m_tsgrp[k]->addTab(QString::fromLatin1(RaggruppamentoRaffrOF(t).tab));
        // Button 2k means everything and 2k+1 only the entry in the list, so the second group owns
        // buttons 2 and 3. Radio buttons exclude one another within one parent; without a separate
        // fr for each group, the two groups would share a single choice.
        m_optSel[2 * k] = Nominato(new QRadioButton(fr), NomeIndice("OptSel", 2 * k));
        m_optSel[2 * k + 1] = Nominato(new QRadioButton(fr), NomeIndice("OptSel", 2 * k + 1));
        m_optSel[2 * k]->setChecked(true);
        m_cmbSel[k] = Nominato(new QComboBox(fr), NomeIndice("DbCmbSel", k));
        m_sel[k] = new FiltroLista(m_optSel[2 * k + 1], m_cmbSel[k], this);
        auto* l = new QVBoxLayout(fr);
        l->addWidget(m_tsgrp[k]);
        l->addWidget(m_optSel[2 * k]);
        l->addWidget(m_optSel[2 * k + 1]);
        l->addWidget(m_cmbSel[k]);
        gruppi->addWidget(fr);
    }

    m_frmWait = Nominato(new QFrame(this), QStringLiteral("FrmWait"));
    auto* lw = new QHBoxLayout(m_frmWait);
    lw->addWidget(new QLabel(QStringLiteral("Analisi dati in corso ... Attendere ..."), m_frmWait));
    m_frmWait->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(heading);
    l->addWidget(frPeriodo);
    l->addLayout(gruppi);
    l->addWidget(m_frmWait);
    l->addStretch();
    resize(760, 420);
    // Comes last because Form_Load uses the copy buttons, strips and lists built above.
    Form_Load();
}

void RaffrOF::Form_Load()
{
    const QDate oggi = vb::today();
    for (int i = 0; i < 2; ++i) {
        m_periodo[i]->setDataIniziale(QDate(oggi.year(), 1, 1));
        m_periodo[i]->setDataFinale(oggi);
        m_chkPer[i]->setChecked(true);
        // Called outright because toggled fires only on a change; a box that was already ticked
        // would otherwise not refresh its colour and copy button.
        ChkPer_Click(i);
    }
    // Strip 2 first shows "Ditta" too, so the change of strip 1 moves it on to "Cliente".
    Tsgrp_Click(0);
    for (int k = 0; k < 2; ++k)
        connect(m_tsgrp[k], &QTabBar::tabBarClicked, this, [this, k](int t) {
            // A click beside the tabs reports -1. For a real tab the index is set first, since
            // Tsgrp_Click reads currentIndex.
            if (t < 0) return;
            m_tsgrp[k]->setCurrentIndex(t);
            Tsgrp_Click(k);
        });
}

void RaffrOF::Tsgrp_Click(int k)
{
    const ChiaveRaggruppamento& g = RaggruppamentoRaffrOF(m_tsgrp[k]->currentIndex());
    ui::runReportingError(
        [&] {
            // RAGSOC is both key and text, so entries are identified by name, and scelta passes on
            // the shown text as the limit.
            m_sel[k]->carica(LeggiVoci(common::DbPrincipale,
                                       QStringLiteral("SELECT * FROM %1 ORDER BY RAGSOC")
                                           .arg(QLatin1String(g.tabella)),
                                       QStringLiteral("RAGSOC"), QStringLiteral("RAGSOC")));
        },
        ui::prompter());
    m_optSel[2 * k]->setText(QString::fromLatin1(g.tutti));
    m_optSel[2 * k + 1]->setText(QString::fromLatin1(g.seleziona));
    const int altra = 1 - k;
    // Keeps the two groupings different. setCurrentIndex does not emit tabBarClicked, hence the
    // direct call that reloads the other strip's list and captions. The recursion ends there as
    // long as SchedaSeguente returns a different tab.
    if (m_tsgrp[altra]->currentIndex() == m_tsgrp[k]->currentIndex()) {
        m_tsgrp[altra]->setCurrentIndex(SchedaSeguente(m_tsgrp[k]->currentIndex()));
        Tsgrp_Click(altra);
    }
}

void RaffrOF::ChkSel_Click(int i)
{
    // Unticking the last set puts its tick straight back. setChecked does not emit clicked, so
    // this method is not entered again.
    if (!m_chkSel[0]->isChecked() && !m_chkSel[1]->isChecked() && !m_chkSel[2]->isChecked())
        m_chkSel[i]->setChecked(true);
    const auto disponibili = PeriodiDisponibili(
        {m_chkSel[0]->isChecked(), m_chkSel[1]->isChecked(), m_chkSel[2]->isChecked()});
    for (int p = 0; p < 2; ++p) {
        // Unticking a ticked box fires toggled, so ChkPer_Click updates the colour and copy
        // button. A period that becomes available again is enabled but stays unticked until the
        // user ticks it.
        if (!disponibili[p]) m_chkPer[p]->setChecked(false);
        m_chkPer[p]->setEnabled(disponibili[p]);
        m_lDescrPer[p]->setEnabled(disponibili[p]);
    }
}

void RaffrOF::ChkPer_Click(int i)
{
    const bool on = m_chkPer[i]->isChecked();
    QPalette pal = m_lDescrPer[i]->palette();
    pal.setColor(QPalette::Window, on ? QColor(0x80, 0xFF, 0x80) : QColor(0xFF, 0x80, 0x80));
    m_lDescrPer[i]->setPalette(pal);
    // Switches the button that writes into period i: with the orders unticked (i = 0) that is
    // button 1, which copies the invoice dates to the orders.
    m_pulsCpy[i == 0 ? 1 : 0]->setEnabled(on);
}

bool RaffrOF::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        // Makes the label work like its box: toggle emits toggled, so ChkPer_Click follows, and
        // returning true ends the event here.
        if (watched == m_lDescrPer[i] && event->type() == QEvent::MouseButtonRelease
            && m_lDescrPer[i]->isEnabled()) {
            m_chkPer[i]->toggle();
            return true;
        }
        // Focus reaching an unticked period moves to a set box, 0 for orders or 2 for invoices;
        // the event itself still goes on to the base class.
        if (watched == m_periodo[i] && event->type() == QEvent::FocusIn && !m_chkPer[i]->isChecked())
            m_chkSel[i == 0 ? 0 : 2]->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

SceltaRaffrOF RaffrOF::scelta() const
{
    SceltaRaffrOF s;
    for (int i = 0; i < 3; ++i) s.insiemi[i] = m_chkSel[i]->isChecked();
    for (int i = 0; i < 2; ++i) {
        s.periodo[i] = m_chkPer[i]->isChecked();
        s.periodoValido[i] = m_periodo[i]->Stato() == 2;
        s.dal[i] = m_periodo[i]->DataIniziale();
        s.al[i] = m_periodo[i]->DataFinale();
        s.gruppo[i] = m_tsgrp[i]->currentIndex();
        if (m_optSel[2 * i + 1]->isChecked())
            s.limite[i] = m_cmbSel[i]->currentText();
    }
    return s;
}

bool RaffrOF::CaricaDatiinFiltroDoc()
{
    // The qualifier is needed: this member hides the namespace function of the same name.
    return statistics::CaricaDatiinFiltroDoc(common::DbPrincipale, schema::scratchPath(), scelta(),
                                             m_chiaveCaricata, ui::prompter());
}

void RaffrOF::StampaStatistica()
{
    m_frmWait->show();
    m_frmWait->raise();
    // Draws the notice at once. The load below holds up the event loop, so a merely queued paint
    // would come too late.
    repaint();
    // Stays false if the load throws before the assignment, and then nothing is printed.
    bool caricato = false;
    setEnabled(false);
    ui::runReportingError([&] { caricato = CaricaDatiinFiltroDoc(); }, ui::prompter());
    setEnabled(true);
    if (caricato)
        StampaConAttesa(this, [this] { return StampaRaffrOF(scelta()); });
    m_frmWait->hide();
}

}  // namespace ordivo::statistics
