// The due-date print window: widgets in, choices to ScadPagamLogicStampa, report to the preview.
#include "accounts/duedates/ScadPagam.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/clsCampiRagg.h"
#include "common/ctlSelDate.h"
#include "common/ctlSelExtra.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// The order counts: Apri hands these to the date selector in sequence, and Stampa asks for them by
// number from 1 to 6.
const char* const kPeriodi[] = {"Scadenza", "Fattura", "Pagamento Scadenza",
                                "Pag. Provv. Agenzia", "Pag. Provv. Sub Agente", "Data Incasso"};

QComboBox* combo(QWidget* parent, const QString& nome, const QStringList& voci = {}) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->addItems(voci);
    return c;
}

QCheckBox* casella(QWidget* parent, const QString& nome, const QString& testo) {
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    return c;
}

}  // namespace

ScadPagam& ScadPagam::instance() { return ui::SharedInstance<ScadPagam>::get(); }

ScadPagam::ScadPagam(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    costruisci();
}

ScadPagam::~ScadPagam() = default;

// A window built without a database falls back to the main one, looked up at each call.
db::Database& ScadPagam::db() { return m_db ? *m_db : common::DbPrincipale; }

// Creates and connects the widgets, but most lists stay empty until Apri fills them. The handlers
// are therefore already live during that filling, which is why cambiaColonna checks m_caricamento.
void ScadPagam::costruisci() {
    setWindowTitle(QStringLiteral("Stampa scadenze di pagamento"));
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    QAction* stampa = barra->addAction(QStringLiteral("Stampa"));
    stampa->setObjectName(QStringLiteral("Stampa"));
    stampa->setToolTip(QStringLiteral("Anteprima di stampa"));
    // The wait cursor covers the whole of Stampa, from reading the choices to showing the preview.
    connect(stampa, &QAction::triggered, this, [this] {
        ui::WaitCursor clessidra;
        Stampa();
    });
    QAction* help = barra->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help"));
    connect(help, &QAction::triggered, this,
            [] { common::ApriGuida(QStringLiteral("Manuale2008/pagamento_provvigioni.htm")); });
    QAction* esci = barra->addAction(QStringLiteral("Exit"));
    esci->setObjectName(QStringLiteral("Exit"));
    connect(esci, &QAction::triggered, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra);
    layout->addWidget(new QLabel(QStringLiteral("Menu statistiche - Scadenze di pagamento"), this));
    auto* gruppi = new QGroupBox(QStringLiteral("Raggruppa per ..."), this);
    auto* g = new QGridLayout(gruppi);
    for (int i = 0; i < 3; ++i) {
        m_cmbGrp[i] = combo(gruppi, QStringLiteral("CmbGrp_%1").arg(i));
        m_chkSel[i] = casella(gruppi, QStringLiteral("ChkSel_%1").arg(i), QStringLiteral("Solo"));
        m_filtro[i] = combo(gruppi, QStringLiteral("DbCmbFiltro_%1").arg(i));
        // The value list stays disabled until "Solo" is ticked on the same level; the toggled
        // connection below keeps the two in step.
        m_filtro[i]->setEnabled(false);
        m_chkTot[i] = casella(gruppi, QStringLiteral("ChkTot_%1").arg(i),
                              QStringLiteral("Subtotali"));
        g->addWidget(m_cmbGrp[i], i, 0);
        g->addWidget(m_chkSel[i], i, 1);
        g->addWidget(m_filtro[i], i, 2);
        g->addWidget(m_chkTot[i], i, 3);
        // Each of these boxes opens the level after its own, so the third level has none.
        if (i < 2) {
            m_chkGrp[i] = casella(gruppi, QStringLiteral("ChkGrp_%1").arg(i),
                                  QStringLiteral("e per .."));
            g->addWidget(m_chkGrp[i], i, 4);
            connect(m_chkGrp[i], &QCheckBox::toggled, this, [this, i] { attivaLivello(i); });
        }
        // The first level is always usable, while the other two wait for attivaLivello.
        if (i > 0)
            for (QWidget* w : {static_cast<QWidget*>(m_cmbGrp[i]), static_cast<QWidget*>(m_chkSel[i]),
                               static_cast<QWidget*>(m_chkTot[i])})
                w->setEnabled(false);
        connect(m_chkSel[i], &QCheckBox::toggled, m_filtro[i], &QWidget::setEnabled);
        connect(m_cmbGrp[i], &QComboBox::currentIndexChanged, this, [this, i] { cambiaGruppo(i); });
    }
    // The third level cannot be opened before the second.
    m_chkGrp[1]->setEnabled(false);
    layout->addWidget(gruppi);

    auto* periodo = new QGroupBox(QStringLiteral("Periodo da analizzare"), this);
    m_selDate = new common::ctlSelDate(periodo);
    m_selDate->setObjectName(QStringLiteral("SelDate"));
    (new QVBoxLayout(periodo))->addWidget(m_selDate);
    layout->addWidget(periodo);

    auto* parametri = new QWidget(this);
    auto* p = new QGridLayout(parametri);
    // Columns 0 and 1 are the ones displayed, 2 and 3 the ones counted; the rest of the class
    // relies on these positions.
    for (int i = 0; i < 4; ++i) {
        m_elenca[i] = combo(parametri, QStringLiteral("CmbElenca_%1").arg(i));
        connect(m_elenca[i], &QComboBox::currentIndexChanged, this, [this, i] { cambiaColonna(i); });
    }
    for (int i = 0; i < 3; ++i)
        m_noNull[i] = casella(this, QStringLiteral("ChkNoNull_%1").arg(i),
                              i == 0 ? QStringLiteral("Ometti valori nulli")
                                     : QStringLiteral("Ometti nulli"));
    m_noNull[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) m_ordina[i] = combo(parametri, QStringLiteral("CmbOrdina_%1").arg(i));
    m_valuta = combo(parametri, QStringLiteral("DbCmbVal"));
    m_valuta->setToolTip(QStringLiteral("Selezione della valuta di stampa"));
    // leggiOpzioni passes on the positions in these four lists, not the texts, so reordering
    // entries changes what a choice means.
    m_tipoScad = combo(parametri, "CmbTipoScad", {"Tutte", "Regolari ", "Insolute"});
    m_statoScad = combo(parametri, "CmbStatoScad", {"Tutte", "Saldate", "Non Saldate"});
    m_statoFattProvv = combo(parametri, "CmbStatoFattProvv", {"Qualsiasi", "Pagate", "Non Pagate"});
    m_statoProvvAge = combo(parametri, "CmbStatoProvvAge", {"Qualsiasi", "Pagate", "Non Pagate"});
    // Lays out one grid row: label, first widget, then an optional second label, second widget and
    // trailing widget. Null arguments leave their cell empty.
    const auto riga = [&](int r, const char* etichetta, QWidget* a, QWidget* b = nullptr,
                          const char* e2 = nullptr, QWidget* c = nullptr) {
        p->addWidget(new QLabel(QString::fromUtf8(etichetta), parametri), r, 0);
        p->addWidget(a, r, 1);
        if (e2) p->addWidget(new QLabel(QString::fromUtf8(e2), parametri), r, 2);
        if (b) p->addWidget(b, r, 3);
        if (c) p->addWidget(c, r, 4);
    };
    riga(0, "Visualizza ...", m_elenca[0], m_elenca[1], "e");
    riga(1, "Conteggia", m_elenca[2], m_elenca[3], "e", m_noNull[2]);
    // This sits to the right of m_noNull[2], so the order on screen is the reverse of the indexes.
    // leggiOpzioni tells them apart by index.
    p->addWidget(m_noNull[1], 1, 5);
    riga(2, "Ordina per", m_ordina[0], m_ordina[1], "e");
    riga(3, "Importi in ", m_valuta, m_statoScad, "Stato");
    riga(4, "Tipo ", m_tipoScad);
    riga(5, "Fatturazione Provvigioni Agenzia", m_statoFattProvv);
    riga(6, "Pagamento Provvigioni Sub-Agente", m_statoProvvAge);
    layout->addWidget(parametri);

    m_selExtra = new common::ctlSelExtra(this);
    m_selExtra->setObjectName(QStringLiteral("SelExtra"));
    layout->addWidget(m_selExtra);
    m_intPage = casella(this, "ChkIntPage", "Inserisci interruzioni di pagina.");
    m_stPers = casella(this, "ChkStPers", "Usa stampa personalizzata (se presente)");
    auto* basso = new QHBoxLayout;
    // The casts give the list a single element type, which the loop over a braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(m_noNull[0]), static_cast<QWidget*>(m_intPage),
                       static_cast<QWidget*>(m_stPers)})
        basso->addWidget(w);
    layout->addLayout(basso);
}

