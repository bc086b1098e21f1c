// "Statistiche promozioni": the choices, the analysis with its wait panel, and the print.
#include "pricing/promotions/FStatPromo.h"

#include "pricing/promotions/FNewPromoLogicRegole.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "common/ctlSelDate.h"
#include "reports/FpreviewReport.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::pricing {

FStatPromo& FStatPromo::instance() { return ui::SharedInstance<FStatPromo>::get(); }

// Every widget is built here, but the lists stay empty until Apri fills them, so a window that was
// constructed and never passed through Apri has nothing to choose from.
FStatPromo::FStatPromo(db::Database* main, QWidget* parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("FStatPromo"));
    setWindowTitle(QStringLiteral("Statistiche promozioni"));
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    // The first string of each pair is at once the button text, the object name and the key tested
    // in the click handler; a key that is neither "Stampa" nor "Help" closes the window.
    const char* tasti[3][2] = {{"Stampa", "Anteprima di stampa"}, {"Help", "Help"}, {"Exit", "Exit"}};
    for (const auto& t : tasti) {
        QAction* a = barra->addAction(QLatin1String(t[0]));
        a->setObjectName(QLatin1String(t[0]));
        a->setToolTip(QLatin1String(t[1]));
        const QString chiave = QLatin1String(t[0]);
        connect(a, &QAction::triggered, this, [this, chiave] {
            // The progress callback pumps events, so a toolbar click can arrive in the middle of
            // an analysis; without this test "Stampa" would start a second one inside the first.
            if (m_inAnalisi) return;  // only "Annulla" while the analysis runs
            if (chiave == u"Stampa") StampaAnalisi();
            else if (chiave == u"Help") common::ApriGuida(QStringLiteral("gestione_promozioni.htm"));
            else close();
        });
    }
    auto* frmGen = new QGroupBox(this);
    frmGen->setObjectName(QStringLiteral("FrmGen"));
    auto* g = new QGridLayout(frmGen);
    m_selDate = new common::ctlSelDate(frmGen);
    m_selDate->setObjectName(QStringLiteral("ctlSelDate"));
    g->addWidget(m_selDate, 0, 0, 1, 3);
    m_cmbRaggr = new QComboBox(frmGen);
    m_cmbRaggr->setObjectName(QStringLiteral("CmbRaggr"));
    m_cmbOrd = new QComboBox(frmGen);
    m_cmbOrd->setObjectName(QStringLiteral("cmbOrd"));
    g->addWidget(new QLabel(QStringLiteral("Raggruppa per"), frmGen), 1, 0);
    g->addWidget(m_cmbRaggr, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Ordina per"), frmGen), 2, 0);
    g->addWidget(m_cmbOrd, 2, 1);
    const char* sel[2] = {"Ditta", "Cliente"};
    for (int i = 0; i < 2; ++i) {
        m_chkSel[i] = new QCheckBox(QLatin1String(sel[i]), frmGen);
        m_chkSel[i]->setObjectName(QStringLiteral("ChkSel%1").arg(i));
        m_dtCmbSel[i] = new QComboBox(frmGen);
        m_dtCmbSel[i]->setObjectName(QStringLiteral("DtCmbSel%1").arg(i));
        // The combo belongs to frmGen and the ElencoValori to this window. Members are destroyed
        // before the QWidget base deletes its children, so the wrapper goes before the combo it
        // was given.
        m_valSel[i] = std::make_unique<ElencoValori>(m_dtCmbSel[i]);
        // toggled fires only on a change, so the combo has to start disabled to agree with a check
        // box that starts unchecked.
        m_dtCmbSel[i]->setEnabled(false);
        connect(m_chkSel[i], &QCheckBox::toggled, m_dtCmbSel[i], &QWidget::setEnabled);
        g->addWidget(m_chkSel[i], 3 + i, 0);
        g->addWidget(m_dtCmbSel[i], 3 + i, 1, 1, 2);
    }
    const char* opz[2] = {"Includi descrizione periodi nell'intestazione",
                          "Includi descrizione periodi nel dettaglio"};
    for (int i = 0; i < 2; ++i) {
        m_chkOpzStampa[i] = new QCheckBox(QLatin1String(opz[i]), frmGen);
        m_chkOpzStampa[i]->setObjectName(QStringLiteral("ChkOpzStampa%1").arg(i));
        g->addWidget(m_chkOpzStampa[i], 5 + i, 0, 1, 3);
    }
    m_frmWait = new QGroupBox(this);
    m_frmWait->setObjectName(QStringLiteral("FrmWait"));
    auto* w = new QVBoxLayout(m_frmWait);
    w->addWidget(new QLabel(QStringLiteral("Analisi in corso ...."), m_frmWait));
    w->addWidget(new QLabel(QStringLiteral("Attendere"), m_frmWait));
    m_pBar = new QProgressBar(m_frmWait);
    m_pBar->setObjectName(QStringLiteral("PBar"));
    m_pBar->setRange(0, 100);
    w->addWidget(m_pBar);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), m_frmWait);
    annulla->setObjectName(QStringLiteral("PulsAnnulla"));
    // The click is delivered by processEvents inside the progress callback, so the analysis stands
    // still while the question is open. A yes only lowers the flag; the callback reads it as soon
    // as processEvents returns and the loop then stops.
    connect(annulla, &QPushButton::clicked, this, [this] {
        if (ui::prompter().msgBox(QStringLiteral("Interrompere l'analisi ?"),
                                  ui::vbYesNo | ui::vbInformation) == ui::vbYes)
            ProseguiAnalisi = false;
    });
    w->addWidget(annulla);
    m_frmWait->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra);
    layout->addWidget(frmGen);
    layout->addWidget(m_frmWait);
}

