// The clients-due-for-a-visit window.
#include "statistics/orderreports/Rivisite.h"

#include "statistics/orderreports/RivisiteLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Shows the clients due for a visit in a period and prints them. Form_Load sets the period, fills
// the agent and zone lists and replaces missing PERIODICITA values before a search can run. Search
// and print both take the window's state from scelta() and stop if rifiutata() objects. The search
// then places its recordset in m_data1, which feeds the grid, while the print passes its job to
// StampaConAttesa. The field names listed here must be among the columns RicercaRivisite selects.
const QList<ui::GridColumn> kColonne = {
    {"Codice", "CODICE"},       {"Ragione Sociale", "RAGSOC"},  {"Indirizzo", "INDIR"},
    {"Località", "LOC"},        {"Prov", "PROV"},               {"CAP", "CAP"},
    {"Zona", "ZONA"},           {"Te. Uff.", "TEL_UF"},         {"Fax", "FAX"},
    {"Portatile", "PORT"},      {"Tel. Abit.", "TEL_AB"},       {"Denominazione", "DENOMINAZIONE"},
    {"E-Mail", "EMAIL"},
};

}  // namespace

Rivisite& Rivisite::instance() { return ui::SharedInstance<Rivisite>::get(); }

// Form_Load has to come before exec, which holds control until the window closes. The dialog is
// deleted as exec ends, because of WA_DeleteOnClose, so w is not to be used afterwards.
void Rivisite::Apri()
{
    Rivisite& w = instance();
    w.Form_Load();
    w.exec();
}

Rivisite::Rivisite()
{
    setObjectName(QStringLiteral("Rivisite"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Clienti da visitare / richiamare"));
    QToolBar* barra = CreaToolbarStatistiche(this, QStringLiteral("clienti.htm"),
                                             [this] { Stampa(); });
    auto* titolo = Nominato(new QLabel(QStringLiteral("Menu gestione visite clienti"), this),
                            QStringLiteral("Label2"));
    IntData = Nominato(new common::IntervData(this), QStringLiteral("IntData"));
    Check1 = Nominato(new QCheckBox(QStringLiteral("Solo i clienti dell'agente:"), this),
                      QStringLiteral("Check1"));
    auto* agenti = Nominato(new QComboBox(this), QStringLiteral("DBCombo1"));
    agenti->setEditable(true);
    // The filter joins the tick box to its combo; scelta() later asks the filter and does not read
    // the two widgets itself.
    m_agente = new FiltroLista(Check1, agenti, this);
    Check2 = Nominato(new QCheckBox(QStringLiteral("Solo i clienti della zona:"), this),
                      QStringLiteral("Check2"));
    auto* zone = Nominato(new QComboBox(this), QStringLiteral("DBCombo2"));
    zone->setEditable(true);
    m_zona = new FiltroLista(Check2, zone, this);
    auto* cerca =
        Nominato(new QPushButton(QStringLiteral("Cerca"), this), QStringLiteral("bBtCerca"));
    connect(cerca, &QPushButton::clicked, this, [this] {
        // The search runs inside a Qt slot, which exceptions must not leave; the wrapper reports
        // an error through the prompter instead.
        ui::runReportingError([this] { CercaClientiDaVisitare(); }, ui::prompter());
    });
    DBGrid1 = Nominato(new ui::BoundGrid(this), QStringLiteral("DBGrid1"));
    // The search opens a dynaset, a kind of recordset that can be edited, so the grid itself is
    // told to refuse changes, new rows and deletions.
    DBGrid1->setAllowUpdate(false);
    DBGrid1->setAllowAddNew(false);
    DBGrid1->setAllowDelete(false);
    // The grid is bound once, to the data source. Later searches only swap the recordset inside
    // m_data1 and leave the grid's columns as set here.
    DBGrid1->setDataSource(&m_data1);
    DBGrid1->setColumns(kColonne);
    auto* g = new QGridLayout;
    g->addWidget(Nominato(new QLabel(QStringLiteral("Clienti da rivisitarenel periodo:")),
                          QStringLiteral("Label1")), 0, 0);
    g->addWidget(IntData, 0, 1);
    g->addWidget(Check1, 1, 0);
    g->addWidget(agenti, 1, 1);
    g->addWidget(Check2, 2, 0);
    g->addWidget(zone, 2, 1);
    g->addWidget(cerca, 2, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addLayout(g);
    l->addWidget(DBGrid1, 1);  // the grid takes what the window has below the choices
    resize(900, 520);
}

void Rivisite::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    const QDate oggi = vb::today();
    // Both ends start on today, so a search made without touching the period covers a single day.
    IntData->setDataIniziale(oggi);
    IntData->setDataFinale(oggi);
    m_agente->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM AGENTI ORDER BY RAGSOC"),
                               QStringLiteral("CODAGE"), QStringLiteral("RAGSOC")),
                     false);
    // The description serves as both key and name, because RicercaRivisite compares the key with
    // the text in clienti.zona.
    m_zona->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM ZONE ORDER BY DESCR"),
                             QStringLiteral("DESCR"), QStringLiteral("DESCR")),
                   false);
    // The searches apply val() to PERIODICITA, which cannot take a Null, so missing values are
    // filled before the window is shown. A failure here is reported and the window still opens.
    ui::runReportingError([&] { AggiornaPeriodicita(db); }, ui::prompter());
}

SceltaRivisite Rivisite::scelta() const
{
    SceltaRivisite s;
    s.dal = IntData->DataIniziale();
    s.al = IntData->DataFinale();
    s.agente = m_agente->scelta(s.agente.nome);
    s.zona = m_zona->scelta(s.zona.nome);
    // Both flags are needed. A restricted user without ModalitaRistretta is treated like the
    // others, and the tick box decides on the agent.
    if (common::Login.UtenteLimitato && common::Login.ModalitaRistretta)
        s.agenteRistretto = common::Login.CodAgenteUtente;
    return s;
}

namespace {

// A ticked choice over an empty list is refused; a restricted user's agent choice is not read.
bool rifiutata(const SceltaRivisite& s, bool zona)
{
    // A default filter takes the slot of a choice that plays no part in this operation, so an
    // empty list behind it cannot block the user.
    const FiltroScelto nessuno;
    const auto msg = FiltroSenzaVoci({s.agenteRistretto ? &nessuno : &s.agente,
                                      zona ? &s.zona : &nessuno});
    if (msg)
        ui::prompter().msgBox(*msg, ui::vbInformation);
    return msg.has_value();
}

}  // namespace

void Rivisite::CercaClientiDaVisitare()
{
    const SceltaRivisite s = scelta();
    // A refused search returns before m_data1 is touched, so the grid keeps the rows of the
    // previous one.
    if (rifiutata(s, true))
        return;
    const auto [sql, parametri] = RicercaRivisite(s);
    m_data1.setRecordset(common::DbPrincipale.openPagedDynaset(sql, parametri));
}

void Rivisite::Stampa()
{
    const SceltaRivisite s = scelta();
    // The zone is not tested because StampaRivisite puts no zone condition in the report's
    // selection.
    if (rifiutata(s, false))
        return;
    // s is captured by reference and is local, so the lambda must not outlive this call.
    StampaConAttesa(this, [&] { return StampaRivisite(s); });
}

}  // namespace ordivo::statistics
