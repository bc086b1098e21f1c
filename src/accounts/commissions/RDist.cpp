// The RiBa list reprint's window.
#include "accounts/commissions/RDist.h"

#include "accounts/commissions/RDistLogic.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"

#include "platform/report/ReportDocument.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Shows a small modal window that takes a list number and previews that list again. The toolbar
// built from this table passes each button's key to a single handler, and "Stampa" does the work:
// RDistLogic checks the text, then the shared report window opens the report, takes its title and
// selection, and shows it. No report is opened until the number has passed the check.
const QList<common::TastoScheda> kToolbar = {
    {"Stampa", "Stampa", "Anteprima di stampa"},
    {"Annulla", "Annulla", "Annulla ristampa"},
    {"Help", "Help", ""},
    {"Exit", "Exit", ""},
};

}  // namespace

RDist& RDist::instance() { return ui::SharedInstance<RDist>::get(); }

void RDist::Apri() { instance().exec(); }

RDist::RDist(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RDist"));
    setWindowTitle(QStringLiteral("Ristampa distinte presentazione Ri.Ba. "));
    QToolBar* barra = common::createKeyedToolbar(
        this, kToolbar, [](const QString&) { return true; },
        [this](const QString& chiave) {
            // These keys must match the ones in kToolbar; a key without a branch here does
            // nothing.
            if (chiave == u"Stampa") Stampa();
            else if (chiave == u"Annulla") m_numero->clear();
            else if (chiave == u"Help") common::ApriGuida(QStringLiteral("riba.htm"));
            else if (chiave == u"Exit") close();
        });
    auto* titolo = new QLabel(QStringLiteral("Menu ristampa distinte"), this);
    titolo->setObjectName(QStringLiteral("Label1"));
    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QStringLiteral("NumDist"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addWidget(new QLabel(QStringLiteral("Numero della distinta da ristampare:"), this));
    l->addWidget(m_numero);
    l->addStretch();
    resize(420, 200);
    common::CentraForm(*this);
}

void RDist::Stampa() {
    const NumeroDistinta n = LeggiNumeroDistinta(m_numero->text());
    if (n.esito == EsitoNumeroDistinta::Mancante) {
        ui::prompter().msgBox(QString::fromUtf8(kNumeroDistintaMancante), ui::vbOKOnly);
        return;
    }
    if (n.esito == EsitoNumeroDistinta::NonValido) {
        ui::prompter().msgBox(QString::fromUtf8(kNumeroDistintaNonValido), ui::vbExclamation);
        return;
    }
    // The window takes no input while the preview is up, so a second "Stampa" cannot start on the
    // same shared report window.
    setEnabled(false);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    // Without a report the whole set-up is skipped, and the window is still enabled again below.
    if (const auto rpt = anteprima.Apri(QStringLiteral("StaRiba.rpt"), QString(), false)) {
        anteprima.Rpt_Titolo(QString::fromUtf8(kTitoloRistampaRiba));
        // The selection has to be in place before Mostra; number 12 gives {RIBA.NUMDISP} = 12 and
        // {RIBA.FLAG} = 'I'.
        rpt->layout().selectionFormula = SelezioneDistintaRiba(n.numero);
        if (anteprima.CrVW()) anteprima.CrVW()->hideGroupTree();
        anteprima.Mostra();
    }
    setEnabled(true);
}

}  // namespace ordivo::accounts
