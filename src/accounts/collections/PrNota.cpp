// The cash book's window: toolbar, postings grid, entry panel, names panel and balances.
#include "accounts/collections/PrNota.h"

#include "accounts/collections/StPrima.h"
#include "masterdata/codetables/FTabella.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"
#include "common/clsRimappaTastiera.h"
#include "common/ucRedimFinestre.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"
#include "platform/ui/Prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Lets the user browse, add, change and delete the cash postings of the current agency and work
// out balances over a period. The postings hang on one data source, m_movimenti: the grid shows
// it, the navigator moves it, and adding or deleting refreshes it. One flag, m_modifica, tells
// reading from editing, and a change of row or recordset clears it. Amounts are handled by
// position, in the order of kCampiImportoPrimaNota, in both the grid and the entry panel.
// Construction builds the widgets first and then loads the data into them.
const QList<common::TastoScheda> kToolbar = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuova prima nota"},
    {"Modifica", "Modifica", ""},
    {"Elimina", "Elimina", "Elimina prima nota selezionata"},
    {"Stampa", "Stampa", "Anteprima di stampa"},
    {"Help", "Help", ""},
    {"Exit", "Exit", ""},
};

// Grid column indexes, tied to the order in colonne(): date, type and description fill 0 to 2 and
// the amounts start at 3. Adding a column before the amounts means changing these, since the cell
// checks and the account captions rely on them.
constexpr int kColonnaData = 0;
constexpr int kPrimaColonnaImporto = 3;
// Starting labels for the five paired rows of the entry panel. The last four are replaced by the
// names from the names panel when carica() runs.
const char* const kRigheConti[] = {" Cassa", " Conto corrente 1:", " Conto corrente 2:",
                                    " Conto corrente 3:", " Conto corrente 4:"};

QList<ui::GridColumn> colonne() {
    QList<ui::GridColumn> c;
    const auto aggiungi = [&c](const char* titolo, const QString& campo, const QString& formato) {
        ui::GridColumn g;
        g.caption = QString::fromUtf8(titolo);
        g.field = campo;
        g.numberFormat = formato;
        g.width = 1100;
        c << g;
    };
    aggiungi("Data Mov.", QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));
    aggiungi("Tipo", QStringLiteral("TIPO"), {});
    aggiungi("Descrizione", QStringLiteral("DESCR"), {});
    // The amounts come in pairs, income then outgoing: cash, then accounts 1 to 4, with the
    // out-of-cash share last. The account columns get an empty caption here;
    // AggiornaIntestazioniGriglia fills it once the names are known.
    for (int i = 0; i < kCampiImportoPrimaNota.size(); ++i) {
        const QString& campo = kCampiImportoPrimaNota[i];
        // Account 4 came later and shows plain numbers.
        const bool conto4 = campo == u"ECC4" || campo == u"UCC4";
        aggiungi("", campo, conto4 ? QString() : QStringLiteral("Standard"));
    }
    c[3].caption = QStringLiteral("Entrate cassa");
    c[4].caption = QStringLiteral("Uscite cassa");
    c.last().caption = QStringLiteral("Fuori Cassa");
    return c;
}

}  // namespace

void PrNota::Apri(QWidget* parent) {
    PrNota finestra(common::DbPrincipale, parent);
    // The constructor has already loaded everything, so missing reasons are known before the
    // window is shown, and a message can take its place.
    if (finestra.m_causaliMancanti) {
        ui::prompter().msgBox(QString::fromUtf8(kNessunaCausale), ui::vbOKOnly);
        return;
    }
    finestra.exec();
}

PrNota::PrNota(db::Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("PrNota"));
    setWindowTitle(QStringLiteral("Gestione Primanota contabile"));
    costruisci();
    carica();
    resize(980, 640);
    common::CentraForm(*this);
}

PrNota::~PrNota() {
    // Child widgets are destroyed by the QWidget base, after the members of this class are gone.
    // The grid must therefore let go of m_movimenti here, and the recordset is emptied while the
    // toolbar and grid that ImpostaModifica uses still exist.
    m_griglia->setDataSource(nullptr);
    m_movimenti.setRecordset(db::Recordset());
}

