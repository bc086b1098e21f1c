// The register lists MOVMAG through the lazy model; the three causal lists share the cursor of
// one data source, so the chosen causal is that source's current row wherever it was chosen.
#include "stock/Movmag.h"

#include "stock/Aggmag.h"
#include "stock/CausmagLogic.h"
#include "stock/MOVMAGD.h"

#include "common/ApriGuida.h"
#include "common/ComandiScheda.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::stock {

namespace {

// The first text of each entry is the key that Movmag::toolbar compares, so a key changed here
// must be changed there too.
const common::TastoScheda kTasti[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi movimentazione di magazzino"},
    {"Elimina", "Elimina", "Elimina movimentazione selezionata"},
    {"AggGiacenze", "Aggiorna", "Aggiorna giacenze"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

inline constexpr const char* kNessunaCausale =
    "Non sono state definite le causali di magazzino. Impossibile proseguire";

QPushButton* pulsante(QWidget* parent, const char* nome, const char* testoP) {
    auto* b = new QPushButton(QString::fromUtf8(testoP), parent);
    b->setObjectName(QLatin1String(nome));
    return b;
}

}  // namespace

Movmag& Movmag::instance() { return ui::SharedInstance<Movmag>::get(); }

void Movmag::Apri() { instance().Mostra(); }

bool Movmag::Mostra() {
    // The causals are read again at each opening, and before the register, because without them
    // the window is not shown at all.
    caricaCausali();
    if (m_data2.recordset().recordCount() == 0) {
        ui::prompter().msgBox(QString::fromUtf8(kNessunaCausale));
        return false;
    }
    Caricadati({});
    statoPannello(false);
    m_stampa->hide();
    // Blocks until the window closes; the lines after it are the clean-up.
    exec();
    // The window is a shared instance that can be opened again, so the register's recordset is
    // replaced by an empty one at closing time; Caricadati sets a new one at the next opening.
    m_data1.setRecordset(db::Recordset());
    return true;
}

Movmag::Movmag(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("Movmag"));
    setWindowTitle(QStringLiteral("Movimentazioni di magazzino"));
    setModal(true);
    resize(1100, 720);
    move(1000 / 15, 200 / 15);
    creaToolbar();
    auto* titolo = new QLabel(QStringLiteral("Menu gestione delle movimentazioni di magazzino"), this);
    titolo->setObjectName(QStringLiteral("Picture1"));
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    // The grid only displays. Documents are changed through MOVMAGD and deleted through
    // EliminaDocumento.
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setColumns({{"Caus.", "CAUS"}, {"Data", "DATA"}, {"Descrizione", "DESCR"},
                           {"C/F", "CF"}, {"Codice", "COD"}, {"Doc. num", "NDOC"},
                           {"Data", "DATADOC"}, {"Causale trasporto", "CAUSTRASP"},
                           {"Vettore", "VETTORE"}, {"N.colli", "NCOLLI"},
                           {"Aspetto esteriore", "ASPETTO"}, {"Data In. Tr.", "DATAINI"},
                           {"Ora In. Tr.", "ORAINI"}});
    // The grid is bound to the data source and not to a recordset, so Caricadati can replace the
    // recordset without binding again.
    m_griglia->setDataSource(&m_data1);
    m_griglia->hooks().headClick = [this](int colonna) {
        // The click first updates m_ordinamento, then the register is read again, because the
        // order is part of the query and not a sort made in the grid.
        ClickIntestazione(m_ordinamento, colonna);
        Caricadati({});
    };
    connect(m_griglia, &QAbstractItemView::doubleClicked, this, [this] { apriDocumento(); });
    connect(m_griglia, &QAbstractItemView::pressed, this, [this] { suggerimento(); });
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(3000);
    // Clears the hint three seconds after the last start. The timer repeats, and later ticks
    // merely clear an empty hint until suggerimento() starts it again.
    connect(m_timer1, &QTimer::timeout, this, [this] { m_griglia->setToolTip({}); });
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(creaFiltro(), 1);
    auto* bt = pulsante(this, "BtStampa", "Stampa");
    // m_stampa does not exist yet at this point. The lambda reads the member when the button is
    // clicked, after creaStampa() has filled it.
    connect(bt, &QPushButton::clicked, this, [this] { m_stampa->show(); });
    auto* oggi = new QLabel(QLocale(QLocale::Italian).toString(vb::today(), QLocale::LongFormat), this);
    oggi->setObjectName(QStringLiteral("LData"));
    auto* destra = new QVBoxLayout;
    destra->addWidget(bt);
    destra->addWidget(oggi);
    fondo->addLayout(destra);
    auto* layout = new QVBoxLayout(this);
    // The toolbar is looked up by object name, so creaToolbar() must have run before.
    layout->setMenuBar(findChild<QToolBar*>(QStringLiteral("Toolbar1")));
    layout->addWidget(titolo);
    layout->addWidget(m_griglia, 1);
    layout->addLayout(fondo);
    layout->addWidget(creaStampa());
    layout->addWidget(creaNuovo());
    // Both panels begin hidden; the print panel is shown by BtStampa.
    m_stampa->hide();
    m_insPan->hide();
}

// A window built without a database of its own works on the main one. The choice is made at each
// call, so the main database is looked up when needed and not at construction.
db::Database& Movmag::db() { return m_db ? *m_db : common::DbPrincipale; }

void Movmag::creaToolbar() {
    QToolBar* barra = common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)},
        [](const QString&) { return true; },
        [this](const QString& chiave) { toolbar(chiave); });
    m_tasti = barra->actions();
}

