// The client document summary window.
#include "statistics/sales/Staordcli.h"

#include "statistics/sales/StaordcliLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// A frame of two options and a list: the first option ("Tutte"/"Tutti") chosen.
QGroupBox* cornice(QWidget* parent, const QString& titolo, QRadioButton* tutte,
                   QRadioButton* seleziona, QComboBox* lista)
{
    auto* f = new QGroupBox(titolo, parent);
    // Inside one frame the two options exclude each other and stay independent of the options in
    // the other frames, because Qt groups radio buttons by parent.
    for (QWidget* w : std::initializer_list<QWidget*>{tutte, seleziona, lista})
        w->setParent(f);
    // Checked before the callers build their FiltroLista or connect signals, so those start from
    // the unfiltered state.
    tutte->setChecked(true);
    auto* l = new QVBoxLayout(f);
    l->addWidget(tutte);
    l->addWidget(seleziona);
    l->addWidget(lista);
    return f;
}

// Form_Load appends the suffix for the document kind, which brings its own leading blank: with "
// Ordini" the box reads "Dettaglio prodotti Ordini".
const char kTipoCaption[] = "Dettaglio prodotti";

}  // namespace

Staordcli& Staordcli::instance() { return ui::SharedInstance<Staordcli>::get(); }

QString Staordcli::Apri(const QString& pTipoDoc, const QString& pValutaPredef,
                        const QString& pcodcli)
{
    AvvisoUtenteLimitato();
    Staordcli& w = instance();
    // Upper case matters because the kind is compared with "O" and "P" exactly: "o" would
    // otherwise be taken as invoices. The three fields must be set before Form_Load, which reads
    // them all.
    w.m_tipo = pTipoDoc.toUpper();
    w.m_codcli = pcodcli;
    w.m_valutaPredef = pValutaPredef;
    w.Form_Load();
    w.exec();
    // By now exec has deleted the window through WA_DeleteOnClose, so nothing can be read back
    // from w.
    return {};
}