void PrNota::costruisci() {
    auto* titolo = new QLabel(QStringLiteral("Menu primanota"), this);
    titolo->setObjectName(QStringLiteral("LblTitolo"));
    m_toolbar = common::createKeyedToolbar(
        this, kToolbar, [](const QString&) { return true; },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); });
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setColumns(colonne());
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);  // the Delete key asks, as "Elimina" does
    m_griglia->installEventFilter(this);
    m_griglia->hooks().beforeColUpdate = [this](ui::CellUpdate& u) {
        controllaCella(u.column, u.newValue, u.cancel);
    };
    // Leaving the row ends editing, so "Modifica" covers one row at a time. The second connection
    // does the same when the recordset is replaced.
    connect(&m_movimenti, &db::DataSource::positionChanged, this, [this] { ImpostaModifica(false); });
    connect(&m_movimenti, &db::DataSource::recordsetChanged, this, [this] { ImpostaModifica(false); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(titolo);
    l->addWidget(m_toolbar);
    l->addWidget(m_griglia, 1);
    l->addWidget(costruisciPannelloDati());
    l->addWidget(costruisciPannelloNomi());
    // Must come after costruisciPannelloNomi(), because its "Descrizione conti" button is
    // connected to m_panNomi.
    l->addWidget(costruisciPannelloSaldi());

    m_tastiera = new common::clsRimappaTastiera(this);
    m_tastiera->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    m_redim = new common::ucRedimFinestre(this);
    m_redim->setObjectName(QStringLiteral("ucRedimFinestre"));
    m_redim->hide();
}

QWidget* PrNota::costruisciPannelloDati() {
    m_panDati = new QFrame(this);
    m_panDati->setObjectName(QStringLiteral("PanDati"));
    m_panDati->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(m_panDati);
    m_data = new QLineEdit(m_panDati);
    m_data->setObjectName(QStringLiteral("Edata"));
    m_data->installEventFilter(this);
    m_causale = new QComboBox(m_panDati);
    m_causale->setObjectName(QStringLiteral("DBCombo1"));
    g->addWidget(new QLabel(QStringLiteral("Data movimento:"), m_panDati), 0, 0);
    g->addWidget(m_data, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo:"), m_panDati), 0, 2);
    g->addWidget(m_causale, 0, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("ENTRATE"), m_panDati), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("USCITE"), m_panDati), 1, 2);
    // Boxes 0 to 9 alternate income and outgoing for cash and the four accounts; box 10 is the
    // out-of-cash share. OkIns_Click copies them by index into the posting, so this order must
    // match the one its importi expects.
    for (int i = 0; i < 11; ++i) {
        m_importi[i] = new QLineEdit(m_panDati);
        m_importi[i]->setObjectName(i == 10 ? QStringLiteral("FC") : kCampiImportoPrimaNota[i]);
        m_importi[i]->setAlignment(Qt::AlignRight);
        m_importi[i]->installEventFilter(this);
    }
    for (int r = 0; r < 5; ++r) {
        auto* etichetta = new QLabel(QString::fromUtf8(kRigheConti[r]), m_panDati);
        if (r > 0) {
            etichetta->setObjectName(QStringLiteral("LblConto%1").arg(r));
            m_etichetteConti[r - 1] = etichetta;
        }
        g->addWidget(etichetta, 2 + r, 0);
        g->addWidget(m_importi[2 * r], 2 + r, 1);
        g->addWidget(m_importi[2 * r + 1], 2 + r, 2);
    }
    g->addWidget(new QLabel(QStringLiteral(" Part. fuori cassa:"), m_panDati), 7, 0);
    g->addWidget(m_importi[10], 7, 1);
    auto* causali = new QPushButton(QStringLiteral("Gestione causali"), m_panDati);
    causali->setObjectName(QStringLiteral("ButtonPlus1"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), m_panDati);
    ok->setObjectName(QStringLiteral("OkIns"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), m_panDati);
    annulla->setObjectName(QStringLiteral("Annulla"));
    g->addWidget(causali, 2, 4);
    g->addWidget(ok, 6, 4);
    g->addWidget(annulla, 7, 4);
    connect(causali, &QPushButton::clicked, this, &PrNota::GestioneCausali);
    connect(ok, &QPushButton::clicked, this, &PrNota::OkIns_Click);
    // Cancelling only hides the panel. The typed text stays in the boxes until Aggiungi() resets
    // the date and the amounts at the next opening; the chosen reason is kept.
    connect(annulla, &QPushButton::clicked, m_panDati, &QWidget::hide);
    m_panDati->hide();
    return m_panDati;
}

