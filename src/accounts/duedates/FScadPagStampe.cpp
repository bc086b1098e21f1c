// The due-date window's print panel: the choices in, the staging to FScadPagLogicStampe, the
// report to the preview.
#include "accounts/duedates/FScadPagStampe.h"

#include "common/EsisteNumeroDocumento.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Built at each call, so it follows the current PathLocale. ScadPagam::Stampa stages its print in
// the same file.
QString fileStampe() { return settings::PathLocale + "/stampe.db"; }

}  // namespace

// The database is kept by reference and must outlive the panel. The host's functions are called
// when a print starts, not here, so they see the window's state at that moment.
FScadPagStampe::FScadPagStampe(db::Database& db, FScadPagStampeHost host, QWidget* parent)
    : QWidget(parent), m_db(db), m_host(std::move(host)) {
    setObjectName(QStringLiteral("FrmStampe"));
    m_situazione = new QRadioButton(
        QStringLiteral("Situazione economica (basata sulle scadenze visualizzate)"), this);
    m_situazione->setObjectName(QStringLiteral("OptTipoSt_0"));
    m_situazione->setChecked(true);
    m_esposizione = new QRadioButton(
        QStringLiteral("Esposizione economica cliente (basata su scadenze future, insoluti ad "
                       "oggi, ordini non fatturati)"),
        this);
    m_esposizione->setObjectName(QStringLiteral("OptTipoSt_1"));
    m_chkPg = new QCheckBox(QStringLiteral("Stampa estremi pagamenti"), this);
    m_chkPg->setObjectName(QStringLiteral("ChkPg"));
    m_check3 = new QCheckBox(QStringLiteral("Stampa unificata per ditta"), this);
    m_check3->setObjectName(QStringLiteral("Check3"));
    // Starts hidden because ChkPg starts unticked.
    m_check3->hide();
    // clicked fires for the user's own clicks, not for a setChecked from code. Changes of the firm
    // tick do not pass here either: the window has to call AggiornaUnificata for them.
    connect(m_chkPg, &QCheckBox::clicked, this, &FScadPagStampe::AggiornaUnificata);
    auto* anteprima = new QPushButton(QStringLiteral("Anteprima"), this);
    anteprima->setObjectName(QStringLiteral("PulsStampe_0"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("PulsStampe_1"));
    // The panel closes after the attempt, even if nothing was printed.
    connect(anteprima, &QPushButton::clicked, this, [this] {
        Anteprima();
        hide();
    });
    connect(annulla, &QPushButton::clicked, this, &QWidget::hide);
    auto* l = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_situazione, m_esposizione, m_chkPg,
                                                      m_check3, anteprima, annulla})
        l->addWidget(w);
    // An explicit hide keeps the panel from appearing together with its parent; Mostra brings it
    // up.
    hide();
}

void FScadPagStampe::Mostra() {
    show();
    setFocus();
}

void FScadPagStampe::AggiornaUnificata() {
    // dittaSpuntata may be left empty, and then Check3 stays hidden. Apart from avanzamento, the
    // other host functions are called without such a test and must be set.
    m_check3->setVisible(m_chkPg->isChecked() && m_host.dittaSpuntata && m_host.dittaSpuntata());
}

void FScadPagStampe::Anteprima() {
    if (m_situazione->isChecked()) {
        // An empty list prints nothing, without a message. The exposure below does not look at the
        // list, since it selects by its own conditions.
        if (!m_host.listaVuota()) StampaSituazione();
    } else if (m_esposizione->isChecked()) {
        StampaEsposizioneEconomica();
    }
}

void FScadPagStampe::StampaSituazione() {
    // Read once, so the staged copy and the client passed to the preview come from the same
    // selections.
    const SelezioniSituazione sel = m_host.selezioni();
    // The tables are staged before the report that reads them is opened.
    PreparaSituazione(m_db, fileStampe(), SceltaCopiaSituazione(sel), m_host.corpoLista());
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    // Check3 counts even while hidden, as the tick was left.
    const auto rpt = anteprima.Apri(ReportSituazione(m_chkPg->isChecked(), m_check3->isChecked()),
                                    QStringLiteral("PAGAM|VENDITE|"));
    if (!rpt) return;
    // The scratch PAGAM can hold more than the list shows; the rows without a key in VENDITE are
    // dropped here.
    rpt->layout().selectionFormula = QStringLiteral("not isnull({VENDITE.ID_KEY})");
    const QString valuta = m_host.valuta();
    const FormuleSituazione f = ValoriSituazione(
        m_host.periodoScadenza(), common::RicavaFattoreConversione(m_db, valuta), valuta);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Periodo"), f.periodo);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("ExtFattConv"), f.fattConv);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("DescrValuta"), f.descrValuta);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("StampaFido"), f.stampaFido);
    anteprima.Rpt_Titolo(QStringLiteral("Situazioni economica del cliente"));
    // Index 1 is the client; without its tick the code is left empty.
    anteprima.Mostra({}, sel[1].spuntata ? sel[1].codice : QString());
}

void FScadPagStampe::StampaEsposizioneEconomica() {
    {
        // The inner block ends the wait cursor's life before the preview opens.
        ui::WaitCursor clessidra;
        // The argument true asks for the condition on orders and false for the one on due dates,
        // in the order PreparaEsposizione expects.
        PreparaEsposizione(m_db, fileStampe(), m_host.condizione(true), m_host.condizione(false),
                           m_host.avanzamento);
        if (m_host.avanzamento) m_host.avanzamento(-1);
    }
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    if (!anteprima.Apri(QStringLiteral("EspEcon.rpt"), QStringLiteral("APPO1|"))) return;
    anteprima.Mostra(m_host.codiceDitta(), m_host.codiceCliente());
}

}  // namespace ordivo::accounts
