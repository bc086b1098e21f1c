// The cash-book print's window.
#include "accounts/collections/StPrima.h"

#include "accounts/collections/StPrimaLogic.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "platform/db/Error.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

// Keeps the names in a static member, apart from any window: call it before the print that needs
// them. They stay for later windows until the next call; if it was never called, the headings
// carry just their prefix.
void StPrima::Apri(const QString& pCC1, const QString& pCC2, const QString& pCC3,
                   const QString& pCC4) {
    s_nomiConti = {pCC1, pCC2, pCC3, pCC4};
}

// The window lives on the stack and exec blocks until it closes, so each call reads the reasons
// again and starts from the default options. The database must outlive the call.
void StPrima::Mostra(db::Database& db, QWidget* parent) {
    StPrima finestra(db, parent);
    finestra.exec();
}

StPrima::StPrima(db::Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("StPrima"));
    setWindowTitle(QStringLiteral("Stampa prima nota agenzia: ") + common::CodAgenziaCorrente);
    QToolBar* barra = common::createKeyedToolbar(
        this, common::kToolbarStampa, [](const QString&) { return true; },
        [this](const QString& chiave) {
            if (chiave == u"Stampa") StampaPrimaNota();
            else if (chiave == u"Help") common::ApriGuida(QStringLiteral("agenzia.htm"));
            else if (chiave == u"Exit") close();
        });
    m_periodo = new common::ctlSelDate(this);
    m_periodo->setObjectName(QStringLiteral("ctlSelDate"));
    const QDate oggi = vb::today();
    // The proposed period runs from 1 January of the current year to today and starts ticked:
    // opened on 15 March 2024 it begins with "01/01/2024".
    m_periodo->Inizializza({QStringLiteral("Periodo"),
                            QStringLiteral("01/01/") + QString::number(oggi.year()), oggi});
    m_periodo->setSelezionata(1, true);
    m_tutte = new QRadioButton(QStringLiteral("Tutte"), this);
    m_tutte->setObjectName(QStringLiteral("Optutditte"));
    m_perCausale = new QRadioButton(QStringLiteral("Seleziona causale"), this);
    m_perCausale->setObjectName(QStringLiteral("Opditta"));
    m_causale = new QComboBox(this);
    m_causale->setObjectName(QStringLiteral("Combo1"));
    m_tutte->setChecked(true);
    // Disabled by hand because ticking m_tutte does not toggle m_perCausale, which was already
    // off; after this the connection below keeps the list in step with its button.
    m_causale->setEnabled(false);
    connect(m_perCausale, &QRadioButton::toggled, m_causale, &QWidget::setEnabled);
    try {
        // A failed read is reported but does not stop the window: m_causali stays empty and the
        // print for all reasons still works.
        m_causali = LeggiCausali(m_db);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // The items go in with the order of m_causali, so a list index is also an index into
    // m_causali. StampaPrimaNota relies on this to find the code; sorting or filtering one of them
    // alone would print the wrong reason.
    for (const CausalePrimaNota& c : std::as_const(m_causali)) m_causale->addItem(c.descr);
    m_causale->setCurrentIndex(m_causali.isEmpty() ? -1 : 0);

    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    auto* titolo = new QLabel(QStringLiteral("Menu stampa prima nota"), this);
    titolo->setObjectName(QStringLiteral("Label2"));
    l->addWidget(titolo);
    l->addWidget(m_periodo, 1);
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(m_tutte);
    scelta->addWidget(m_perCausale);
    l->addLayout(scelta);
    auto* causale = new QHBoxLayout;
    causale->addWidget(new QLabel(QStringLiteral("Causale"), this));
    causale->addWidget(m_causale, 1);
    l->addLayout(causale);
    resize(520, 320);
    common::CentraForm(*this);
}

// Collects the choices into a plain structure, lets PreparaStampaPrimaNota turn them into formula
// texts, then passes those to the report. The wait cursor is put back on every normal way out.
void StPrima::StampaPrimaNota() {
    ui::ImpostaClessidra(true);
    SceltaStampaPrima s;
    s.agenzia = common::CodAgenziaCorrente;
    s.periodoSpuntato = m_periodo->Selezionata(1);
    s.condizionePeriodo = m_periodo->QueryCrystalPeriodo(1, QStringLiteral("PRIMANOTA.DATA"));
    s.descrizionePeriodo = m_periodo->Descrizione_Periodo(1);
    s.perCausale = m_perCausale->isChecked();
    s.testoCausale = m_causale->currentText();
    const int i = m_causale->currentIndex();
    // With an empty list the index is -1 and the code stays unset, which is different from a code
    // that is null: only the latter raises the warning below.
    if (i >= 0 && i < m_causali.size()) s.codCausale = m_causali[i].cod;
    const TestiStampaPrima t = PreparaStampaPrimaNota(s);
    // The warning does not cancel the print, which goes on without a condition on the reason. The
    // wait cursor is lifted just while the box is open.
    if (t.codiceNullo) {
        ui::ImpostaClessidra(false);
        ui::prompter().msgBox(QString::fromUtf8(kCausaleCodiceNullo), ui::vbOKOnly);
        ui::ImpostaClessidra(true);
    }
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("Stprima.rpt"), QString(), false);
    if (rpt) {
        rpt->layout().selectionFormula = t.selezione;
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Periodo"), t.extPeriodo);
        // Account n of the array heads two columns, one for money in and one for money out:
        // s_nomiConti[0] goes to Ecc1 and Ucc1, s_nomiConti[3] to Ecc4 and Ucc4.
        for (int n = 0; n < 4; ++n) {
            anteprima.Rpt_AssegnaFormula(QStringLiteral("Ecc%1").arg(n + 1),
                                         IntestazioneConto(true, s_nomiConti[n]));
            anteprima.Rpt_AssegnaFormula(QStringLiteral("Ucc%1").arg(n + 1),
                                         IntestazioneConto(false, s_nomiConti[n]));
        }
        anteprima.Rpt_Titolo(QString::fromUtf8(kTitoloStampaPrimaNota) + s.agenzia);
        if (anteprima.CrVW()) anteprima.CrVW()->hideGroupTree();
        // Lifted before the preview appears; the call at the end serves the case where the report
        // could not be opened.
        ui::ImpostaClessidra(false);
        anteprima.Mostra();
    }
    ui::ImpostaClessidra(false);
}

}  // namespace ordivo::accounts
