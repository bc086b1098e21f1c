// The orders-to-confirm window.
#include "statistics/orderreports/OrdToConf.h"

#include "statistics/orderreports/OrdToConfLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Runs a modeless dialog that gathers filters for one report and sends them to the print logic.
// Apri fetches the shared window and has Form_Load fill its lists from common::DbPrincipale when
// the window is new. The toolbar button calls StampaOrdiniDaConfermare, which copies the controls
// into a SceltaOrdToConf and stops if the firm is missing. StampaOrdToConf then turns that plain
// structure into a report description, so the report conditions stay out of the window code.
OrdToConf& OrdToConf::instance() { return ui::SharedInstance<OrdToConf>::get(); }

void OrdToConf::Apri()
{
    // Asked before instance(), because after that call the window exists and a new one could no
    // longer be told from one already open. An open window keeps its choices, since Form_Load is
    // skipped.
    const bool nuova = !ui::SharedInstance<OrdToConf>::loaded();
    OrdToConf& w = instance();
    if (nuova)
        w.Form_Load();
    w.show();
    w.raise();
    w.activateWindow();
}

OrdToConf::OrdToConf()
{
    setObjectName(QStringLiteral("OrdToConf"));
    // Qt destroys the dialog on closing, so no pointer to it or to its controls may be kept past
    // that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    QToolBar* barra = CreaToolbarStatistiche(this, QString::fromLatin1(kGuidaOrdini),
                                             [this] { StampaOrdiniDaConfermare(); });
    auto* titolo =
        Nominato(new QLabel(QStringLiteral("Menu statistiche - Ordini in consegna"), this),
                 QStringLiteral("Label1"));
    auto* ditte = Nominato(new QComboBox(this), QStringLiteral("DBCombo1"));
    ditte->setEditable(true);
    // The null first argument means no check box switches this filter: the print needs a firm
    // every time.
    m_ditta = new FiltroLista(nullptr, ditte, this);
    m_periodi = Nominato(new common::ctlSelDate(this), QStringLiteral("ctlSelDate"));
    auto* stagione = new QGroupBox(QStringLiteral("Stagione"), this);
    stagione->setObjectName(QStringLiteral("Frame1"));
    auto* tutte = Nominato(new QRadioButton(QStringLiteral("Tutte"), stagione),
                           QStringLiteral("Optutstag"));
    OpStag = Nominato(new QRadioButton(QStringLiteral("Seleziona Stagione"), stagione),
                      QStringLiteral("OpStag"));
    auto* gruppo = new QButtonGroup(stagione);
    gruppo->addButton(tutte);
    gruppo->addButton(OpStag);
    tutte->setChecked(true);
    ComboStag = Nominato(new QComboBox(stagione), QStringLiteral("ComboStag"));
    ComboStag->setEditable(true);
    // Set by hand because toggled fires only on a change, and OpStag starts unchecked. From then
    // on the connection below keeps the two in step.
    ComboStag->setEnabled(false);
    connect(OpStag, &QRadioButton::toggled, ComboStag, &QWidget::setEnabled);
    auto* gs = new QGridLayout(stagione);
    gs->addWidget(tutte, 0, 0);
    gs->addWidget(OpStag, 0, 1);
    gs->addWidget(ComboStag, 1, 0, 1, 2);
    DbCmbVal = Nominato(new QComboBox(this), QStringLiteral("DbCmbVal"));
    DbCmbVal->setEditable(true);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Ditta:")), 0, 0);
    g->addWidget(ditte, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Valuta:")), 1, 0);
    g->addWidget(DbCmbVal, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addLayout(g);
    l->addWidget(m_periodi, 1);
    l->addWidget(stagione);
    resize(560, 460);
}

void OrdToConf::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    m_periodi->Inizializza(PeriodiOrdToConf(vb::today()));
    CaricaValute(DbCmbVal, db, QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                 common::RicavaValutaRiferimento(db));
    // COD becomes the entry's key and RAGSOC its visible text; the key is what the print compares
    // with DETT_ORD.DITTA.
    m_ditta->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                              QStringLiteral("COD"), QStringLiteral("RAGSOC")));
    ComboStag->clear();
    // DESCR serves as both key and name, since the print filters on the season's text.
    for (const VoceLista& v : LeggiVoci(db, QStringLiteral("stagioni"), QStringLiteral("DESCR"),
                                        QStringLiteral("DESCR")))
        ComboStag->addItem(v.nome);
    ComboStag->setCurrentIndex(ComboStag->count() ? 0 : -1);
}

void OrdToConf::StampaOrdiniDaConfermare()
{
    SceltaOrdToConf s;
    s.ditta = m_ditta->scelta(QStringLiteral("Ditta"));
    // StampaOrdToConf dereferences ditta.voce without testing it, so a firm with no entry has to
    // be turned away here.
    if (const auto msg = FiltroSenzaVoci({&s.ditta})) {
        ui::prompter().msgBox(*msg, ui::vbInformation);
        return;
    }
    // The control numbers its periods from 1 and the array from 0: Dati(1), the order date, lands
    // in periodi[0], the slot paired with VENDITE.DATA.
    for (int i = 0; i < 3; ++i)
        s.periodi[std::size_t(i)] = m_periodi->Dati(i + 1);
    // With "Tutte" the optional stays empty, which adds no season condition and prints "Tutte" as
    // the heading.
    if (OpStag->isChecked())
        s.stagione = ComboStag->currentText();
    s.valuta = DbCmbVal->currentText();
    // The callback holds s by reference and writes the factor into it, so it must run before this
    // method returns. The factor is set first because StampaOrdToConf copies it into the formulas.
    StampaConAttesa(this, [&] {
        s.fattore = float(common::RicavaFattoreConversione(common::DbPrincipale, s.valuta));
        return StampaOrdToConf(s);
    });
}

}  // namespace ordivo::statistics