db::Database& FStatPromo::db() { return m_main ? *m_main : common::DbPrincipale; }

// The window is reused, so each opening puts grouping, order, periods and value lists back to
// their starting state; the check boxes keep what they had. Index 1 preselects "Ditta - Cliente"
// and index 2 "Codice promozione".
void FStatPromo::Apri(bool mostra)
{
    common::CentraForm(*this);
    m_cmbRaggr->clear();
    m_cmbRaggr->addItems({"Cliente - Ditta", "Ditta - Cliente"});
    m_cmbRaggr->setCurrentIndex(1);
    m_cmbOrd->clear();
    m_cmbOrd->addItems({"Periodo Sell-In", "Periodo Sell-Out", "Codice promozione"});
    m_cmbOrd->setCurrentIndex(2);
    QVariantList periodi;
    for (const char* n : kNomiPeriodiAnalisi) periodi << QString::fromLatin1(n) << "" << "";
    m_selDate->Inizializza(periodi);
    CaricaListeSelezione();
    // A period key is never empty, since even with nothing selected it reads "*|*|*|*|". Clearing
    // the stored one therefore forces the first print of each opening to analyse afresh, and reuse
    // lasts no longer than one opening.
    PeriodiUltimaAnalisi.clear();
    if (mostra) exec();
}

void FStatPromo::CaricaListeSelezione()
{
    // The order must follow the check boxes: element 0 feeds the "Ditta" combo, element 1 the
    // "Cliente" one.
    const QString query[2] = {QueryValoriProdotto(1), QueryValoriCliente(4)};
    for (int i = 0; i < 2; ++i) m_valSel[i]->carica(db(), query[i], {}, 1);
}

// Wraps the free function of the same name with the wait panel, the busy flag and the transfer of
// periods to and from the date control. True means CONFIG is ready to print for the periods now
// selected.
bool FStatPromo::PreparaDatiAnalisi()
{
    PeriodiAnalisi p;
    // The date control counts periods from 1, the array from 0.
    for (int i = 0; i < 5; ++i)
        p[size_t(i)] = {m_selDate->Selezionata(i + 1), m_selDate->DataIni(i + 1),
                        m_selDate->DataFine(i + 1)};
    m_inAnalisi = true;
    // A cancelled run leaves this flag false, so it has to be raised again or the next analysis
    // would stop at its first progress call.
    ProseguiAnalisi = true;
    bool mostrato = false;
    // The panel appears on the first progress call, not before the analysis starts: when the
    // earlier CONFIG is reused no call is made and nothing flashes on screen.
    const auto avanza = [&](int pct) {
        if (!mostrato) {
            mostrato = true;
            m_frmWait->show();
            m_frmWait->raise();
        }
        m_pBar->setValue(pct);
        QApplication::processEvents();
        return ProseguiAnalisi;
    };
    bool pronti = false;
    try {
        const ui::WaitCursor clessidra;
        pronti = pricing::PreparaDatiAnalisi(db(), schema::scratchPath(), p, PeriodiUltimaAnalisi,
                                             ui::prompter(), avanza);
    } catch (...) {
        // If this stayed true, closeEvent would refuse to close the window from then on. The key
        // is cleared too, because the analysis stores it before doing the work; left in place, the
        // next print would take a half-filled CONFIG as finished.
        m_inAnalisi = false;
        m_frmWait->hide();
        PeriodiUltimaAnalisi.clear();
        throw;
    }
    m_inAnalisi = false;
    m_frmWait->hide();
    // The analysis deselects periods that are not valid. Writing that back shows the user what was
    // really used, and lets StampaAnalisi read the same selection from the control later.
    for (int i = 0; i < 5; ++i) m_selDate->setSelezionata(i + 1, p[size_t(i)].selezionato);
    return pronti;
}