Staordcli::Staordcli()
{
    setObjectName(QStringLiteral("Staordcli"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The kind is read when the help is asked for, as m_tipo is still empty during construction.
    // Passing false for the client is enough, since the help page depends on the kind alone.
    QToolBar* barra = CreaToolbarStatistiche(
        this, [this] { return TestiPerTipo(m_tipo, false).guida; },
        [this] { StampaStatistica(); });
    m_heading = Nominato(new QLabel(this), QStringLiteral("Label2"));
    m_periodo = Nominato(new common::IntervData(this), QStringLiteral("IntData"));

    m_opDitta = Nominato(new QRadioButton(QStringLiteral("Seleziona Ditta")),
                         QStringLiteral("Opditta"));
    auto* comboDitta = Nominato(new QComboBox, QStringLiteral("ComboDitta"));
    QGroupBox* frDitta = cornice(this, QStringLiteral("Ditta"),
                                 Nominato(new QRadioButton(QStringLiteral("Tutte")),
                                          QStringLiteral("Optutditte")),
                                 m_opDitta, comboDitta);
    frDitta->setObjectName(QStringLiteral("Frame2"));
    m_ditta = new FiltroLista(m_opDitta, comboDitta, this);

    m_opStagione = Nominato(new QRadioButton(QStringLiteral("Seleziona stagione")),
                            QStringLiteral("OpStagione"));
    m_stagione = Nominato(new QComboBox, QStringLiteral("Combostagione"));
    QGroupBox* frStag = cornice(this, QStringLiteral("Stagione"),
                                Nominato(new QRadioButton(QStringLiteral("Tutte")),
                                         QStringLiteral("TutStag")),
                                m_opStagione, m_stagione);
    frStag->setObjectName(QStringLiteral("Frame1"));
    // "Tutte" is the checked option at the start, so the list begins disabled; the connection
    // below keeps it in step with the option afterwards.
    m_stagione->setEnabled(false);
    connect(m_opStagione, &QRadioButton::toggled, m_stagione, &QWidget::setEnabled);

    m_optAg[0] = Nominato(new QRadioButton(QStringLiteral("Tutti")), QStringLiteral("OptAg(0)"));
    m_optAg[1] = Nominato(new QRadioButton(QStringLiteral("Seleziona agente")),
                          QStringLiteral("OptAg(1)"));
    auto* comboAg = Nominato(new QComboBox, QStringLiteral("DbCmbAg"));
    m_frAgente = cornice(this, QStringLiteral("Agente"), m_optAg[0], m_optAg[1], comboAg);
    m_frAgente->setObjectName(QStringLiteral("Frame5"));
    m_agente = new FiltroLista(m_optAg[1], comboAg, this);

    // These two have the window itself as parent, while the other options sit in group boxes, so
    // choosing a grouping leaves the filters and the currency choice alone.
    m_optRaggr[0] = Nominato(new QRadioButton(QStringLiteral("Raggruppa per Ditta"), this),
                             QStringLiteral("OptRaggr(0)"));
    m_optRaggr[1] = Nominato(new QRadioButton(QStringLiteral("Raggruppamento Mensile"), this),
                             QStringLiteral("OptRaggr(1)"));
    m_dettaglio = Nominato(new QCheckBox(this), QStringLiteral("Tipo"));
    // Grouping counts just for the summary without products. With the box ticked the two options
    // are hidden, and StampaStaordcli ignores the month choice even if it is still set.
    connect(m_dettaglio, &QCheckBox::toggled, this, [this](bool on) {
        m_optRaggr[0]->setVisible(!on);
        m_optRaggr[1]->setVisible(!on);
    });
    // A group box of its own keeps the currency options exclusive between themselves. Their texts
    // are left empty here, because they name the document kind and are set in Form_Load.
    auto* frValuta = new QGroupBox(this);
    m_optVal[0] = Nominato(new QRadioButton(frValuta), QStringLiteral("OptVal(0)"));
    m_optVal[1] = Nominato(new QRadioButton(frValuta), QStringLiteral("OptVal(1)"));
    m_valuta = Nominato(new QComboBox(frValuta), QStringLiteral("DbCmbVal"));
    m_lValuta = Nominato(new QLabel(frValuta), QStringLiteral("LValuta"));
    auto* gv = new QGridLayout(frValuta);
    gv->addWidget(m_optVal[0], 0, 0);
    gv->addWidget(Nominato(new QLabel(QStringLiteral("Valuta:"), frValuta), QStringLiteral("LVal")),
                  0, 1);
    gv->addWidget(m_valuta, 0, 2);
    gv->addWidget(m_optVal[1], 1, 0);
    gv->addWidget(m_lValuta, 1, 2);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(Nominato(new QLabel(QStringLiteral("Periodo di analisi"), this),
                                QStringLiteral("Label1")));
    periodo->addWidget(m_periodo, 1);
    auto* filtri = new QHBoxLayout;
    filtri->addWidget(frDitta);
    filtri->addWidget(frStag);
    filtri->addWidget(m_frAgente);
    auto* raggr = new QHBoxLayout;
    raggr->addWidget(m_optRaggr[0]);
    raggr->addWidget(m_optRaggr[1]);
    raggr->addWidget(m_dettaglio);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(m_heading);
    l->addLayout(periodo);
    l->addLayout(filtri);
    l->addLayout(raggr);
    l->addWidget(frValuta);
    l->addStretch();
    resize(720, 420);
}

void Staordcli::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    // An empty client code means all clients. It decides the caption, whether the client's
    // currency can be chosen and which currency option starts checked.
    const bool conCliente = !m_codcli.isEmpty();
    // The currency, firm, season and agent lists are loaded in separate calls, so that an error
    // reported for one does not skip the loading of the next.
    ui::runReportingError(
        [&] {
            CaricaValute(m_valuta, db,
                         QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F' ORDER BY VALUTA"),
                         QString());
            // No preferred currency is passed above, so the first one is chosen here; with an
            // empty table the index is -1 and no currency is selected.
            m_valuta->setCurrentIndex(m_valuta->count() > 0 ? 0 : -1);
        },
        ui::prompter());
    m_lValuta->setText(m_valutaPredef);
    m_lValuta->setVisible(conCliente);
    m_optVal[1]->setVisible(conCliente);
    const TestiStaordcli t = TestiPerTipo(m_tipo, conCliente);
    setWindowTitle(t.caption);
    m_heading->setText(t.heading);
    m_dettaglio->setText(QString::fromLatin1(kTipoCaption) + t.suffissoTipo);
    // If the box was ticked, this fires toggled and brings the grouping options back into view.
    m_dettaglio->setChecked(false);
    m_optVal[0]->setText(t.convertiTutti);
    m_optVal[1]->setText(t.soloValuta);
    const QDate oggi = vb::today();
    m_periodo->setDataIniziale(QDate(oggi.year(), 1, 1));
    m_periodo->setDataFinale(oggi);
    m_optRaggr[0]->setChecked(true);
    ui::runReportingError(
        [&] {
            m_ditta->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                                      QStringLiteral("COD"), QStringLiteral("RAGSOC")));
        },
        ui::prompter());
    ui::runReportingError(
        [&] {
            // Clearing first keeps a repeated load from doubling the entries. The query has no
            // ORDER BY, so the order is whatever the database returns.
            m_stagione->clear();
            for (const VoceLista& v : LeggiVoci(db, QStringLiteral("SELECT DESCR FROM STAGIONI"),
                                                QStringLiteral("DESCR"), QStringLiteral("DESCR")))
                m_stagione->addItem(v.nome);
        },
        ui::prompter());
    ui::runReportingError(
        [&] {
            m_agente->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM AGENTI ORDER BY RAGSOC"),
                                       QStringLiteral("CODAGE"), QStringLiteral("RAGSOC")));
        },
        ui::prompter());
    // Undoes the lock set below for a restricted user before the login is tested again.
    m_frAgente->setEnabled(true);
    // Has to follow the loading of the agents, because the user's code is looked up among the
    // loaded entries and a single entry replaces them when it is not found.
    if (common::Login.UtenteLimitato) {
        // The user's own agent, fixed; an agent missing from the list still limits the print.
        if (!m_agente->posiziona(common::Login.CodAgenteUtente))
            m_agente->carica({{common::Login.CodAgenteUtente, common::Login.CodAgenteUtente}});
        // With this option checked, the print takes the agent from the list instead of all agents.
        m_optAg[1]->setChecked(true);
        // Disabling the group box disables its children too, so the user can go neither back to
        // "Tutti" nor to another agent.
        m_frAgente->setEnabled(false);
    }
    // With no seasons the option itself is disabled, so a print cannot ask for a season that has
    // no text.
    const bool stagioni = m_stagione->count() > 0;
    m_stagione->setCurrentIndex(stagioni ? 0 : -1);
    m_opStagione->setEnabled(stagioni);
    // With a client, option 1 starts checked and the print keeps to documents in the client's
    // currency. Without one that option is hidden, so option 0 must be the checked one.
    m_optVal[conCliente ? 1 : 0]->setChecked(true);
}