QWidget* PrNota::costruisciPannelloNomi() {
    m_panNomi = new QFrame(this);
    m_panNomi->setObjectName(QStringLiteral("PanNomiConti"));
    m_panNomi->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(m_panNomi);
    for (int i = 0; i < 4; ++i) {
        m_cc[i] = new QLineEdit(m_panNomi);
        m_cc[i]->setObjectName(QStringLiteral("CC%1").arg(i + 1));
        // QLineEdit applies the limit to setText as well, so a longer name read from the settings
        // file is cut to 12 characters, and in that form it reaches the labels, the captions and
        // the print.
        m_cc[i]->setMaxLength(12);
        h->addWidget(new QLabel(QStringLiteral("Intestazione C/C %1").arg(i + 1), m_panNomi));
        h->addWidget(m_cc[i]);
    }
    auto* ok = new QPushButton(QStringLiteral("Ok"), m_panNomi);
    ok->setObjectName(QStringLiteral("BtOkNomi"));
    h->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &PrNota::BtOkNomi_Click);
    m_panNomi->hide();
    return m_panNomi;
}

QWidget* PrNota::costruisciPannelloSaldi() {
    auto* fondo = new QWidget(this);
    auto* v = new QVBoxLayout(fondo);
    auto* comandi = new QHBoxLayout;
    auto* posizione = new QLabel(fondo);
    posizione->setObjectName(QStringLiteral("NavCaption"));
    common::addNavigatorButtons(
        comandi, fondo, posizione,
        {QStringLiteral("NavPrimo"), QStringLiteral("NavPrec"), QStringLiteral("NavSucc"),
         QStringLiteral("NavUltimo")},
        [this](common::NavigatorStep passo) {
            if (m_movimenti.recordset().recordCount() == 0) return;
            switch (passo) {
            case common::NavigatorStep::First: m_movimenti.moveFirst(); break;
            case common::NavigatorStep::Previous: m_movimenti.movePrevious(); break;
            case common::NavigatorStep::Next: m_movimenti.moveNext(); break;
            case common::NavigatorStep::Last: m_movimenti.moveLast(); break;
            }
        });
    auto* causali = new QPushButton(QStringLiteral("Gestione causali"), fondo);
    causali->setObjectName(QStringLiteral("btCausali"));
    auto* nomi = new QPushButton(QStringLiteral("Descrizione conti"), fondo);
    nomi->setObjectName(QStringLiteral("btNomiConti"));
    comandi->addWidget(causali);
    comandi->addWidget(nomi);
    comandi->addStretch();
    connect(causali, &QPushButton::clicked, this, &PrNota::GestioneCausali);
    connect(nomi, &QPushButton::clicked, m_panNomi, &QWidget::show);
    v->addLayout(comandi);

    auto* saldi = new QGridLayout;
    auto* calcola = new QPushButton(QStringLiteral("Calcola saldi nel periodo"), fondo);
    calcola->setObjectName(QStringLiteral("Command1"));
    m_dal = new QDateEdit(fondo);
    m_dal->setObjectName(QStringLiteral("DataDal"));
    m_al = new QDateEdit(fondo);
    m_al->setObjectName(QStringLiteral("DataAl"));
    for (QDateEdit* d : {m_dal, m_al}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    m_dallInizio = new QCheckBox(QStringLiteral("Dall'inizio"), fondo);
    m_dallInizio->setObjectName(QStringLiteral("Check1"));
    // With "Dall'inizio" ticked the start date is disabled here and ignored by CalcolaSaldi, which
    // then passes no lower bound.
    connect(m_dallInizio, &QCheckBox::toggled, m_dal, [this](bool on) { m_dal->setEnabled(!on); });
    connect(calcola, &QPushButton::clicked, this, [this] {
        ImpostaValuta();
        CalcolaSaldi();
    });
    saldi->addWidget(calcola, 0, 0);
    saldi->addWidget(new QLabel(QStringLiteral("dal:"), fondo), 0, 1);
    saldi->addWidget(m_dal, 0, 2);
    saldi->addWidget(new QLabel(QStringLiteral("al:"), fondo), 0, 3);
    saldi->addWidget(m_al, 0, 4);
    saldi->addWidget(m_dallInizio, 0, 5);
    const char* titoli[] = {"Saldo cassa", "Saldo c/c 1", "Saldo c/c 2", "Saldo c/c 3", "Saldo c/c 4"};
    // Index 0 is cash, 1 to 4 are the accounts; CalcolaSaldi fills the boxes in the same order.
    // Each takes two layout columns, with the label above and the box and currency below, so
    // account 2 starts at column 4.
    for (int i = 0; i < 5; ++i) {
        m_saldi[i] = new QLineEdit(fondo);
        m_saldi[i]->setObjectName(i == 0 ? QStringLiteral("SaldoCassa")
                                         : QStringLiteral("SaldoCC%1").arg(i));
        m_saldi[i]->setReadOnly(true);
        m_saldi[i]->setAlignment(Qt::AlignRight);
        m_valute[i] = new QLabel(QStringLiteral("L."), fondo);
        m_valute[i]->setObjectName(QStringLiteral("Valuta_%1").arg(i));
        saldi->addWidget(new QLabel(QString::fromUtf8(titoli[i]), fondo), 1, 2 * i);
        auto* h = new QHBoxLayout;
        h->addWidget(m_saldi[i]);
        h->addWidget(m_valute[i]);
        saldi->addLayout(h, 2, 2 * i, 1, 2);
    }
    v->addLayout(saldi);
    return fondo;
}

void PrNota::carica() {
    m_causaliMancanti = false;
    m_redim->setAttivo(settings::ParametriIni.Redim_Finestre);
    setWindowTitle(QStringLiteral("Gestione Prima nota contabile agenzia: ") +
                   common::CodAgenziaCorrente);
    try {
        caricaCausali(true);
    } catch (const ordivo::Error&) {
        m_causali.clear();  // an unreadable table counts as no reason at all
    }
    m_causaliMancanti = m_causali.isEmpty();
    m_movimenti.setRecordset(ApriMovimenti(m_db, common::CodAgenziaCorrente));
    m_griglia->setDataSource(&m_movimenti);
    const QDate oggi = vb::today();
    m_al->setDate(oggi);
    m_dal->setDate(QDate(oggi.year(), oggi.month(), 1));
    DataProposta();
    ImpostaValuta();
    ImpostaModifica(false);
    const std::array<QString, 4> nomi = LeggiNomiConti(settings::FileIni);
    // The boxes are filled first because the labels and captions are read back from them, not from
    // the file.
    for (int i = 0; i < 4; ++i) m_cc[i]->setText(nomi[i]);
    AggiornaEtichetteConti();
    AggiornaIntestazioniGriglia();
}

void PrNota::caricaCausali(bool primaCausale) {
    // The list and the combo box are matched by index, so they are refilled together. If the read
    // throws, neither has been touched yet and the old pair still agrees.
    m_causali = LeggiCausali(m_db);
    m_causale->clear();
    for (const CausalePrimaNota& c : std::as_const(m_causali)) m_causale->addItem(c.descr);
    if (primaCausale) m_causale->setCurrentIndex(m_causali.isEmpty() ? -1 : 0);
}

std::optional<CausalePrimaNota> PrNota::causaleCorrente() const {
    const int i = m_causale->currentIndex();
    if (i < 0 || i >= m_causali.size()) return std::nullopt;
    return m_causali[i];
}

std::array<QString, 4> PrNota::nomiConti() const {
    return {m_cc[0]->text(), m_cc[1]->text(), m_cc[2]->text(), m_cc[3]->text()};
}

// The keys are those of kToolbar. While a row is being edited, "Modifica" confirms it and
// "Elimina" abandons it; both handlers look at m_modifica themselves.
void PrNota::Toolbar1_ButtonClick(const QString& chiave) {
    if (chiave == u"Aggiungi") Aggiungi();
    else if (chiave == u"Modifica") Modifica();
    else if (chiave == u"Elimina") Elimina();
    else if (chiave == u"Stampa") Stampa();
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("agenzia.htm"));
    else if (chiave == u"Exit") close();
}