// The analysis comes first because the report reads what it leaves in CONFIG. Firm, client, agent,
// grouping and order are not part of the period key, so changing only those and printing again
// reuses the staged rows.
void FStatPromo::StampaAnalisi()
{
    if (!PreparaDatiAnalisi()) return;
    auto& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("Promo_Analisi.rpt"), QStringLiteral("CONFIG|"), false);
    if (!rpt) return;
    const std::vector<VoceLista> agenzia = LeggiValori(db(), QStringLiteral("SELECT RAG FROM AGENZIA"));
    if (!agenzia.empty())
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Titolo"), FormulaTestoVirgolette(agenzia[0].codice));
    // The two outer groups and their captions must swap together. With the default index 1, GH1
    // groups on the firm name under "Ditta:" and GH2 on the client name under "Cliente:".
    const bool clienteDitta = m_cmbRaggr->currentIndex() == 0;
    const QString cli = QStringLiteral("{CLIENTI.RAGSOC}"), dit = QStringLiteral("{FORNIT.RAGSOC}");
    anteprima.Rpt_AssegnaGroupCondition(QStringLiteral("GH1"), clienteDitta ? cli : dit, 14, 0);
    anteprima.Rpt_AssegnaGroupCondition(QStringLiteral("GH2"), clienteDitta ? dit : cli, 14, 0);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Descr_Grp1"),
                                 clienteDitta ? QStringLiteral("\"Cliente:\"") : QStringLiteral("\"Ditta:\""));
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Descr_Grp2"),
                                 clienteDitta ? QStringLiteral("\"Ditta:\"") : QStringLiteral("\"Cliente:\""));
    // The third argument changes with the field: 14 goes with the promotion code, as with the
    // names above, and 0 with the two start dates.
    const int ord = m_cmbOrd->currentIndex();
    anteprima.Rpt_AssegnaGroupCondition(
        QStringLiteral("GH3"),
        ord == 0 ? QStringLiteral("{PROMO_DEFINIZIONI.SI_DATA_INI}")
                 : ord == 1 ? QStringLiteral("{PROMO_DEFINIZIONI.SO_DATA_INI}")
                            : QStringLiteral("{PROMO_DEFINIZIONI.CODICE}"),
        ord == 2 ? 14 : 0, 0);
    // Null means no filter, which is how SelezioneAnalisi tells an unchecked box from a chosen
    // value.
    const QString ditta = m_chkSel[0]->isChecked() ? m_valSel[0]->codice() : QString();
    const QString cliente = m_chkSel[1]->isChecked() ? m_valSel[1]->codice() : QString();
    const auto& login = common::Login;
    // For a limited user a null agent code is swapped for a non-null string, because
    // SelezioneAnalisi skips null and the report would then cover every agent. Other users pass
    // null and get no agent condition.
    const QString agente = login.ModalitaRistretta && login.UtenteLimitato
                               ? (login.CodAgenteUtente.isNull() ? QStringLiteral("") : login.CodAgenteUtente)
                               : QString();
    PeriodiAnalisi p;
    for (int i = 0; i < 5; ++i)
        p[size_t(i)] = {m_selDate->Selezionata(i + 1), m_selDate->DataIni(i + 1), m_selDate->DataFine(i + 1)};
    if (m_chkOpzStampa[0]->isChecked())
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Descr_Filtri"), FormulaDescrizioneFiltri(p));
    if (m_chkOpzStampa[1]->isChecked())
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Descr_Promo"), FormulaDescrizionePromo());
    // No period appears in this formula: the promotions were already picked by period when CONFIG
    // was filled. It has to be set before Mostra.
    rpt->layout().selectionFormula = SelezioneAnalisi(ditta, cliente, agente);
    anteprima.Mostra(ditta, cliente, 0, {}, {});
}

// Escape arrives here. Going through close() makes it meet the busy test in closeEvent, which the
// base reject would bypass by hiding the dialog directly.
void FStatPromo::reject() { close(); }

// The base closeEvent is not called because it would call reject(), which leads back to close().
// done() is what ends the modal loop started by exec() in Apri.
void FStatPromo::closeEvent(QCloseEvent* e)
{
    if (m_inAnalisi) return e->ignore();
    e->accept();
    QDialog::done(QDialog::Rejected);
}

}  // namespace ordivo::pricing
