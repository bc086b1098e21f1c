// The ordered-against-invoiced-by-product window.
#include "statistics/sales/Raffrprod.h"

#include "statistics/sales/RaffrprodLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/ctlSelDate.h"
#include "schema/ArchivePaths.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedLayout>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// The query must return both the codice and the mostrato column, since LeggiVoci is given these
// names along with it. They may be the same column, as for the seasons.
struct Lista {
    const char* caption;
    const char* sql;
    const char* codice;
    const char* mostrato;
};
// The first five rows are the filters, and their position is the index shared by ChkSel,
// ChkNoNulli, m_filtri and SceltaRaffrprod::filtri. The sixth is the currency list, which has no
// tick box and is handled apart. Moving a row changes which filter a selector feeds.
constexpr Lista kListe[6] = {
    {"Ditta", "SELECT COD,RAGSOC FROM FORNIT ORDER BY RAGSOC", "COD", "RAGSOC"},
    {"Cliente", "SELECT CODICE,RAGSOC FROM CLIENTI ORDER BY RAGSOC", "CODICE", "RAGSOC"},
    {"Linea Prodotto", "SELECT LINEA,DESCR FROM LINEE ORDER BY DESCR", "LINEA", "DESCR"},
    {"Tipo Prodotto", "SELECT COD,DESCR FROM TIPI_PRODOTTO ORDER BY DESCR", "COD", "DESCR"},
    {"Stagione", "SELECT DESCR FROM STAGIONI ORDER BY DESCR", "DESCR", "DESCR"},
    {"Valuta importi", "SELECT VALUTA FROM VALUTE ORDER BY VALUTA", "VALUTA", "VALUTA"},
};

}  // namespace

// One window serves every opening, so its selectors and extraction key outlive a closing;
// CaricaSelezioni resets them.
Raffrprod& Raffrprod::instance() { return ui::SharedInstance<Raffrprod>::get(); }

// The selectors are loaded before exec, which does not return until the window is closed.
void Raffrprod::Apri()
{
    Raffrprod& w = instance();
    w.CaricaSelezioni();
    w.exec();
}

