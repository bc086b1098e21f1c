// The ordered-against-confirmed window.
#include "statistics/orderreports/ROrdConf.h"

#include "statistics/orderreports/ROrdConfLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Both switches: the user's agent narrows the clients and every print.
std::optional<QString> agenteRistretto()
{
    // If either flag is off the result is empty, which callers take as no restriction. Form_Load
    // and the print both ask here, so the client list and the printed rows follow the same rule.
    if (common::Login.UtenteLimitato && common::Login.ModalitaRistretta)
        return common::Login.CodAgenteUtente;
    return std::nullopt;
}

}  // namespace

ROrdConf& ROrdConf::instance() { return ui::SharedInstance<ROrdConf>::get(); }

void ROrdConf::Apri()
{
    // Read before instance(), which would make the window exist and hide the difference between a
    // first opening and a repeated one.
    const bool nuova = !ui::SharedInstance<ROrdConf>::loaded();
    ROrdConf& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
    // Lists are filled once per window, so calling Apri again only brings it forward with its
    // choices intact. Loading after show() lets the restricted-user notice appear over a window
    // already on screen.
    if (nuova)
        w.Form_Load();
}

ROrdConf::ROrdConf()
{
    setObjectName(QStringLiteral("ROrdConf"));
    // A closed window is deleted along with its controls and choices; nothing may hold on to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    QToolBar* barra = CreaToolbarStatistiche(this, QStringLiteral("raffronti.htm"),
                                             [this] { StampaOrdinatoConfermato(); });
    auto* titolo = Nominato(
        new QLabel(QStringLiteral("Menu raffronti - Raffronto Ordinato / Confermato"), this),
        QStringLiteral("Label5"));
    auto* ditte = Nominato(new QComboBox(this), QStringLiteral("DBCombo1"));
    ditte->setEditable(true);
    // The firm has no check box and so is always part of the print, while the client filter
    // further down depends on ChkSingolo.
    m_ditta = new FiltroLista(nullptr, ditte, this);
    ChkSingolo = Nominato(new QCheckBox(QStringLiteral("Seleziona singolo cliente"), this),
                          QStringLiteral("ChkSingolo"));
    Chkcli = Nominato(new QCheckBox(QStringLiteral("Con dettaglio per singolo cliente"), this),
                      QStringLiteral("Chkcli"));
    auto* clienti = Nominato(new QComboBox(this), QStringLiteral("DBComboCli"));
    clienti->setEditable(true);
    m_cliente = new FiltroLista(ChkSingolo, clienti, this);
    // A breakdown by client is not offered once a single client is selected. Only the enabled
    // state changes: the tick stays as it was and is back in reach when ChkSingolo is cleared.
    connect(ChkSingolo, &QCheckBox::toggled, Chkcli, [this](bool on) { Chkcli->setEnabled(!on); });
    SSCheck1 = Nominato(new QCheckBox(QStringLiteral("Filtra per stagione"), this),
                        QStringLiteral("SSCheck1"));
    DbCmbStag = Nominato(new QComboBox(this), QStringLiteral("DbCmbStag"));
    DbCmbStag->setEditable(true);
    // SSCheck1 starts unticked and toggled reports changes only, so the initial disabled state has
    // to be set here.
    DbCmbStag->setEnabled(false);
    connect(SSCheck1, &QCheckBox::toggled, DbCmbStag, &QWidget::setEnabled);
    // Left non-editable, unlike the other combos, because the print uses its index and not its
    // text.
    cmbFiltro = Nominato(new QComboBox(this), QStringLiteral("cmbFiltro"));
    DbCmbVal = Nominato(new QComboBox(this), QStringLiteral("DbCmbVal"));
    DbCmbVal->setEditable(true);
    IntData = Nominato(new common::IntervData(this), QStringLiteral("IntData"));
    auto* g = new QGridLayout;
    g->addWidget(Nominato(new QLabel(QStringLiteral("Ditta:")), QStringLiteral("Label2")), 0, 0);
    g->addWidget(ditte, 0, 1);
    g->addWidget(Nominato(new QLabel(QStringLiteral("Ordini compresi nel periodo")),
                          QStringLiteral("Label1")), 1, 0, 1, 2);
    g->addWidget(IntData, 2, 0, 1, 2);
    g->addWidget(ChkSingolo, 3, 0);
    g->addWidget(Chkcli, 3, 1);
    g->addWidget(Nominato(new QLabel(QStringLiteral("Cliente:")), QStringLiteral("Label3")), 4, 0);
    g->addWidget(clienti, 4, 1);
    g->addWidget(SSCheck1, 5, 0, 1, 2);
    g->addWidget(Nominato(new QLabel(QStringLiteral("Stagione:")), QStringLiteral("Label4")), 6, 0);
    g->addWidget(DbCmbStag, 6, 1);
    g->addWidget(cmbFiltro, 7, 0, 1, 2);
    g->addWidget(Nominato(new QLabel(QStringLiteral("Valuta:")), QStringLiteral("LVal")), 8, 0);
    g->addWidget(DbCmbVal, 8, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addLayout(g);
    l->addStretch();
    resize(520, 420);
}

