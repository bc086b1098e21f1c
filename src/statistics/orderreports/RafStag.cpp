// The season comparison window.
#include "statistics/orderreports/RafStag.h"

#include "statistics/orderreports/RafStagLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// A frame of two options, "all" first, over a combo enabled by the second.
QGroupBox* coppia(QWidget* parent, const QString& titolo, QRadioButton* tutti,
                  QRadioButton* scegli, QComboBox* combo)
{
    auto* box = new QGroupBox(titolo, parent);
    auto* gruppo = new QButtonGroup(box);
    // The group makes the two options exclusive: checking one clears the other, so code that sets
    // a choice has to check just one of them.
    gruppo->addButton(tutti);
    gruppo->addButton(scegli);
    tutti->setChecked(true);
    combo->setEditable(true);
    auto* l = new QGridLayout(box);
    // The options and the combo arrive without a parent. Adding them to the layout installed on
    // the box makes the box their owner, and they are destroyed with it.
    l->addWidget(tutti, 0, 0);
    l->addWidget(scegli, 0, 1);
    l->addWidget(combo, 1, 0, 1, 2);
    return box;
}

// The button is created without a parent, so it must end up in a layout that belongs to a widget;
// until then nothing owns it.
QRadioButton* opzione(const QString& testo, const QString& nome)
{
    return Nominato(new QRadioButton(testo), nome);
}

}  // namespace

RafStag& RafStag::instance() { return ui::SharedInstance<RafStag>::get(); }

// The lists are filled before exec, which does not return until the window is closed. With
// WA_DeleteOnClose set, exec deletes the dialog as it ends, so w must not be used after it.
void RafStag::Apri()
{
    RafStag& w = instance();
    w.Form_Load();
    w.exec();
}

RafStag::RafStag()
{
    setObjectName(QStringLiteral("RafStag"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    QToolBar* barra = CreaToolbarStatistiche(this, QStringLiteral("raffronti.htm"),
                                             [this] { StampaRaffronto(); });
    auto* titolo = Nominato(new QLabel(QStringLiteral("Menu raffronti - Raffronto per stagione"),
                                       this),
                            QStringLiteral("Label1"));
    auto* periodo = new QGroupBox(QStringLiteral("Periodo da analizzare"), this);
    IntData = Nominato(new common::IntervData(periodo), QStringLiteral("IntData"));
    (new QVBoxLayout(periodo))->addWidget(IntData);
    DbCmbVal = Nominato(new QComboBox(this), QStringLiteral("DbCmbVal"));
    DbCmbVal->setEditable(true);
    // The three season boxes keep their position everywhere: index 0 is DBStag1 here, season 1 in
    // the choices, and Stag1, Imp1 and Pez1 in the print.
    for (int i = 0; i < 3; ++i) {
        QComboBox* c = Nominato(new QComboBox(this), QStringLiteral("DBStag%1").arg(i + 1));
        c->setEditable(true);
        DBStag[std::size_t(i)] = c;
    }
    auto* opOrd = opzione(QStringLiteral("Ordini"), QStringLiteral("OpOrd"));
    OpFat = opzione(QStringLiteral("Fatture"), QStringLiteral("OpFat"));
    // Orders and invoices have a group of their own, so checking one of them leaves the firm,
    // agent and line options alone. Only OpFat is kept as a member: unchecked, it means orders.
    auto* tipo = new QButtonGroup(this);
    tipo->addButton(opOrd);
    tipo->addButton(OpFat);
    OpFat->setChecked(true);
    ComboDitta = Nominato(new QComboBox, QStringLiteral("ComboDitta"));
    ComboAgente = Nominato(new QComboBox, QStringLiteral("ComboAgente"));
    dbCmbLinea = Nominato(new QComboBox, QStringLiteral("dbCmbLinea"));
    auto* opditta = opzione(QStringLiteral("Seleziona Ditta"), QStringLiteral("Opditta"));
    auto* ditte = coppia(this, QStringLiteral("Ditta"),
                         opzione(QStringLiteral("Tutte"), QStringLiteral("Optutditte")), opditta,
                         ComboDitta);
    Obtutag = opzione(QStringLiteral("Tutti"), QStringLiteral("Obtutag"));
    Opagente = opzione(QStringLiteral("Seleziona sub-agente"), QStringLiteral("Opagente"));
    auto* agenti = coppia(this, QStringLiteral("Sub Agente"), Obtutag, Opagente, ComboAgente);
    auto* lineaScelta = opzione(QStringLiteral("Seleziona linea"), QStringLiteral("OpLinee1"));
    auto* linee = coppia(this, QStringLiteral("Linea"),
                         opzione(QStringLiteral("Tutte"), QStringLiteral("OpLinee0")),
                         lineaScelta, dbCmbLinea);
    // Each filter is tied to the "select" option and its combo. The "all" option needs no filter
    // object, because an unchecked "select" option already means no restriction.
    m_ditta = new FiltroLista(opditta, ComboDitta, this);
    m_agente = new FiltroLista(Opagente, ComboAgente, this);
    m_linea = new FiltroLista(lineaScelta, dbCmbLinea, this);
    DettCli = Nominato(new QCheckBox(QStringLiteral("Dettaglio per cliente"), this),
                       QStringLiteral("DettCli"));

    auto* g = new QGridLayout;
    g->addWidget(Nominato(new QLabel(QStringLiteral("Valuta:")), QStringLiteral("LVal")), 0, 0);
    g->addWidget(DbCmbVal, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Stagioni da porre in raffronto:")), 1, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QStringLiteral("%1)").arg(i + 1)), 2 + i, 0);
        g->addWidget(DBStag[std::size_t(i)], 2 + i, 1);
    }
    g->addWidget(opOrd, 5, 0);
    g->addWidget(OpFat, 5, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addWidget(periodo);
    // The labels and the order and invoice options were put in g without a parent; they become
    // children of the dialog when g joins the layout installed on it.
    l->addLayout(g);
    l->addWidget(ditte);
    l->addWidget(agenti);
    l->addWidget(linee);
    l->addWidget(DettCli);
    l->addStretch();
    resize(480, 620);
}

void RafStag::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    const QDate oggi = vb::today();
    // The period starts on 1 January of the current year and ends today: opened on 14 March, it
    // shows 1 January to 14 March.
    IntData->setDataIniziale(QDate(oggi.year(), 1, 1));
    IntData->setDataFinale(oggi);
    CaricaValute(DbCmbVal, db, QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                 common::RicavaValutaRiferimento(db));
    // The table's own order; no season is chosen until the user picks one.
    const QList<VoceLista> stagioni =
        LeggiVoci(db, QStringLiteral("STAGIONI"), QStringLiteral("DESCR"), QStringLiteral("DESCR"));
    for (QComboBox* c : DBStag) {
        c->clear();
        for (const VoceLista& v : stagioni)
            c->addItem(v.nome);
        // Adding the first item to an empty combo makes it the current one. Without this reset all
        // three boxes would open on the same first season, and StampaRaffronto would read it as
        // the user's choice.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    m_ditta->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                              QStringLiteral("COD"), QStringLiteral("RAGSOC")));
    m_linea->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM LINEE ORDER BY DESCR"),
                              QStringLiteral("LINEA"), QStringLiteral("DESCR")));
    const bool limitato = common::Login.UtenteLimitato;
    // For a restricted user the list is read with his own agent code as the condition, so it
    // offers no other agent.
    m_agente->carica(limitato ? LeggiVoci(db, QStringLiteral("SELECT * FROM AGENTI WHERE CODAGE=?"),
                                          QStringLiteral("CODAGE"), QStringLiteral("RAGSOC"),
                                          {common::Login.CodAgenteUtente})
                              : LeggiVoci(db, QStringLiteral("AGENTI"), QStringLiteral("CODAGE"),
                                          QStringLiteral("RAGSOC")));
    // With "all" disabled and the "select" option checked, a restricted user's comparison stays on
    // the agent list loaded above. Other users start from all agents.
    Obtutag->setEnabled(!limitato);
    (limitato ? Opagente : Obtutag)->setChecked(true);
}

