// The window comparing commissions received with commissions due.
#include "accounts/commissions/FRaffrProvv.h"

#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

// Drives a modal dialog that turns its boxes into a SceltaRaffronto, copies the matching rows into
// the scratch archive and opens a report preview on them. carica() restores the opening state, and
// picking a firm reloads the invoices of its agency. The positions in the two lists are used as
// indexes into m_ditte and m_fatture, so each list and its box must be filled together and in the
// same order. Both kinds of comparison go through stampa(), which differs by mode in the table
// copied, the report and the way zero differences are left out.
FRaffrProvv& FRaffrProvv::instance() { return ui::SharedInstance<FRaffrProvv>::get(); }

FRaffrProvv::FRaffrProvv(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("FRaffrProvv"));
    setWindowTitle(QStringLiteral("Raffronto provvigioni Avute / Da avere"));
    QToolBar* barra = common::createKeyedToolbar(
        this, common::kToolbarStampa, [](const QString&) { return true; },
        [this](const QString& chiave) {
            if (chiave == u"Stampa") {
                if (m_scadenze->isChecked()) StampaRaffrontoScadenze();
                else StampaRaffrontoFatturato();
            } else if (chiave == u"Help") {
                common::ApriGuida(QStringLiteral("raffronti.htm"));
            } else if (chiave == u"Exit") {
                close();
            }
        });
    m_periodo = new common::IntervData(this);
    m_periodo->setObjectName(QStringLiteral("IntData"));
    m_fatturato = new QRadioButton(QStringLiteral("Sul fatturato"), this);
    m_fatturato->setObjectName(QStringLiteral("Option1"));
    m_scadenze = new QRadioButton(QStringLiteral("Sul scadenze di pagamento"), this);
    m_scadenze->setObjectName(QStringLiteral("Option2"));
    m_checkDitta = new QCheckBox(QStringLiteral("Ditta"), this);
    m_checkDitta->setObjectName(QStringLiteral("Check1"));
    m_listaDitte = new QComboBox(this);
    m_listaDitte->setObjectName(QStringLiteral("DBComboDitta"));
    m_checkFattura = new QCheckBox(
        QStringLiteral("Seleziona solo i documenti collegati alla fattura provvigioni: "), this);
    m_checkFattura->setObjectName(QStringLiteral("Check4"));
    m_listaFatture = new QComboBox(this);
    m_listaFatture->setObjectName(QStringLiteral("DBCombo1"));
    m_checkDifferenza = new QCheckBox(QStringLiteral("Escludi se la differenza è uguale a 0 "), this);
    m_checkDifferenza->setObjectName(QStringLiteral("Check2"));

    // Blanking the box does not emit activated, so dittaScelta() does not run: m_ditta keeps the
    // last pick and the invoice list stays as it was.
    connect(m_checkDitta, &QCheckBox::toggled, this, [this](bool on) {
        m_listaDitte->setEnabled(on);
        if (!on) m_listaDitte->setCurrentIndex(-1);
    });
    connect(m_listaDitte, &QComboBox::activated, this, &FRaffrProvv::dittaScelta);
    connect(m_checkFattura, &QCheckBox::toggled, this, [this](bool on) {
        m_listaFatture->setEnabled(on);
        // Shows the invoice the filter will use, the newest one until another is picked; with an
        // empty list nothing is selected.
        if (on) m_listaFatture->setCurrentIndex(m_fatture.isEmpty() ? -1 : m_fattura);
    });
    // Only a pick by the user changes m_fattura; the selections made in code while the list is
    // refilled do not reach this handler.
    connect(m_listaFatture, &QComboBox::activated, this, [this](int i) { m_fattura = i; });
    // The two radio buttons share a parent and exclude each other, so a change of mode in either
    // direction toggles this one and a single connection is enough.
    connect(m_fatturato, &QRadioButton::toggled, this, [this] { aggiornaStati(); });

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Periodo scadenze"), this), 0, 0);
    g->addWidget(m_periodo, 0, 1);
    g->addWidget(m_fatturato, 1, 0);
    g->addWidget(m_scadenze, 1, 1);
    g->addWidget(m_checkDitta, 2, 0);
    g->addWidget(m_listaDitte, 2, 1);
    g->addWidget(m_checkFattura, 3, 0);
    g->addWidget(m_listaFatture, 3, 1);
    g->addWidget(m_checkDifferenza, 4, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addLayout(g);
    l->addStretch();
    resize(620, 300);
}

// A database given to the constructor wins; without one the program's main connection is used.
db::Database& FRaffrProvv::db() { return m_db ? *m_db : common::DbPrincipale; }

// The shared window outlives its closing, so the state is rebuilt before each showing; otherwise
// the choices of the last use would still be there.
void FRaffrProvv::Apri() {
    carica();
    common::CentraForm(*this);
    exec();
}

void FRaffrProvv::carica() {
    const QDate oggi = vb::today();
    m_periodo->setDataIniziale(QDate(oggi.year(), 1, 1));
    m_periodo->setDataFinale(oggi);
    // This may toggle the button and run aggiornaStati() while the lists are still empty or hold
    // the rows of the previous opening, which is why it is called again at the end.
    m_fatturato->setChecked(true);
    for (QCheckBox* c : {m_checkDitta, m_checkFattura, m_checkDifferenza}) c->setChecked(false);
    m_ditte = LeggiDitteRaffronto(db());
    m_listaDitte->clear();
    for (const DittaRaffronto& d : std::as_const(m_ditte)) m_listaDitte->addItem(d.ragsoc);
    // Adding the first item to an empty box selects it, so the selection is taken away again after
    // the filling.
    m_listaDitte->setCurrentIndex(-1);
    // Disabled explicitly, because a check box that was already unticked emits no toggled and its
    // handler would not do it.
    m_listaDitte->setEnabled(false);
    m_ditta = 0;
    riempiFatture(std::nullopt);
    m_listaFatture->setCurrentIndex(-1);
    m_listaFatture->setEnabled(false);
    aggiornaStati();
}