// Fills the lists afresh at each opening, so earlier choices in them do not carry over, then runs
// the dialog modally.
void ScadPagam::Apri() {
    if (common::Login.UtenteLimitato)
        ui::prompter().msgBox(
            "Sarà possibile visualizzare solo i documenti relativi all'agente corrente \r"
            "tramite un filtro implicitamente definito.",
            ui::vbInformation);
    {
        // The block ends the wait cursor before exec, which does not return until the dialog is
        // closed.
        ui::WaitCursor clessidra;
        common::CentraForm(*this);
        const QString anno = QString::number(vb::today().year());
        QVariantList periodi;
        // Three values per period: name, first day and last day of the current year. The six
        // periods make 18 values.
        for (const char* nome : kPeriodi)
            periodi << QString::fromUtf8(nome) << "01/01/" + anno << "31/12/" + anno;
        m_selDate->Inizializza(periodi);
        InizializzaCampi();
        m_valuta->clear();
        // The recordset belongs to the loop and is released when the loop ends.
        for (db::Recordset rs = db().openRecordset("SELECT * FROM VALUTE WHERE TIPO='F'",
                                                   db::RecordsetType::Snapshot);
             !rs.eof(); rs.moveNext())
            m_valuta->addItem(rs.value(QStringLiteral("VALUTA")).toString());
        // On a list that is not editable, a text with no matching entry leaves the selection as it
        // was.
        m_valuta->setCurrentText(common::RicavaValutaRiferimento(db()));
        for (QComboBox* c : {m_tipoScad, m_statoScad, m_statoFattProvv, m_statoProvvAge})
            c->setCurrentIndex(0);
    }
    exec();
}

