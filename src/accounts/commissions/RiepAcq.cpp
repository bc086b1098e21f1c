// The purchases-by-town print's window.
#include "accounts/commissions/RiepAcq.h"

#include "accounts/commissions/FRaffrProvvLogic.h"
#include "accounts/commissions/RiepAcqLogic.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Error.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

// Lets the user pick a period and a client town, then previews the matching invoice rows. The
// constructor fills the fields and reads the towns; "Stampa" reads the fields back, and
// RiepAcqLogic turns them into the selection formula for the shared report window. The period text
// comes from the FRaffrProvvLogic helper. Database errors are shown in a message box both while
// the window is built and while it prints.
RiepAcq& RiepAcq::instance() { return ui::SharedInstance<RiepAcq>::get(); }

void RiepAcq::Apri() {
    RiepAcq& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

RiepAcq::RiepAcq(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("RiepAcq"));
    setWindowTitle(QStringLiteral("Riepilogo acquisti per cliente"));
    setModal(false);
    // Closing destroys the window, so the chosen period and town are not kept for the next time.
    setAttribute(Qt::WA_DeleteOnClose);
    // No help page exists for this print.
    QToolBar* barra = common::createKeyedToolbar(
        this, common::kToolbarStampa, [](const QString& chiave) { return chiave != u"Help"; },
        [this](const QString& chiave) {
            // "Help" has no branch here because the filter above turns that button off.
            if (chiave == u"Stampa") StampaRiepilogoAcquisti();
            else if (chiave == u"Exit") close();
        });
    auto* spiega = new QLabel(QString::fromUtf8("Questa statistica consente di visualizzare i vari "
                                                "acquisti fatti dai clienti filtrando il tutto per "
                                                "località"),
                              this);
    spiega->setObjectName(QStringLiteral("Label2"));
    spiega->setWordWrap(true);
    m_periodo = new common::IntervData(this);
    m_periodo->setObjectName(QStringLiteral("IntData"));
    m_localita = new QComboBox(this);
    m_localita->setObjectName(QStringLiteral("FiltroLoc"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Visualizza dati nel periodo"), this), 0, 0);
    g->addWidget(m_periodo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Scegli la località:"), this), 1, 0);
    g->addWidget(m_localita, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(spiega);
    l->addLayout(g);
    l->addStretch();
    resize(520, 240);

    // The period starts as this year up to today: opened on 14 May 2024, it runs from 1 January to
    // 14 May 2024.
    const QDate oggi = vb::today();
    m_periodo->setDataIniziale(QDate(oggi.year(), 1, 1));
    m_periodo->setDataFinale(oggi);
    // A failed read is reported and the window still opens; the list then stays empty, since the
    // towns are added only after all of them have been read.
    try {
        m_localita->addItems(LeggiLocalitaClienti(db()));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // With no entries the index is -1 and the current text is empty, which the selection treats
    // like the empty town.
    m_localita->setCurrentIndex(m_localita->count() > 0 ? 0 : -1);  // the empty town
    common::CentraForm(*this);
}

db::Database& RiepAcq::db() { return m_db ? *m_db : common::DbPrincipale; }

void RiepAcq::StampaRiepilogoAcquisti() {
    ui::ImpostaClessidra(true);
    const QDate dal = m_periodo->DataIniziale();
    const QDate al = m_periodo->DataFinale();
    const QString localita = m_localita->currentText();
    try {
        reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
        const auto rpt = anteprima.Apri(QStringLiteral("StRiepAcq.rpt"), QString(), false);
        if (rpt) {
            anteprima.Rpt_Titolo(QString::fromUtf8(kTitoloRiepilogoAcquisti));
            // The town goes through FormulaTextLiteral because the report evaluates this as a
            // formula, not as plain text.
            anteprima.Rpt_AssegnaFormula(QStringLiteral("DescFiltroExtra"),
                                         common::FormulaTextLiteral(localita));
            anteprima.Rpt_AssegnaFormula(QStringLiteral("Periodo"), FormulaPeriodo(dal, al));
            // Title, formulas and selection must all be set between Apri and Mostra, as they
            // belong to the report just opened.
            rpt->layout().selectionFormula = SelezioneRiepilogoAcquisti(dal, al, localita);
            if (anteprima.CrVW()) anteprima.CrVW()->hideGroupTree();
            // The hourglass goes before Mostra, which holds this method until the preview is
            // closed.
            ui::ImpostaClessidra(false);
            anteprima.Mostra();
        }
    } catch (const ordivo::Error& e) {
        // Ends the hourglass before the message box waits for an answer.
        ui::ImpostaClessidra(false);
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbInformation);
    }
    // Needed for the path where Apri gave no report, which has not ended the hourglass yet.
    ui::ImpostaClessidra(false);
}

}  // namespace ordivo::accounts
