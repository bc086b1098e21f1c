// The document lists window.
#include "statistics/orderreports/FStampaDocumenti.h"

#include "statistics/frame/StatisticsFrame.h"
#include "statistics/orderreports/FStampaDocumentiStampa.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/clsCampiRagg.h"
#include "common/ctlSelDate.h"
#include "common/ctlSelExtra.h"

#include "platform/db/TableDef.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Sets the index with the combo's signals blocked, so code that changes a choice does not set off
// handlers as a user's choice would. Callers that need the follow-up work run the matching _Click
// method themselves.
void scegli(QComboBox* c, int i)
{
    const QSignalBlocker b(c);
    c->setCurrentIndex(i);
}

QComboBox* elenco(QWidget* parent, const QString& nome, const QStringList& voci = {})
{
    auto* c = Nominato(new QComboBox(parent), nome);
    c->addItems(voci);
    return c;
}

}  // namespace

FStampaDocumenti& FStampaDocumenti::instance()
{
    return ui::SharedInstance<FStampaDocumenti>::get();
}

// Tipo must be set before Form_Load runs, because the title, the periods, the groupings and the
// visible controls all depend on it.
void FStampaDocumenti::Apri(const QString& pTipo)
{
    FStampaDocumenti& w = instance();
    w.Tipo = pTipo;
    ApriStatistica(w, [&w] { w.Form_Load(); });
}