// Builds and wires the widgets without reading the database. The lists stay empty until
// CaricaSelezioni runs, so the window should be opened through Apri.
Raffrprod::Raffrprod()
{
    setObjectName(QStringLiteral("Raffrprod"));
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    QToolBar* barra = CreaToolbarStatistiche(this, QStringLiteral("raffronti.htm"),
                                             [this] { StampaRaffronto(); });
    auto* heading = Nominato(new QLabel(QStringLiteral("Menu raffronti - Raffronto Ordinato / "
                                                       "Fatturato con dettaglio prodotti"), this),
                             QStringLiteral("Label1"));
    FrmSel = Nominato(new QFrame(this), QStringLiteral("FrmSel"));
    auto* g = new QGridLayout(FrmSel);
    // Each pass builds one filter row: tick box, list and null exclusion. The FiltroLista ties the
    // box to its list and is what the other methods ask for the current entry.
    for (int i = 0; i < 5; ++i) {
        ChkSel[i] = Nominato(new QCheckBox(QString::fromLatin1(kListe[i].caption), FrmSel),
                             NomeIndice("ChkSel", i));
        auto* combo = Nominato(new QComboBox(FrmSel), NomeIndice("DbCmbSel", i));
        m_filtri[i] = new FiltroLista(ChkSel[i], combo, this);
        ChkNoNulli[i] = Nominato(new QCheckBox(QStringLiteral("Escludi nulli"), FrmSel),
                                 NomeIndice("ChkNoNulli", i));
        g->addWidget(ChkSel[i], i, 0);
        g->addWidget(combo, i, 1, 1, 3);
        g->addWidget(ChkNoNulli[i], i, 4);
    }
    g->addWidget(Nominato(new QLabel(QString::fromLatin1(kListe[5].caption), FrmSel),
                          QStringLiteral("LDescr(0)")),
                 5, 0);
    // Named as the sixth list of the series but kept out of m_filtri, because the currency does
    // not filter rows; it selects the conversion factor for the print.
    m_valuta = Nominato(new QComboBox(FrmSel), NomeIndice("DbCmbSel", 5));
    g->addWidget(m_valuta, 5, 1, 1, 3);
    ChkIntCod = Nominato(new QCheckBox(QStringLiteral(" "), FrmSel), QStringLiteral("ChkIntCod"));
    cmbRng = Nominato(new QComboBox(FrmSel), QStringLiteral("cmbRng"));
    for (int i = 0; i < 2; ++i)
        TxtIntCod[i] = Nominato(new QLineEdit(FrmSel), NomeIndice("TxtIntCod", i));
    // Typing the lower bound sets the upper one too, so one value needs one entry.
    connect(TxtIntCod[0], &QLineEdit::textChanged, TxtIntCod[1], &QLineEdit::setText);
    const auto abilitaIntervallo = [this](bool on) {
        cmbRng->setEnabled(on);
        TxtIntCod[0]->setEnabled(on);
        TxtIntCod[1]->setEnabled(on);
    };
    connect(ChkIntCod, &QCheckBox::toggled, this, abilitaIntervallo);
    // The toggled signal fires on a change, and a new box is already unticked, so the starting
    // state has to be set by hand.
    abilitaIntervallo(false);
    g->addWidget(ChkIntCod, 6, 0);
    g->addWidget(cmbRng, 6, 1);
    g->addWidget(TxtIntCod[0], 6, 2);
    g->addWidget(Nominato(new QLabel(QStringLiteral("a"), FrmSel), QStringLiteral("LDescr(2)")),
                 6, 3);
    g->addWidget(TxtIntCod[1], 6, 4);
    ChkStampa = Nominato(new QCheckBox(QStringLiteral("Stampa sintetica (elimina dettaglio "
                                                      "prodotti)"), FrmSel),
                         QStringLiteral("ChkStampa"));
    g->addWidget(ChkStampa, 7, 0, 1, 5);
    m_periodo = Nominato(new common::ctlSelDate(FrmSel), QStringLiteral("SelDate"));
    g->addWidget(m_periodo, 8, 0, 1, 5);

    // The wait frame lies over the selectors while a print is prepared.
    FrmWait = Nominato(new QFrame(this), QStringLiteral("FrmWait"));
    auto* w = new QVBoxLayout(FrmWait);
    w->addWidget(Nominato(new QLabel(QStringLiteral("Attendere"), FrmWait), QStringLiteral("Label2")));
    LDescrWait = Nominato(new QLabel(QStringLiteral("Attendere"), FrmWait),
                          QStringLiteral("LDescrWait"));
    PBarGen = Nominato(new QProgressBar(FrmWait), QStringLiteral("PBarGen"));
    PBarDett = Nominato(new QProgressBar(FrmWait), QStringLiteral("PBarDett"));
    w->addWidget(LDescrWait);
    w->addWidget(PBarGen);
    w->addWidget(PBarDett);
    w->addStretch();
    auto* area = new QWidget(this);
    auto* stack = new QStackedLayout(area);
    // StackAll keeps both frames visible in the same area instead of one at a time, which lets the
    // wait frame cover the selectors without changing the layout.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(FrmSel);
    stack->addWidget(FrmWait);
    // Without its own background the selectors underneath would show through.
    FrmWait->setAutoFillBackground(true);
    FrmWait->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(heading);
    l->addWidget(area, 1);
    resize(640, 520);
}

// Brings the shared window back to its starting state at each opening: lists read again, ticks and
// bounds cleared, default period set.
void Raffrprod::CaricaSelezioni()
{
    // Reused only within one opening: a new opening extracts its rows again.
    ChiaveUltimaEstrazione.clear();
    FrmWait->hide();
    const common::Periodo p = PeriodoRaffrprod(vb::today());
    m_periodo->Inizializza({p.nome, p.inizio, p.fine});
    // Index 1 is the period that scelta reads back through Dati(1); the two must stay in step.
    m_periodo->setSelezionata(1, true);
    db::Database& db = common::DbPrincipale;
    for (int i = 0; i < 5; ++i) {
        ChkSel[i]->setChecked(false);
        // Null exclusion starts ticked for firm and client, rows 0 and 1, and unticked for line,
        // type and season.
        ChkNoNulli[i]->setChecked(i < 2);
        m_filtri[i]->carica(LeggiVoci(db, QString::fromLatin1(kListe[i].sql),
                                      QString::fromLatin1(kListe[i].codice),
                                      QString::fromLatin1(kListe[i].mostrato)));
    }
    CaricaValute(m_valuta, db, QString::fromLatin1(kListe[5].sql), QString());
    // An empty currency table leaves no current entry, and scelta then passes an empty currency
    // name.
    m_valuta->setCurrentIndex(m_valuta->count() ? 0 : -1);
    cmbRng->clear();
    cmbRng->addItems(VociIntervalloRaffrprod());
    cmbRng->setCurrentIndex(0);
    ChkIntCod->setChecked(false);
    TxtIntCod[0]->clear();
    // Cleared explicitly although the lower bound feeds the upper one: if the lower is already
    // empty, clearing it sends no textChanged, and text typed in the upper alone would remain.
    TxtIntCod[1]->clear();
    ChkStampa->setChecked(false);
    const common::LoginState& login = common::Login;
    // The same test as in scelta, so the notice appears exactly for the users whose prints are
    // limited to their own agent code.
    if (login.UtenteLimitato && login.ModalitaRistretta)
        ui::prompter().msgBox(QString::fromUtf8(kAvvisoUtenteLimitato), ui::vbInformation);
}