void ROrdConf::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    CaricaValute(DbCmbVal, db, QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                 common::RicavaValutaRiferimento(db));
    m_ditta->carica(LeggiVoci(db, QStringLiteral("FORNIT"), QStringLiteral("COD"),
                              QStringLiteral("RAGSOC")));
    // A restricted user is offered only the clients that ClientiROrdConf returns for that agent;
    // an empty optional asks for the unrestricted list.
    m_cliente->carica(ClientiROrdConf(db, agenteRistretto()));
    DbCmbStag->clear();
    // Key and name are both DESCR, as the season is passed to the print by its text.
    for (const VoceLista& v :
         LeggiVoci(db, QStringLiteral("SELECT DESCR FROM STAGIONI ORDER BY DESCR"),
                   QStringLiteral("DESCR"), QStringLiteral("DESCR")))
        DbCmbStag->addItem(v.nome);
    // Stands on the first season, or on -1 when the table is empty, which leaves nothing selected.
    DbCmbStag->setCurrentIndex(DbCmbStag->count() ? 0 : -1);
    const QDate oggi = vb::today();
    // Proposes the current year up to today, for example 1 January to 15 May when opened on 15
    // May.
    IntData->setDataIniziale(QDate(oggi.year(), 1, 1));
    IntData->setDataFinale(oggi);
    cmbFiltro->clear();
    // The order of these entries is a contract with the print: their positions 0, 1 and 2 are
    // handed over as s.filtro, so inserting or moving one changes what the others select.
    cmbFiltro->addItems({QStringLiteral("Considera tutti"),
                         QStringLiteral("Solo completamente confermati"),
                         QStringLiteral("Solo non confermati")});
    cmbFiltro->setCurrentIndex(0);
    // Tells the user why the client list is short; the same condition narrows the print below.
    if (agenteRistretto())
        ui::prompter().msgBox(QString::fromUtf8(kAvvisoUtenteLimitato), ui::vbInformation);
}

void ROrdConf::StampaOrdinatoConfermato()
{
    // Any state other than 2 ends the print here, before the dates are read from the control.
    if (IntData->Stato() != 2) {
        ui::prompter().msgBox(QStringLiteral("Data non corretta !"), ui::vbOKOnly);
        return;
    }
    SceltaROrdConf s;
    // The default labels in SceltaROrdConf go in as the filters' names, and each result replaces
    // the whole field, label included.
    s.ditta = m_ditta->scelta(s.ditta.nome);
    s.cliente = m_cliente->scelta(s.cliente.nome);
    // Both filters are checked in one call, and a message means that nothing is printed and the
    // window stays open for correction.
    if (const auto msg = FiltroSenzaVoci({&s.ditta, &s.cliente})) {
        ui::prompter().msgBox(*msg, ui::vbInformation);
        return;
    }
    s.dal = IntData->DataIniziale();
    s.al = IntData->DataFinale();
    s.dettaglio = Chkcli->isChecked();
    // Left empty when the box is unticked, so a season still showing in the disabled combo is not
    // passed on.
    if (SSCheck1->isChecked())
        s.stagione = DbCmbStag->currentText();
    s.filtro = cmbFiltro->currentIndex();
    // Worked out again at print time, so the restriction reflects the login as it is now and does
    // not depend on what the client list was loaded with.
    s.agente = agenteRistretto();
    s.valuta = DbCmbVal->currentText();
    // s is captured by reference and completed inside, so the callback must run while this method
    // is still active. The factor belongs to the currency just read from DbCmbVal and has to be
    // set before StampaROrdConf receives the structure.
    StampaConAttesa(this, [&] {
        s.fattore = float(common::RicavaFattoreConversione(common::DbPrincipale, s.valuta));
        return StampaROrdConf(s);
    });
}

}  // namespace ordivo::statistics