// Rebuilds the grouping fields and every list drawn from them, then sets the default columns. The
// flag keeps cambiaColonna quiet while lists are half filled; cambiaGruppo does not look at it, so
// the filter values are loaded during this step.
void ScadPagam::InizializzaCampi() {
    m_caricamento = true;
    m_campi = std::make_shared<common::clsCampiRagg>();
    for (const VoceRaggruppamento& v : VociRaggruppamento())
        m_campi->Aggiungi(v.tabella, v.campo, QString::fromUtf8(v.descr), v.tabellaCodifica,
                          v.campoCodifica, v.distinto);
    m_selExtra->AssegnaGruppi(m_campi);
    for (int i = 0; i < 3; ++i) {
        m_campi->RiempiControlloSelettore(m_cmbGrp[i], true);
        // Passing through -1 makes the index really change, so cambiaGruppo runs and reloads the
        // filter even if the combo already stood at i. The three levels start on entries 0, 1 and
        // 2.
        m_cmbGrp[i]->setCurrentIndex(-1);
        m_cmbGrp[i]->setCurrentIndex(i);
    }
    // The grouping entries come first, so their positions here equal those in VociRaggruppamento,
    // and the extra entries follow.
    QStringList elenco;
    for (const VoceRaggruppamento& v : VociRaggruppamento()) elenco << QString::fromUtf8(v.descr);
    elenco << VociElencoExtra();
    // The blank entries leave room for the names of the four chosen columns, which cambiaColonna
    // writes in at the places given by VoceOrdinamentoColonna.
    const QStringList ordina = {"Data scadenza", "", "", "Numero Fattura", "Data Fattura",
                                "Importo scadenza", "", ""};
    for (int i = 0; i < 4; ++i) {
        m_elenca[i]->clear();
        m_elenca[i]->addItems(i < 2 ? elenco : VociConteggio(i == 3));
    }
    // This must remain the last entry: cambiaColonna finds the running total by that position,
    // both to rename it and to recognise it.
    m_elenca[3]->addItem(QStringLiteral("Progressivo"));
    for (QComboBox* c : m_ordina) {
        c->clear();
        c->addItems(ordina);
    }
    // Lowered before the defaults are set, so that choosing them runs cambiaColonna and labels the
    // sort entries.
    m_caricamento = false;
    m_elenca[0]->setCurrentIndex(kVoceCliente);
    // The number of grouping entries is also the index of the first extra one: with 12 groupings
    // at 0 to 11, it selects 12.
    m_elenca[1]->setCurrentIndex(int(VociRaggruppamento().size()));
    m_elenca[2]->setCurrentIndex(m_elenca[2]->count() - 3);
    // Filling an empty combo already selects its first entry, so setting 0 directly would send no
    // signal and the column would stay unlabelled.
    m_elenca[3]->setCurrentIndex(-1);
    m_elenca[3]->setCurrentIndex(0);
    m_ordina[0]->setCurrentIndex(0);
    m_ordina[1]->setCurrentIndex(6);
}