// Without an agency the invoices of all agencies are loaded. The box and m_fatture are refilled in
// the same order.
void FRaffrProvv::riempiFatture(const std::optional<QString>& agenzia) {
    m_fatture = LeggiFattureProvvigioni(db(), agenzia);
    // The query returns the newest invoice first, so 0 means the newest. The old index must not
    // survive, as it would point into a list that no longer exists.
    m_fattura = 0;
    // Has to be read before clear(), which empties the text.
    const QString mostrato = m_listaFatture->currentText();
    m_listaFatture->clear();
    for (const FatturaProvvigioni& f : std::as_const(m_fatture)) m_listaFatture->addItem(f.fattura);
    // What the box showed stays until another invoice is picked; the filter uses the newest.
    m_listaFatture->setCurrentIndex(-1);
    m_listaFatture->setPlaceholderText(mostrato);
}

// A filter whose list is empty cannot be ticked; the invoice filter is for invoice mode only.
void FRaffrProvv::aggiornaStati() {
    // A ticked box stays enabled even when its list is empty, so that it can still be unticked.
    // For example, a firm whose agency has no invoices empties m_fatture while the invoice box may
    // be ticked.
    m_checkDitta->setEnabled(!m_ditte.isEmpty() || m_checkDitta->isChecked());
    m_checkFattura->setEnabled(m_fatturato->isChecked() &&
                               (!m_fatture.isEmpty() || m_checkFattura->isChecked()));
}

void FRaffrProvv::dittaScelta(int indice) {
    if (indice < 0 || indice >= m_ditte.size()) return;
    m_ditta = indice;
    // The invoices are narrowed by the agency code of the firm, not by the firm itself. The new
    // list may be empty, so the states are worked out again afterwards.
    riempiFatture(m_ditte[indice].codage);
    aggiornaStati();
}

SceltaRaffronto FRaffrProvv::scelta(bool scadenze) const {
    SceltaRaffronto s;
    s.dal = m_periodo->DataIniziale();
    s.al = m_periodo->DataFinale();
    // The index is 0 even when no firms were loaded; 0 < 0 is false, so the filter is then left
    // unset instead of reading past the list. The invoice filter below is guarded in the same way.
    if (m_checkDitta->isChecked() && m_ditta < m_ditte.size()) s.ditta = m_ditte[m_ditta].cod;
    // The invoice box may stay ticked while disabled in due-date mode, so its state is ignored
    // here. The zero-difference option is left out too, because in that mode stampa() applies it
    // to the report.
    if (!scadenze) {
        if (m_checkFattura->isChecked() && m_fattura < m_fatture.size())
            s.fattura = m_fatture[m_fattura];
        s.escludiZero = m_checkDifferenza->isChecked();
    }
    return s;
}

void FRaffrProvv::StampaRaffrontoScadenze() { stampa(true); }

void FRaffrProvv::StampaRaffrontoFatturato() { stampa(false); }

void FRaffrProvv::stampa(bool scadenze) {
    ui::ImpostaClessidra(true);
    const SceltaRaffronto s = scelta(scadenze);
    const QString fileStampe = settings::PathLocale + QStringLiteral("/stampe.db");
    try {
        // The copy replaces the rows of the previous print and must be finished before the report
        // is opened on that table.
        if (scadenze) CopiaScadenzeRaffronto(db(), fileStampe, s);
        else CopiaFattureRaffronto(db(), fileStampe, s);
        reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
        const auto rpt = anteprima.Apri(
            scadenze ? QStringLiteral("StRaffrProvv.rpt") : QStringLiteral("StRaffrProvv2.rpt"),
            scadenze ? QStringLiteral("PAGAM|") : QStringLiteral("FATTURE|"), false);
        if (rpt) {
            // Due-date rows are copied whether or not their difference is zero, so the report
            // itself has to leave those out. In invoice mode the copy has already done it.
            if (scadenze && m_checkDifferenza->isChecked())
                rpt->layout().selectionFormula = QString::fromUtf8(kSelezioneDifferenza);
            anteprima.Rpt_Titolo(QString::fromUtf8(kTitoloRaffronto));
            anteprima.Rpt_AssegnaFormula(QStringLiteral("Periodo"), FormulaPeriodo(s.dal, s.al));
            if (anteprima.CrVW()) anteprima.CrVW()->hideGroupTree();
            ui::ImpostaClessidra(false);
            anteprima.Mostra();
        }
    } catch (const ordivo::Error& e) {
        // The wait cursor is switched off before the message, which waits for the user.
        ui::ImpostaClessidra(false);
        ui::prompter().msgBox(QString::fromUtf8(e.what()) + QStringLiteral("\r\r") +
                                  QString::fromUtf8(kProblemiReport),
                              ui::vbInformation);
    }
    // Needed when no report was opened: that path neither shows the preview nor reaches the
    // handler above. On the other paths the cursor is already back and this repeats the call.
    ui::ImpostaClessidra(false);
}

}  // namespace ordivo::accounts