// Builds the controls, their connections and the layout, and nothing that depends on the document
// type: Tipo is assigned by Apri after this has run. The lists that need the type or the database
// are filled by Form_Load.
FStampaDocumenti::FStampaDocumenti()
{
    setObjectName(QStringLiteral("FStampaDocumenti"));
    // The window is destroyed when closed, so the next opening starts from new controls and no
    // choice is carried over.
    setAttribute(Qt::WA_DeleteOnClose);
    // The guide is asked for through a lambda because Tipo is not known yet; it is read when the
    // toolbar calls it.
    QToolBar* barra = CreaToolbarAnteprima(
        this, [this] { return AspettoStampaDocumenti(Tipo).guida; }, [this] { Stampa(); });
    Label1 = Nominato(new QLabel(this), QStringLiteral("Label1"));
    auto* picture = Nominato(new QLabel(this), QStringLiteral("Picture1"));
    for (int i = 0; i < int(LDescr.size()); ++i)
        LDescr[i] = Nominato(new QLabel(this), NomeIndice("LDescr", i));

    auto* frame1 = Nominato(new QGroupBox(QStringLiteral("Raggruppa per ..."), this),
                            QStringLiteral("Frame1"));
    CreaRigheLivelli(Livelli, frame1, {QStringLiteral("e per"), QStringLiteral("e per ..")});
    // Each level pairs a grouping combo with a filter check box and a value combo, which its
    // FiltroLista handles. The lambdas capture n by value, since the loop variable is gone by the
    // time they run.
    for (int n = 0; n < 3; ++n) {
        DataFat[n] = new FiltroLista(Livelli.ChkSel[n], Livelli.DbCmbFiltro[n], this);
        connect(Livelli.CmbGrp[n], &QComboBox::activated, this, [this, n] { CmbGrp_Click(n); });
        connect(Livelli.ChkSel[n], &QCheckBox::clicked, this, [this] { AggiornaLivelli(); });
        // There are three levels but two ChkGrp boxes: the first level has none, so ChkGrp[0] goes
        // with the second level and ChkGrp[1] with the third.
        if (n < 2)
            connect(Livelli.ChkGrp[n], &QCheckBox::clicked, this, [this] { AggiornaLivelli(); });
    }
    ChkIntPage = Nominato(new QCheckBox(QStringLiteral("Inserisci interruzioni di pagina."), this),
                          QStringLiteral("ChkIntPage"));

    auto* frmParam = Nominato(new QGroupBox(this), QStringLiteral("FrmParam"));
    auto* p = new QGridLayout(frmParam);
    const char* tipi[3] = {"Stampa Dettagliata", "Stampa Riepilogativa per ...",
                           "Stampa vozivurica con destinazioni"};
    for (int i = 0; i < 3; ++i) {
        // The radio buttons share frmParam as parent, which is what makes Qt keep them mutually
        // exclusive. The index i doubles as the layout number given to OptTipo_Click and as the
        // grid column.
        OptTipo[i] = Nominato(new QRadioButton(QString::fromLatin1(tipi[i]), frmParam),
                              NomeIndice("OptTipo", i));
        connect(OptTipo[i], &QRadioButton::clicked, this, [this, i] { OptTipo_Click(i); });
        p->addWidget(OptTipo[i], 0, i);
    }
    CmbElenca = elenco(frmParam, QStringLiteral("CmbElenca"));
    CmbPeriodo = elenco(frmParam, QStringLiteral("CmbPeriodo"));
    CmbOrdivo = elenco(frmParam, QStringLiteral("CmbOrdivo"), VociMisura());
    LDescr[5]->setText(QStringLiteral("di"));
    connect(CmbPeriodo, &QComboBox::activated, this, [this] { CmbPeriodo_Click(); });
    connect(CmbOrdivo, &QComboBox::activated, this, [this] { CmbOrdivo_Click(); });
    // The label was created on the window; adding it to this grid moves it under frmParam, as Qt
    // gives a widget the parent of the layout it joins.
    p->addWidget(LDescr[0], 1, 0);
    p->addWidget(CmbElenca, 1, 1);
    auto* riep = new QHBoxLayout;
    riep->addWidget(CmbPeriodo);
    riep->addWidget(LDescr[5]);
    riep->addWidget(CmbOrdivo);
    p->addLayout(riep, 2, 0, 1, 3);

    SelDate = Nominato(new common::ctlSelDate(this), QStringLiteral("SelDate"));
    SelExtra = Nominato(new common::ctlSelExtra(this), QStringLiteral("SelExtra"));

    LDescr[3]->setText(QStringLiteral("Stampa Provvigioni  ..."));
    ComboP = elenco(this, QStringLiteral("ComboP"), VociProvvigioni());
    connect(ComboP, &QComboBox::activated, this, [this] { ComboP_Click(); });
    LDescr[2]->setText(QStringLiteral("Converti importi in  ..."));
    DbCmbVal = elenco(this, QStringLiteral("DbCmbVal"));
    DbCmbVal->setToolTip(QStringLiteral("Selezione della valuta di stampa"));
    LDescr[4]->setText(QStringLiteral("Tipo Documento  ..."));
    CmbTipoFatt = elenco(this, QStringLiteral("CmbTipoFatt"), VociTipoFattura());
    LDescr[7]->setText(QStringLiteral("Fatturazione Provvigioni Agenzia"));
    LDescr[6]->setText(QStringLiteral("Pagamento Provvigioni Sub-Agente"));
    // Index 0 is the agency's commission invoicing, labelled by LDescr[7], and index 1 the
    // sub-agent's payment, labelled by LDescr[6]; the grid below places them in that pairing.
    for (int k = 0; k < 2; ++k)
        CmbPagProv[k] = elenco(this, NomeIndice("CmbPagProv", k), VociPagamentoProvvigioni());
    ChkSaldoCompleto = Nominato(
        new QCheckBox(QStringLiteral("Considera solo fatture saldate completamente"), this),
        QStringLiteral("ChkSaldoCompleto"));
    connect(ChkSaldoCompleto, &QCheckBox::clicked, this, [this] { ChkSaldoCompleto_Click(); });
    ChkNoNull = Nominato(new QCheckBox(QStringLiteral("Ometti valori nulli"), this),
                         QStringLiteral("ChkNoNull"));
    ChkDettFatt = Nominato(new QCheckBox(QStringLiteral("Visualizza dettaglio esteso fatture"), this),
                           QStringLiteral("ChkDettFatt"));
    ChkScCassa = Nominato(
        new QCheckBox(QStringLiteral("Considera sconto cassa come altri sconti"), this),
        QStringLiteral("ChkScCassa"));

    auto* scelte = new QGridLayout;
    scelte->addWidget(LDescr[3], 0, 0);
    scelte->addWidget(ComboP, 0, 1);
    scelte->addWidget(LDescr[2], 0, 2);
    scelte->addWidget(DbCmbVal, 0, 3);
    scelte->addWidget(LDescr[4], 1, 0);
    scelte->addWidget(CmbTipoFatt, 1, 1);
    scelte->addWidget(LDescr[7], 2, 0);
    scelte->addWidget(CmbPagProv[0], 2, 1);
    scelte->addWidget(LDescr[6], 2, 2);
    scelte->addWidget(CmbPagProv[1], 2, 3);
    scelte->addWidget(ChkSaldoCompleto, 3, 0, 1, 2);
    scelte->addWidget(ChkNoNull, 3, 2, 1, 2);
    scelte->addWidget(ChkDettFatt, 4, 0, 1, 2);
    scelte->addWidget(ChkScCassa, 4, 2, 1, 2);

    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(Label1);
    l->addWidget(picture);
    l->addWidget(frame1);
    l->addWidget(ChkIntPage);
    l->addWidget(frmParam);
    l->addWidget(SelDate);
    l->addLayout(scelte);
    l->addWidget(SelExtra, 1);
    resize(820, 820);
}