void Staordcli::StampaStatistica()
{
    // 2 is the one state accepted; in any other the dates are not read and nothing is printed.
    if (m_periodo->Stato() != 2) {
        ui::prompter().msgBox(QStringLiteral("Data non corretta !"), ui::vbOKOnly);
        return;
    }
    SceltaStaordcli s;
    s.tipo = m_tipo;
    s.cliente = m_codcli;
    s.dal = m_periodo->DataIniziale();
    s.al = m_periodo->DataFinale();
    s.ditta = m_ditta->scelta(QStringLiteral("Ditta"));
    s.agente = m_agente->scelta(QStringLiteral("Agente"));
    // Stops before the print when a filter cannot be used, as StampaStaordcli reads the key of the
    // entry behind a used filter.
    if (const auto msg = FiltroSenzaVoci({&s.ditta, &s.agente})) {
        ui::prompter().msgBox(*msg, ui::vbInformation);
        return;
    }
    if (m_opStagione->isChecked())
        s.stagione = m_stagione->currentText();
    s.mensile = m_optRaggr[1]->isChecked();
    s.dettaglio = m_dettaglio->isChecked();
    s.soloValuta = m_optVal[1]->isChecked();
    s.valuta = m_valuta->currentText();
    // The label holds the currency code given to Apri. It is read even when hidden, but has an
    // effect just with soloValuta.
    s.valutaCliente = m_lValuta->text();
    // The rate is needed just when amounts are converted. With soloValuta the field keeps its
    // default of 1, which StampaStaordcli then replaces with 0.
    StampaConAttesa(this, [&] {
        if (!s.soloValuta)
            s.fattore = float(common::RicavaFattoreConversione(common::DbPrincipale, s.valuta));
        return StampaStaordcli(s);
    });
}

}  // namespace ordivo::statistics