// Box i governs level i + 1, whose controls follow the tick.
void ScadPagam::attivaLivello(int i) {
    const bool on = m_chkGrp[i]->isChecked();
    if (i == 0) {
        m_chkGrp[1]->setEnabled(on);
        // Unticking the second box fires its own toggled signal, which runs this method again for
        // i = 1 and closes the third level as well.
        if (!on) m_chkGrp[1]->setChecked(false);
    }
    const int n = i + 1;
    m_cmbGrp[n]->setEnabled(on);
    m_chkSel[n]->setEnabled(on);
    m_chkTot[n]->setEnabled(on);
    // Clearing "Solo" disables the level's value list through its connection. A subtotal tick may
    // remain, but leggiOpzioni does not read closed levels.
    if (!on) m_chkSel[n]->setChecked(false);
}

void ScadPagam::cambiaGruppo(int livello) {
    const int voce = m_cmbGrp[livello]->currentIndex();
    // Reached when InizializzaCampi passes through -1; there is no grouping to query then.
    if (voce < 0) return;
    QComboBox* filtro = m_filtro[livello];
    filtro->clear();
    // A database error is reported here and the dialog stays usable, with whatever values were
    // read before it.
    try {
        for (db::Recordset rs = db().openRecordset(QueryValoriLivello(voce),
                                                   db::RecordsetType::Snapshot);
             !rs.eof(); rs.moveNext())
            filtro->addItem(rs.value(0).toString());
    } catch (const db::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
    // An empty result leaves nothing selected, so the filter's text is empty.
    filtro->setCurrentIndex(filtro->count() > 0 ? 0 : -1);
    // Page breaks are offered for the outermost group, so the other levels leave the caption
    // alone.
    if (livello == 0)
        m_intPage->setText("Inserisci interruzioni di pagina per ogni " +
                           m_cmbGrp[0]->currentText().toLower());
}

// Brings the dependent controls in line with a newly chosen column. For the counted columns it
// first adjusts the partner, then the running total's name and the null option, and lastly the
// sort entries.
void ScadPagam::cambiaColonna(int i) {
    if (m_caricamento || m_elenca[i]->currentIndex() < 0) return;
    if (i >= 2) {
        QComboBox* altra = m_elenca[i == 2 ? 3 : 2];
        // Gives the index the partner must take to suit the new choice; the same index means no
        // change.
        const int nuova = AllineaConteggio(m_elenca[i]->currentIndex(), altra->currentIndex());
        if (nuova != altra->currentIndex()) {
            // Without the blocker the partner's change would call this method again and could move
            // the column the user has just set.
            const QSignalBlocker blocco(altra);
            altra->setCurrentIndex(nuova);
        }
    }
    const QString testo = m_elenca[i]->currentText();
    if (i == 2) {
        m_elenca[3]->setItemText(m_elenca[3]->count() - 1, "Progr. " + testo);
        // The renamed entry may be the one selected, and the change above was made with signals
        // blocked, so column 3 is refreshed by hand. That call takes the i == 3 branch and goes no
        // deeper.
        cambiaColonna(3);
    }
    if (i == 3) {
        const bool saldo = m_elenca[3]->currentIndex() == m_elenca[3]->count() - 1;
        // Nulls cannot be omitted for a running total: the option is unticked first, then
        // disabled. Leaving the running total enables it again but does not restore the tick.
        if (saldo) m_noNull[2]->setChecked(false);
        m_noNull[2]->setEnabled(!saldo);
    }
    // The test on count skips sort lists that do not reach that entry.
    for (QComboBox* c : m_ordina)
        if (c->count() > VoceOrdinamentoColonna(i)) c->setItemText(VoceOrdinamentoColonna(i), testo);
}

OpzioniReport ScadPagam::leggiOpzioni() const {
    OpzioniReport o;
    // The second box can be ticked just while the first is, so it alone tells that three levels
    // are open; with neither there is one.
    const int n = m_chkGrp[1]->isChecked() ? 3 : m_chkGrp[0]->isChecked() ? 2 : 1;
    // The options may start with a group of their own; clearing it leaves exactly one entry for
    // each of the n levels.
    o.gruppi.clear();
    for (int i = 0; i < n; ++i) {
        o.gruppi << m_cmbGrp[i]->currentIndex();
        o.subtotali << m_chkTot[i]->isChecked();
        o.solo << m_chkSel[i]->isChecked();
        // Read whether or not "Solo" is ticked; the solo entry at the same index carries the tick.
        o.valori << m_filtro[i]->currentText();
    }
    o.ometteNulli = m_noNull[0]->isChecked();
    o.ometteNulliConteggio = m_noNull[1]->isChecked();
    o.ometteNulliConteggio2 = m_noNull[2]->isChecked();
    o.interruzioni = m_intPage->isChecked();
    for (int i = 0; i < 4; ++i) o.elenca[i] = m_elenca[i]->currentIndex();
    for (int i = 0; i < 2; ++i) o.ordina[i] = m_ordina[i]->currentIndex();
    o.valuta = m_valuta->currentText();
    // Takes both the tick and the installation's parameter set to "S"; a parameter that is absent
    // counts as "N".
    o.ridotta = m_stPers->isChecked() &&
                settings::LeggiParametro("Parametri", "StampaScadenzeRidotta", "N") == u"S";
    // Positions in the lists, in the order type, state, agency invoicing, agent payment.
    o.stati = {m_tipoScad->currentIndex(), m_statoScad->currentIndex(),
               m_statoFattProvv->currentIndex(), m_statoProvvAge->currentIndex()};
    o.filtroAttivo = m_selExtra->FiltroAttivo();
    o.formulaFiltro = m_selExtra->FormulaCR_Filtro();
    o.descrizioneFiltro = m_selExtra->Descrizione_Filtro();
    return o;
}

// Turns the choices into options, opens the report, stages the copy it reads and sets up its
// layout. The preview is shown at the end, once all of that has succeeded.
void ScadPagam::Stampa() {
    OpzioniReport o = leggiOpzioni();
    QList<PeriodoScadenze> periodi;
    // The numbers start from 1 and follow the order of kPeriodi.
    for (int k = 1; k <= 6; ++k)
        if (m_selDate->Selezionata(k))
            periodi.push_back({k, m_selDate->DataIni(k), m_selDate->DataFine(k)});
    // For a limited user the agent's code goes into the conditions too, which is the filter
    // announced by the message in Apri; others pass an empty code.
    const CondizioniCopia copia = CondizioniPeriodi(
        periodi, common::Login.UtenteLimitato ? common::Login.CodAgenteUtente : QString());
    o.testoPeriodo = copia.testoPeriodo;
    // The collection date is also handed over on its own, because it decides which tables the
    // report opens.
    o.incasso = m_selDate->Selezionata(kPeriodoIncasso);
    o.periodoIncasso = {kPeriodoIncasso, m_selDate->DataIni(kPeriodoIncasso),
                        m_selDate->DataFine(kPeriodoIncasso)};
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt =
        anteprima.Apri(QStringLiteral("scadenze.rpt"), TabelleStampeScadenze(o.incasso));
    if (!rpt) return;
    try {
        const QString fileStampe = settings::PathLocale + "/stampe.db";
        CopiaScadenze(db(), fileStampe, copia.condizione);
        o.fattore = common::RicavaFattoreConversione(db(), o.valuta);
        // A factor of 0 is replaced by 1, the neutral value for a conversion.
        if (o.fattore == 0) o.fattore = 1;
        const EsitoReport e = ImpostaReportScadenze(rpt->layout(), o, db(), fileStampe);
        // Added one by one in the order returned, since the first sort field takes precedence over
        // the next.
        for (const QString& campo : e.ordinamento) anteprima.Rpt_AggiungiCampoOrdinamento(campo, 0);
        anteprima.Rpt_Titolo(QStringLiteral("Stampa scadenze pagamento"));  // plain text, no quotes shown
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        // The report is already open at this point, so a failed preparation has to close it, or a
        // half prepared one would be left behind.
        anteprima.Chiudi();
        return;
    }
    anteprima.Mostra();
}

}  // namespace ordivo::accounts