// Fills the window for the current Tipo. InizializzaCampi has to come before the period and list
// combos, which are filled from the ElencoCampi it creates, and the default choices come last,
// once the combos have their entries.
void FStampaDocumenti::Form_Load()
{
    ui::WaitCursor attesa;
    db::Database& db = common::DbPrincipale;
    SelExtra->setDatabase(db);
    common::CentraForm(*this);
    InizializzaCampi();
    ui::runReportingError(
        [&] {
            CaricaValute(DbCmbVal, db, QStringLiteral("SELECT * FROM VALUTE"),
                         common::RicavaValutaRiferimento(db));
        },
        ui::prompter());
    // The starting commission choice depends on whether the user is limited; ComboP_Click applies
    // the same distinction to later choices.
    scegli(ComboP, ProvvigioniIniziali(common::Login.UtenteLimitato));

    const AspettoDocumenti a = AspettoStampaDocumenti(Tipo);
    setWindowTitle(a.titolo);
    Label1->setText(a.intestazione);
    const bool fatture = Tipo == u"F";
    // These controls matter for type "F" alone and are hidden for the others. The casts give the
    // braced list a single element type, which the loop needs in order to compile.
    for (QWidget* w : {static_cast<QWidget*>(LDescr[4]), static_cast<QWidget*>(LDescr[6]),
                       static_cast<QWidget*>(LDescr[7]), static_cast<QWidget*>(CmbTipoFatt),
                       static_cast<QWidget*>(CmbPagProv[0]), static_cast<QWidget*>(CmbPagProv[1]),
                       static_cast<QWidget*>(ChkSaldoCompleto)})
        w->setVisible(fatture);
    // Set for every type, because Scelta also reads these combos while they are hidden.
    scegli(CmbTipoFatt, 0);
    scegli(CmbPagProv[0], 0);
    scegli(CmbPagProv[1], 0);
    // The periods are passed as one flat list, three values each: name, start, end. Two periods
    // therefore make six entries, and the order within each group of three must not change.
    QVariantList periodi;
    for (const common::Periodo& pr : PeriodiDocumenti(Tipo, vb::today()))
        periodi << pr.nome << pr.inizio << pr.fine;
    SelDate->Inizializza(periodi);
    // The settlement period starts disabled for "F" and is turned on by ticking ChkSaldoCompleto.
    // This must follow Inizializza, which gives the control its periods.
    if (fatture)
        SelDate->setVoceAttiva(kPeriodoSaldo, false);
    SelDate->setSelezionata(1, true);

    {
        // Signals stay blocked while the combo is emptied and refilled, so no handler sees a
        // half-filled list. The fixed entries are added first, ahead of the fields from
        // ElencoCampi.
        const QSignalBlocker b(CmbPeriodo);
        CmbPeriodo->clear();
        CmbPeriodo->addItems(VociPeriodoRiepilogo());
        ElencoCampi->RiempiControlloSelettore(CmbPeriodo, false);
    }
    {
        const QSignalBlocker b(CmbElenca);
        ElencoCampi->RiempiControlloSelettore(CmbElenca, true);
    }
    OptTipo[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to put the controls in
    // the state of layout 0.
    OptTipo_Click(0);
    scegli(CmbElenca, 3);
    scegli(CmbPeriodo, 1);
    scegli(CmbOrdivo, 0);
    // scegli triggers no handler, so this call checks the default measure against the user's
    // rights and sets whether the currency combo is enabled.
    CmbOrdivo_Click();
}

// Builds a new set of grouping fields for the type and hands the same shared object to SelExtra,
// so the filter and the level combos work from one list of groups.
void FStampaDocumenti::InizializzaCampi()
{
    db::Database& db = common::DbPrincipale;
    // An archive whose header table cannot be read offers the fixed entries only.
    const TestataLetta testata = LeggiTestata(db, TestataDocumenti(Tipo));
    ElencoCampi = std::make_shared<common::clsCampiRagg>();
    RiempiElencoGruppi(*ElencoCampi, CampiRaggDocumenti(Tipo, testata.tabella, testata.campi,
                                                       settings::ParametriIni.SettoreTessile));
    SelExtra->AssegnaGruppi(ElencoCampi);
    // The three levels start on groups 0, 1 and 2. The blocker ends with the inner scope, and
    // CmbGrp_Click is then called by hand to load the values of the chosen group.
    for (int i = 0; i < 3; ++i) {
        {
            const QSignalBlocker b(Livelli.CmbGrp[i]);
            ElencoCampi->RiempiControlloSelettore(Livelli.CmbGrp[i], true);
            Livelli.CmbGrp[i]->setCurrentIndex(i);
        }
        CmbGrp_Click(i);
    }
    AggiornaLivelli();
}

// Reloads the filter values of level i after its group changes. The combo index is used directly
// as the group number, so the combo must keep the order of ElencoCampi; no selection, an index
// past the groups or a missing ElencoCampi ends the call with nothing changed.
void FStampaDocumenti::CmbGrp_Click(int i)
{
    const int id = Livelli.CmbGrp[i]->currentIndex();
    if (!ElencoCampi || id < 0 || id >= ElencoCampi->Numero_Gruppi())
        return;
    // Declared outside the lambda so that it stays empty if the read throws; the level is then
    // loaded with no values, not left with those of the previous group.
    QList<VoceLista> voci;
    const QString campo = CampoValoriLivello(*ElencoCampi, id);
    ui::runReportingError(
        [&] {
            voci = LeggiVoci(common::DbPrincipale, QueryValoriLivello(*ElencoCampi, id, false),
                             campo, campo);
        },
        ui::prompter());
    DataFat[i]->carica(voci);
    // The page break caption names the first level's group, so a change to the other levels leaves
    // it alone.
    if (i == 0)
        ChkIntPage->setText(DidascaliaInterruzione(Livelli.CmbGrp[0]->currentText()));
}

// Reads the level controls into plain data, normalizes that and writes the result back. It runs
// after every click on a filter or grouping box, so the controls show the normalized state and
// Scelta reads it from them.
void FStampaDocumenti::AggiornaLivelli()
{
    MostraLivelli(Livelli, NormalizzaLivelli(LeggiLivelli(Livelli)));
}

void FStampaDocumenti::OptTipo_Click(int i)
{
    // A layout number and type without a definition give no value, and the controls then stay as
    // they were.
    const std::optional<ControlliLayout> c = LayoutDocumenti(i, Tipo);
    if (!c)
        return;
    LDescr[0]->setText(c->descrizione);
    CmbPeriodo->setEnabled(c->riepilogo);
    CmbOrdivo->setEnabled(c->riepilogo);
    ComboP->setEnabled(c->provvigioni);
    CmbPagProv[0]->setEnabled(c->provvigioni);
    CmbPagProv[1]->setEnabled(c->provvigioni);
    ChkDettFatt->setVisible(c->dettaglioFatture);
    // A subtotal box is unticked before it is hidden, because Scelta reads its state whether or
    // not it can be seen.
    for (QCheckBox* t : Livelli.ChkTot) {
        if (!c->subtotali)
            Spunta(t, false);
        t->setVisible(c->subtotali);
    }
}

// PeriodoRiepilogoScelto may answer with another index than the one picked, and the combo then
// moves to it. The count check avoids selecting an entry the combo does not have.
void FStampaDocumenti::CmbPeriodo_Click()
{
    const int v = PeriodoRiepilogoScelto(CmbPeriodo->currentIndex());
    if (v != CmbPeriodo->currentIndex() && v < CmbPeriodo->count())
        scegli(CmbPeriodo, v);
}

// Puts back a permitted measure when a limited user picks one that is not allowed. The currency
// combo is set afterwards from the index read again, so it follows the corrected measure and not
// the rejected one.
void FStampaDocumenti::CmbOrdivo_Click()
{
    const int v = MisuraConsentita(CmbOrdivo->currentIndex(), common::Login.UtenteLimitato);
    if (v != CmbOrdivo->currentIndex())
        scegli(CmbOrdivo, v);
    DbCmbVal->setEnabled(ValutaAbilitata(CmbOrdivo->currentIndex()));
}

void FStampaDocumenti::ComboP_Click()
{
    const int v = ProvvigioniConsentite(ComboP->currentIndex(), common::Login.UtenteLimitato);
    if (v != ComboP->currentIndex())
        scegli(ComboP, v);
}

void FStampaDocumenti::ChkSaldoCompleto_Click()
{
    // Periods are numbered from 1, so the count must reach kPeriodoSaldo for that entry to exist;
    // with fewer periods the click does nothing.
    if (SelDate->NumeroPeriodi() >= kPeriodoSaldo)
        SelDate->setVoceAttiva(kPeriodoSaldo, ChkSaldoCompleto->isChecked());
}

// Copies the state of the window into a plain structure, so the print works from data and not from
// widgets. Combos that feed both logic and captions are stored as index and text.
SceltaStampaDocumenti FStampaDocumenti::Scelta() const
{
    SceltaStampaDocumenti s;
    s.Tipo = Tipo;
    for (int i = 0; i < 3; ++i) {
        LivelloStampaDocumenti& l = s.livelli[std::size_t(i)];
        l.CmbGrp = Livelli.CmbGrp[i]->currentIndex();
        l.CmbGrpTesto = Livelli.CmbGrp[i]->currentText();
        l.ChkSel = Livelli.ChkSel[i]->isChecked();
        l.DbCmbFiltro = Livelli.DbCmbFiltro[i]->currentText();
        l.ChkTot = Livelli.ChkTot[i]->isChecked();
    }
    for (int i = 0; i < 2; ++i)
        s.ChkGrp[std::size_t(i)] = Livelli.ChkGrp[i]->isChecked();
    s.ChkIntPage = ChkIntPage->isChecked();
    for (int i = 0; i < 3; ++i)
        if (OptTipo[i]->isChecked())
            s.OptTipo = i;
    s.CmbElenca = CmbElenca->currentIndex();
    s.CmbElencaTesto = CmbElenca->currentText();
    s.CmbPeriodo = CmbPeriodo->currentIndex();
    s.CmbPeriodoTesto = CmbPeriodo->currentText();
    s.CmbOrdivo = CmbOrdivo->currentIndex();
    s.CmbOrdivoTesto = CmbOrdivo->currentText();
    // SelDate counts from 1 and includes the last number, while the list filled here counts from
    // 0: period 1 goes in first.
    for (int i = 1; i <= SelDate->NumeroPeriodi(); ++i)
        s.periodi.push_back(SelDate->Dati(i));
    s.FiltroAttivo = SelExtra->FiltroAttivo();
    s.FormulaCR_Filtro = SelExtra->FormulaCR_Filtro();
    s.Descrizione_Filtro = SelExtra->Descrizione_Filtro();
    s.ComboP = ComboP->currentText();
    s.DbCmbVal = DbCmbVal->currentText();
    s.CmbTipoFatt = CmbTipoFatt->currentIndex();
    s.CmbTipoFattTesto = CmbTipoFatt->currentText();
    for (int k = 0; k < 2; ++k)
        s.CmbPagProv[std::size_t(k)] = CmbPagProv[k]->currentIndex();
    s.ChkSaldoCompleto = ChkSaldoCompleto->isChecked();
    s.ChkNoNull = ChkNoNull->isChecked();
    s.ChkDettFatt = ChkDettFatt->isChecked();
    s.ChkScCassa = ChkScCassa->isChecked();
    // The user's limits travel with the choice, so the print can apply them without reading the
    // login state through this window.
    s.UtenteLimitato = common::Login.UtenteLimitato;
    s.CodAgenteUtente = common::Login.CodAgenteUtente;
    return s;
}

void FStampaDocumenti::Stampa()
{
    // ElencoCampi is null until Form_Load has run and again after done; without the test a print
    // request at such a time would dereference a null pointer.
    if (ElencoCampi)
        EseguiStampaDocumenti(this, Scelta(), *ElencoCampi);
}

// Lets go of the grouping fields before the dialog closes. SelExtra holds the same shared object,
// so it is handed an empty set; resetting the window's pointer alone would not free the fields.
// The base call comes last, as it ends the dialog.
void FStampaDocumenti::done(int r)
{
    ElencoCampi.reset();
    SelExtra->AssegnaGruppi(std::make_shared<common::clsCampiRagg>(), true);
    QDialog::done(r);
}

}  // namespace ordivo::statistics