QGroupBox* Movmag::creaFiltro() {
    m_filtro = new QGroupBox(QStringLiteral("Filtra documenti per:"), this);
    m_filtro->setObjectName(QStringLiteral("SSFrame1"));
    auto* g = new QGridLayout(m_filtro);
    const char* testi[] = {"Cliente", "Fornitore", "Numero bolla /anno"};
    // The position carries the meaning: filtra() and opzioneFiltro() read 0 as client, 1 as
    // supplier and 2 as number and year.
    for (int i = 0; i < 3; ++i) {
        m_tipoFiltro[i] = new QRadioButton(QString::fromUtf8(testi[i]), m_filtro);
        m_tipoFiltro[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        g->addWidget(m_tipoFiltro[i], 0, i);
        // toggled fires both for the button that goes off and for the one that goes on, so a
        // change runs opzioneFiltro() twice. It only reads the current state, so the second run
        // settles the fields.
        connect(m_tipoFiltro[i], &QRadioButton::toggled, this, [this] { opzioneFiltro(); });
    }
    // Field 0 is the number and field 1 the year, as filtra() reads them.
    for (int i = 0; i < 2; ++i) {
        m_findBolla[i] = new QLineEdit(m_filtro);
        m_findBolla[i]->setObjectName(QStringLiteral("FindBolla_%1").arg(i));
        g->addWidget(m_findBolla[i], 1, i + 1);
    }
    m_dal = new QLineEdit(m_filtro);
    m_dal->setObjectName(QStringLiteral("DataDal"));
    m_al = new QLineEdit(m_filtro);
    m_al->setObjectName(QStringLiteral("DataAl"));
    m_check1 = new QCheckBox(QStringLiteral("Data Documento"), m_filtro);
    m_check1->setObjectName(QStringLiteral("Check1"));
    g->addWidget(new QLabel(QStringLiteral("Periodo dal:"), m_filtro), 2, 0);
    g->addWidget(m_dal, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Al:"), m_filtro), 2, 2);
    g->addWidget(m_al, 2, 3);
    g->addWidget(m_check1, 2, 4);
    m_dbCombo[1] = new QComboBox(m_filtro);
    m_dbCombo[1]->setObjectName(QStringLiteral("DBCombo2"));
    g->addWidget(new QLabel(QStringLiteral("Causale:"), m_filtro), 3, 0);
    g->addWidget(m_dbCombo[1], 3, 1, 1, 2);
    // activated reports only choices made by the user. The setCurrentIndex calls in
    // caricaCausali() and tutti() therefore do not move the shared cursor.
    connect(m_dbCombo[1], &QComboBox::activated, this, [this](int i) { sceltaCausale(1, i); });
    auto* filtra = pulsante(m_filtro, "Filtra", "Applica filtro");
    auto* tutti = pulsante(m_filtro, "Tutti", "Visualizza tutti");
    g->addWidget(filtra, 3, 3);
    g->addWidget(tutti, 3, 4);
    connect(filtra, &QPushButton::clicked, this, [this] { this->filtra(); });
    connect(tutti, &QPushButton::clicked, this, [this] { this->tutti(); });
    // Must stay last: checking the button fires toggled and so opzioneFiltro(), which uses the
    // number, date and causal fields created above.
    m_tipoFiltro[0]->setChecked(true);
    return m_filtro;
}

QFrame* Movmag::creaStampa() {
    m_stampa = new QFrame(this);
    m_stampa->setObjectName(QStringLiteral("SSPanStampa"));
    m_stampa->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(m_stampa);
    g->addWidget(new QLabel(QStringLiteral("Filtra movimentazioni per data"), m_stampa), 0, 0, 1, 2);
    m_intData = new common::IntervData(m_stampa);
    m_intData->setObjectName(QStringLiteral("IntData"));
    m_intData->setDataFinale(vb::today());
    // The period proposed runs from the first day of the current year to today.
    m_intData->setDataIniziale(QDate(vb::today().year(), 1, 1));
    g->addWidget(m_intData, 1, 0, 1, 2);
    auto spunta = [&](const char* nome, const char* testoS) {
        auto* c = new QCheckBox(QString::fromUtf8(testoS), m_stampa);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    m_chkCli = spunta("Chkcli", "Solo clienti");
    m_chkFor = spunta("ChkFor", "Solo fornitori");
    m_chkCaus = spunta("ChKCaus", "Filtra per singola causale");
    m_check2 = spunta("Check2", "Data Documento");
    m_dbCombo[2] = new QComboBox(m_stampa);
    m_dbCombo[2]->setObjectName(QStringLiteral("DBCombo3"));
    // Disabled until ChKCaus is ticked, through the connection below.
    m_dbCombo[2]->setEnabled(false);
    connect(m_dbCombo[2], &QComboBox::activated, this, [this](int i) { sceltaCausale(2, i); });
    g->addWidget(m_chkCli, 2, 0);
    g->addWidget(m_chkFor, 2, 1);
    g->addWidget(m_chkCaus, 3, 0);
    g->addWidget(m_dbCombo[2], 3, 1);
    g->addWidget(m_check2, 4, 0);
    // Ticking one box clears the other. The clearing signal arrives with on false and does
    // nothing, so the two handlers do not chase each other, and both boxes may be off.
    connect(m_chkCli, &QCheckBox::toggled, this, [this](bool on) { if (on) m_chkFor->setChecked(false); });
    connect(m_chkFor, &QCheckBox::toggled, this, [this](bool on) { if (on) m_chkCli->setChecked(false); });
    connect(m_chkCaus, &QCheckBox::toggled, m_dbCombo[2], &QWidget::setEnabled);
    auto* ok = pulsante(m_stampa, "OkStampa", "Ok");
    auto* annulla = pulsante(m_stampa, "AnnullaStampa", "Annulla");
    g->addWidget(ok, 5, 0);
    g->addWidget(annulla, 5, 1);
    connect(ok, &QPushButton::clicked, this, [this] { okStampa(); });
    // Cancelling only hides the panel; its choices are still there when it is shown again.
    connect(annulla, &QPushButton::clicked, m_stampa, &QWidget::hide);
    return m_stampa;
}

void Movmag::caricaCausali() {
    m_data2.setRecordset(ApriCausali(db()));
    db::Recordset& rs = m_data2.recordset();
    QStringList voci;
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Descriptions are added in cursor order, so entry i of each list is row i of m_data2.
        // sceltaCausale() relies on this to turn an index into a position.
        rs.setAbsolutePosition(i);
        voci << testo(rs.value("DESCR"));
    }
    // The loop leaves the cursor on the last causal. Going back to the first one makes it agree
    // with the entry that m_dbCombo[0] shows below.
    if (rs.recordCount() > 0) rs.moveFirst();
    for (QComboBox* c : m_dbCombo) {
        c->clear();
        c->addItems(voci);
        // -1 leaves a list without a choice; for list 1, filtra() then sets no causal.
        c->setCurrentIndex(-1);
    }
    if (rs.recordCount() > 0) m_dbCombo[0]->setCurrentIndex(0);
}

// Reads the row m_data2 stands on, not the text of a list. Mostra() ensures there is one by
// refusing to open without causals.
Causale Movmag::causaleCorrente() { return leggiCausale(m_data2.recordset()); }

// Picking a causal in any of the three lists makes it the current one of all.
void Movmag::sceltaCausale(int lista, int indice) {
    // Rejects an empty choice or an index beyond the causals before the cursor is moved.
    if (indice < 0 || indice >= m_data2.recordset().recordCount()) return;
    m_data2.setPosition(indice);
    // Only list 0, with the insertion panel visible, renews the presets; the filter and print
    // lists just move the cursor.
    if (lista == 0 && m_insPan->isVisible()) presetNuovo();
}

// An empty Filtro reads the whole register; otherwise it is the condition built by
// CondizioneFiltro. The order comes from m_ordinamento, so it survives a change of filter.
void Movmag::Caricadati(const QString& Filtro) {
    // Paged: the first screen of a large register is read without the rest.
    m_data1.setRecordset(db::openPagedDynaset(db(), QueryCaricadati(Filtro, m_ordinamento)));
    m_griglia->refresh();
}

bool Movmag::EsisteDoc(const QString& cod, const QString& NDoc, const QVariant& Data,
                       const QString& Caus) {
    // The stock:: prefix is needed: inside the class the plain name finds this method, which hides
    // the function of the same name in the namespace.
    return stock::EsisteDoc(db(), cod, NDoc, Data, Caus);
}

void Movmag::toolbar(const QString& chiave) {
    if (chiave == u"Aggiungi") aggiungi();
    else if (chiave == u"Elimina") elimina();
    else if (chiave == u"AggGiacenze") Aggmag::Apri(m_db, this);
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("magazzino.htm"));
    else if (chiave == u"Exit") accept();
}

void Movmag::opzioneFiltro() {
    const bool numero = m_tipoFiltro[2]->isChecked();
    // A search by number and one by period or causal exclude each other, so one group is enabled
    // as the other is disabled. Texts already typed are not cleared.
    for (QLineEdit* c : m_findBolla) c->setEnabled(numero);
    for (QWidget* w : std::initializer_list<QWidget*>{m_dal, m_al, m_dbCombo[1]})
        if (w) w->setEnabled(!numero);
}

void Movmag::filtra() {
    FiltroMovmag f;
    // Supplier and number are tested, and anything else counts as client.
    f.tipo = m_tipoFiltro[2]->isChecked()   ? TipoFiltro::NumeroAnno
             : m_tipoFiltro[1]->isChecked() ? TipoFiltro::Fornitore
                                            : TipoFiltro::Cliente;
    f.numero = m_findBolla[0]->text();
    f.anno = m_findBolla[1]->text();
    f.dal = m_dal->text();
    f.al = m_al->text();
    f.dataDocumento = m_check1->isChecked();
    // The list's text only tells whether a causal was chosen; the code itself comes from the
    // current row of m_data2.
    if (!m_dbCombo[1]->currentText().isEmpty()) f.causale = causaleCorrente().COD;
    const EsitoFiltro e = CondizioneFiltro(f);
    // A refused filter shows its message and leaves the rows on display as they were.
    if (!e.ok) {
        ui::prompter().msgBox(e.messaggio);
        return;
    }
    Caricadati(e.condizione);
}

void Movmag::tutti() {
    // Only the causal choice is cleared; number, year and dates keep their text for the next use
    // of the filter.
    m_dbCombo[1]->setCurrentIndex(-1);
    Caricadati({});
}

void Movmag::apriDocumento() {
    db::Recordset& rs = m_data1.recordset();
    if (!rs.isOpen() || rs.eof() || rs.bof()) return;
    // DATA and CAUS belong to the key by which the document's rows are found, so a header lacking
    // either is not opened.
    if (rs.value("DATA").isNull()) {
        ui::prompter().msgBox(QStringLiteral("Data documento non corretta"));
        m_griglia->setFocus();
        return;
    }
    if (testo(rs.value("CAUS")).isEmpty()) {
        ui::prompter().msgBox(QStringLiteral(
            "Impossibile accedere a bolla senza causale. E' necessario cancellarla"));
        return;
    }
    // The header is put in editing before the document window gets it. That window receives the
    // data source itself, so both windows work on the same cursor and the same pending edit.
    rs.edit();
    MOVMAGD::instance().Apri(m_data1);
    m_griglia->refresh();
}

void Movmag::suggerimento() {
    // The first start keeps an earlier tick from falling due during the name lookup. The second,
    // at the end, restarts the count, so the new hint lasts the full three seconds.
    m_timer1->start();
    db::Recordset& rs = m_data1.recordset();
    if (!rs.isOpen() || rs.eof() || rs.bof()) return;
    m_griglia->setToolTip(NomeControparte(db(), testo(rs.value("CF")), testo(rs.value("COD"))));
    m_timer1->start();
}

void Movmag::elimina() {
    db::Recordset& rs = m_data1.recordset();
    // Taken before the deletion, because afterwards the row and its position are gone.
    const int posizione = rs.isOpen() ? rs.absolutePosition() : -1;
    try {
        // Any outcome other than a deletion leaves grid and cursor as they are.
        if (EliminaDocumento(db(), rs, ui::prompter()) != EsitoElimina::Eliminato) return;
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        // After an error the recordset may no longer match the tables, so it is read again before
        // the grid is redrawn.
        m_data1.refresh();
        m_griglia->refresh();
        return;
    }
    m_griglia->refresh();
    if (rs.recordCount() > 0) {
        // Moves to the row before the deleted one: position 4 of 10 leads to 3. Deleting at 0
        // gives -1, which the clamp turns into 0, the new first row.
        rs.setAbsolutePosition(std::clamp(posizione - 1, 0, rs.recordCount() - 1));
        m_griglia->setBookmark(rs.bookmark());
    }
}

void Movmag::okStampa() {
    // Bound to the scope, so the wait cursor ends on every way out, including the early return and
    // an error.
    ui::WaitCursor clessidra;
    StampaMovmag s;
    s.dal = m_intData->DataIniziale();
    s.al = m_intData->DataFinale();
    s.dataDocumento = m_check2->isChecked();
    s.singolaCausale = m_chkCaus->isChecked();
    // The current causal is passed even when the box is not ticked; singolaCausale travels beside
    // it to tell whether it was asked for.
    s.causale = causaleCorrente().COD;
    s.soloClienti = m_chkCli->isChecked();
    s.soloFornitori = m_chkFor->isChecked();
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    try {
        const auto rpt = anteprima.Apri(QStringLiteral("Movimentazioni.rpt"));
        // Without a report object there is nothing to fill in, so the print ends here with no
        // message from this method.
        if (!rpt) return;
        anteprima.Rpt_Titolo(QStringLiteral("Movimentazioni di magazzino"));
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Periodo"), FormulaPeriodo(s.dal, s.al));
        // Title, formula and selection are set on the open report before Mostra() displays it.
        rpt->layout().selectionFormula = SelezioneStampaMovmag(s);
        // Only errors of type ordivo::Error from opening, filling or showing the report end in the
        // message box below; other exceptions pass on to the caller.
        anteprima.Mostra();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QStringLiteral("Problemi durante la creazione del report.\r\r") +
                                  QString::fromUtf8(e.what()),
                              ui::vbInformation);
    }
}

}  // namespace ordivo::stock