// Copies the window's state into a plain structure for the extraction and the print. The
// conversion factor is not set here; StampaRaffronto adds it just before building the report.
SceltaRaffrprod Raffrprod::scelta() const
{
    SceltaRaffrprod s;
    for (int i = 0; i < 5; ++i) {
        s.filtri[i].attivo = ChkSel[i]->isChecked();
        s.filtri[i].voce = m_filtri[i]->corrente();
        s.filtri[i].escludiNulli = ChkNoNulli[i]->isChecked();
    }
    s.periodo = m_periodo->Dati(1);
    s.intervallo = ChkIntCod->isChecked();
    // Passed as a position in the list from VociIntervalloRaffrprod, so the order of those entries
    // matters.
    s.campoIntervallo = cmbRng->currentIndex();
    s.da = TxtIntCod[0]->text();
    s.a = TxtIntCod[1]->text();
    s.sintetica = ChkStampa->isChecked();
    s.valuta = m_valuta->currentText();
    const common::LoginState& login = common::Login;
    // Read from the login at each print and not from a selector, so nothing chosen in this window
    // can lift the limit. For other users the agent keeps its default.
    if (login.UtenteLimitato && login.ModalitaRistretta)
        s.agente = login.CodAgenteUtente;
    return s;
}

// Repaints at once because the work runs in the interface thread: an ordinary update would wait
// for the event loop, and the steps would not be seen.
void Raffrprod::passo(int valore, const QString& testo)
{
    PBarGen->setValue(valore);
    LDescrWait->setText(testo);
    FrmWait->repaint();
}

// Runs in two stages: extraction into the scratch database under error reporting, then the report.
// A wrong period or a failed extraction ends it before the second stage.
void Raffrprod::StampaRaffronto()
{
    // A row whose list has nothing to compare with does not filter.
    for (int i = 0; i < 5; ++i)
        if (!m_filtri[i]->corrente())
            ChkSel[i]->setChecked(false);
    // Taken after the loop above, so that boxes it unticked are not read as active filters. Both
    // stages work on this one copy.
    SceltaRaffrprod s = scelta();
    if (s.periodo.selezionato && !common::SelPeriodoOk(s.periodo)) {
        ui::prompter().msgBox(QStringLiteral("Periodo riferimento non corretto"),
                              ui::vbInformation);
        return;
    }
    // Steps 6 and 7 are set in this method, the earlier ones come from the extraction. A new step
    // has to fit this range, or the bar ignores its value.
    PBarGen->setRange(0, 7);
    PBarDett->hide();
    // Keeps the user from changing selectors or starting a second print during the extraction. It
    // is undone before the result is tested, so success and failure both give the window back.
    setEnabled(false);
    const bool ok = ui::runReportingError(
        [&] {
            // Lives as long as the lambda, so the cursor is released even when the extraction
            // throws.
            ui::WaitCursor attesa;
            EstraiRaffronto(common::DbPrincipale, schema::scratchPath(), s,
                                       ChiaveUltimaEstrazione, [this](int n, const QString& t) {
                                           // The frame appears at step 0 and not before, so an
                                           // extraction that reports no steps does not flash it.
                                           // Showing and raising come before passo, whose repaint
                                           // needs a visible frame.
                                           if (n == 0) {
                                               FrmWait->show();
                                               FrmWait->raise();
                                           }
                                           passo(n, t);
                                       });
        },
        ui::prompter());
    setEnabled(true);
    if (!ok) {
        FrmWait->hide();
        return;
    }
    passo(6, QStringLiteral("Generazione report"));
    StampaConAttesa(this, [&] {
        // The factor is looked up for each print from the chosen currency, after the extraction.
        s.fattore = common::RicavaFattoreConversione(common::DbPrincipale, s.valuta);
        StampaOperazione op = StampaRaffrprod(s);
        // Passes the label's present text back, so the bar advances while the description stays.
        passo(7, LDescrWait->text());
        FrmWait->hide();
        return op;
    });
    // Covers the case where the lambda above did not reach its own hide; on a frame already hidden
    // it changes nothing.
    FrmWait->hide();
}

}  // namespace ordivo::statistics