// Gathers the window's state into plain data, has it checked, and only then reads totals and
// prints. Neither the conversion factor nor a total is read from the database for a choice that is
// refused.
void RafStag::StampaRaffronto()
{
    SceltaRafStag s;
    s.fatture = OpFat->isChecked();
    s.dal = IntData->DataIniziale();
    s.al = IntData->DataFinale();
    for (std::size_t i = 0; i < 3; ++i)
        s.stagioni[i] = DBStag[i]->currentText();
    // The filter's default name is passed in because the assignment replaces the whole filter,
    // name included.
    s.ditta = m_ditta->scelta(s.ditta.nome);
    s.agente = m_agente->scelta(s.agente.nome);
    s.linea = m_linea->scelta(s.linea.nome);
    // The visible texts are taken apart from the chosen entries: the texts become captions on the
    // report, while the entries' keys do the filtering.
    s.testoDitta = ComboDitta->currentText();
    s.testoAgente = ComboAgente->currentText();
    s.testoLinea = dbCmbLinea->currentText();
    s.valuta = DbCmbVal->currentText();
    s.dettaglio = DettCli->isChecked();
    if (const auto no = ControllaRafStag(IntData->Stato(), s)) {
        ui::prompter().msgBox(no->first, no->second);
        return;
    }
    // This comes after the check of period and seasons, and each refusal returns, so one attempt
    // shows at most one message.
    if (const auto msg = FiltroSenzaVoci({&s.ditta, &s.agente, &s.linea})) {
        ui::prompter().msgBox(*msg, ui::vbInformation);
        return;
    }
    // The lambda works on the local s by reference and changes it, so it is valid only while this
    // call is running.
    StampaConAttesa(this, [&] {
        db::Database& db = common::DbPrincipale;
        // The factor has to be set before StampaRafStag, which divides the summary's amounts by
        // it.
        s.fattore = common::RicavaFattoreConversione(db, s.valuta);
        // The client detail takes no totals, so an empty array is passed and the six sum queries
        // are not run.
        return StampaRafStag(s, s.dettaglio ? std::array<TotaliStagione, 3>{}
                                            : LeggiTotaliRafStag(db, s));
    });
}

}  // namespace ordivo::statistics