void PrNota::Aggiungi() {
    m_panDati->show();
    m_data->setText(DataProposta().toString(QStringLiteral("dd/MM/yyyy")));
    for (QLineEdit* box : m_importi) box->setText(QStringLiteral("0,00"));
}

void PrNota::OkIns_Click() {
    const std::optional<CausalePrimaNota> causale = causaleCorrente();
    if (!CausaleUtilizzabile(causale)) {
        ui::prompter().msgBox(QString::fromUtf8(kCausaleNulla), ui::vbOKOnly);
        return;
    }
    // The box may still hold what was typed when Ok is pressed without leaving it.
    if (!lasciaData()) return;
    MovimentoPrimaNota m;
    m.agenzia = common::CodAgenziaCorrente;
    m.data = QDate::fromString(m_data->text(), QStringLiteral("dd/MM/yyyy"));
    m.tipo = causale->cod.toString();
    m.descr = m_causale->currentText();
    // Converted straight from the text, so a box that has not lost focus yet needs no pass through
    // lasciaImporto first.
    for (int i = 0; i < 11; ++i) m.importi[i] = ValoreImporto(m_importi[i]->text());
    bool salvato = true;
    try {
        InserisciMovimento(m_db, m);
    } catch (const ordivo::Error& e) {
        salvato = false;  // the panel keeps what was typed
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // Runs after a failed insert too, so the grid is read again in both cases. Only a successful
    // insert hides the panel and hands its date on as the proposed one.
    m_movimenti.refresh();
    if (!salvato) return;
    m_panDati->hide();
    ImpostaDataProposta(m.data);
    ImpostaModifica(false);
}

void PrNota::Modifica() {
    if (m_movimenti.position() < 0) return;
    // The first press opens editing on the current row. The second commits the row, and a refused
    // commit leaves editing on so the values can be corrected.
    if (!m_modifica) {
        ImpostaModifica(true);
        return;
    }
    if (m_griglia->isEditing() && !m_griglia->commitRow()) return;  // the refusal was shown
    ImpostaModifica(false);
}

void PrNota::Elimina() {
    // During editing this command cancels instead of deleting: the row's pending changes are
    // dropped and the last posting becomes current, without a question.
    if (m_modifica) {
        m_griglia->cancelRow();
        if (m_movimenti.recordset().recordCount() > 0) m_movimenti.moveLast();
        ImpostaModifica(false);
        return;
    }
    if (ui::prompter().msgBox(QString::fromUtf8(kConfermaCancellazione), ui::vbOKCancel,
                              QStringLiteral("Attenzione")) != ui::vbOK)
        return;
    db::Recordset& rs = m_movimenti.recordset();
    if (rs.recordCount() == 0 || m_movimenti.position() < 0) return;
    const int posizione = m_movimenti.position();
    try {
        EliminaMovimento(rs);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    m_movimenti.refresh();
    const int righe = m_movimenti.recordset().recordCount();
    // The posting before the deleted one becomes current: position 5 gives 4, and position 0 gives
    // -1, which is raised to 0. The old position had to be saved before the refresh. An emptied
    // book is left without a selection.
    if (righe > 0) m_movimenti.setPosition(std::clamp(posizione - 1, 0, righe - 1));
}

void PrNota::Stampa() {
    // The names come from the boxes, so ones typed but not yet confirmed with Ok are handed over
    // too. StPrima gets them before it is shown.
    const std::array<QString, 4> nomi = nomiConti();
    StPrima::Apri(nomi[0], nomi[1], nomi[2], nomi[3]);
    StPrima::Mostra(m_db, this);
}

void PrNota::GestioneCausali() {
    masterdata::FTabella::instance().Apri(
        QStringLiteral("CAUSALI"), 16772846, QStringLiteral("Causali per prima nota contabile"),
        {QStringLiteral("COD"), QStringLiteral("Codice"), 25, QStringLiteral("K"),
         QStringLiteral("DESCR"), QStringLiteral("Descrizione"), 75, QString()});
    try {
        // The reasons may have changed in the table window, so the list and combo box are read
        // again and the first reason is selected. If the read fails, the old list stays in use.
        caricaCausali(true);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

void PrNota::BtOkNomi_Click() {
    try {
        // If the file cannot be written, the message is shown and the names still apply to this
        // window; the next opening reads the file again.
        ScriviNomiConti(settings::FileIni, nomiConti());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
    }
    AggiornaEtichetteConti();
    AggiornaIntestazioniGriglia();
    m_panNomi->hide();
}

// The one place where editing goes on or off: button text, background, write permission and flag
// change together. It neither commits nor cancels the row itself, so Modifica and Elimina do that
// first. Repeating a call with the same value changes nothing, which matters because the data
// source signals call it as well.
void PrNota::ImpostaModifica(bool on) {
    if (QAction* a = m_toolbar->findChild<QAction*>(QStringLiteral("Modifica")))
        a->setText(on ? QStringLiteral("Conferma") : QStringLiteral("Modifica"));
    m_griglia->setStyleSheet(on ? QStringLiteral("QTableView { background-color: #C0FFFF; }")
                                : QString());
    m_griglia->setAllowUpdate(on);
    m_modifica = on;
}

void PrNota::ImpostaValuta() {
    for (QLabel* v : m_valute) v->setText(QStringLiteral("€"));
}

void PrNota::AggiornaEtichetteConti() {
    for (int i = 0; i < 4; ++i) m_etichetteConti[i]->setText(m_cc[i]->text());
}

void PrNota::AggiornaIntestazioniGriglia() {
    for (int n = 0; n < 4; ++n) {
        // Skips the two cash columns: account 1 (n = 0) has columns 5 and 6, account 4 has 11 and
        // 12. Each column is copied, given its caption and set back, so its field, width and
        // format are preserved.
        const int colonna = kPrimaColonnaImporto + 2 + 2 * n;
        ui::GridColumn entrata = m_griglia->columns()[colonna];
        entrata.caption = QStringLiteral("E. ") + m_cc[n]->text();
        m_griglia->setColumn(colonna, entrata);
        ui::GridColumn uscita = m_griglia->columns()[colonna + 1];
        uscita.caption = QStringLiteral("U. ") + m_cc[n]->text();
        m_griglia->setColumn(colonna + 1, uscita);
    }
}

void PrNota::CalcolaSaldi() {
    const std::optional<QDate> dal =
        m_dallInizio->isChecked() ? std::nullopt : std::optional<QDate>(m_dal->date());
    SaldiPrimaNota s;
    try {
        // The namespace is needed because the member function of the same name hides the free one.
        // On failure the balances shown before stay in place.
        s = accounts::CalcolaSaldi(m_db, common::CodAgenziaCorrente, dal, m_al->date());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    const double totali[] = {s.cassa, s.conti[0], s.conti[1], s.conti[2], s.conti[3]};
    for (int i = 0; i < 5; ++i) {
        const SaldoMostrato m = FormattaSaldo(totali[i]);
        m_saldi[i]->setText(m.testo);
        m_saldi[i]->setStyleSheet(m.positivo ? QStringLiteral("color: #0000C0;")
                                             : QStringLiteral("color: #FF0000;"));
    }
}

// Grid edits follow the entry panel: an amount that is no number is 0, a date is completed.
void PrNota::controllaCella(int colonna, QVariant& valore, bool& annulla) {
    // The text is normalized first and then stored as a QDate, not as a string. A text that cannot
    // be normalized sets annulla, which rejects the cell change. Type and description match
    // neither branch and pass unchanged.
    if (colonna == kColonnaData) {
        const std::optional<QString> data = NormalizzaDataMovimento(valore.toString());
        if (!data) {
            ui::prompter().msgBox(QString::fromUtf8(kDataNonCorretta), ui::vbInformation);
            annulla = true;
            return;
        }
        valore = QDate::fromString(*data, QStringLiteral("dd/MM/yyyy"));
    } else if (colonna >= kPrimaColonnaImporto) {
        valore = ValoreImporto(valore.toString());
    }
}

void PrNota::lasciaImporto(QLineEdit* box) { box->setText(NormalizzaImporto(box->text())); }

bool PrNota::lasciaData() {
    const std::optional<QString> data = NormalizzaDataMovimento(m_data->text());
    if (data) {
        m_data->setText(*data);
        return true;
    }
    // The rejected text is replaced with the proposed date, so the box does not keep an unusable
    // one. OkIns_Click stops on false, which lets the user see the substitute before saving.
    ui::prompter().msgBox(QString::fromUtf8(kDataNonCorretta), ui::vbInformation);
    m_data->setText(DataProposta().toString(QStringLiteral("dd/MM/yyyy")));
    return false;
}

bool PrNota::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_data) lasciaData();
        for (QLineEdit* box : m_importi)
            if (watched == box) lasciaImporto(box);
    } else if (watched == m_griglia && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !m_griglia->isEditing()) {
        // Delete pressed with no cell editor open acts as the toolbar's "Elimina", and returning
        // true keeps the key from the grid. In an open editor the key goes on to edit the text.
        Elimina();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::accounts
