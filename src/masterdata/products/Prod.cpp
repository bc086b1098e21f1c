// The product card's construction and load; its behaviour is split by concern across
// ProdProdotti.cpp, ProdListini.cpp and ProdComandi.cpp.
#include "masterdata/products/Prod.h"

#include "masterdata/products/ProdCampi.h"
#include "masterdata/products/ProdLogic.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/MascheraCampoAgente.h"
#include "common/ProgramState.h"
#include "common/clsRimappaTastiera.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace ordivo::masterdata {

namespace {

// "Listini" is ready once the price-list manager is plugged in (ApriGestListini).
const common::TastoScheda kTasti[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuovo prodotto"},
    {"Modifica", "Modifica", "Modifica prodotto visualizzato"},
    {"Elimina", "Elimina", "Elimina prodotto selezionato"},
    {"GestListini", "Listini", "Gestione listini"},
    {"Copia", "Copia", "Copia articolo"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

// The change is made on a copy of the widget's own palette, so its other colours stay as they
// were. Base is the background role of text boxes, which is why it is the one set.
void colora(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

}  // namespace

Prod& Prod::instance() { return ui::SharedInstance<Prod>::get(); }

// m_righe is bound to the same database that db() returns: the one passed in, or DbPrincipale when
// the pointer is null. Both places must keep the same fallback, or the card would read products
// from one database and list rows from another.
Prod::Prod(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database), m_righe(database ? *database : common::DbPrincipale) {
    std::optional<ui::WaitCursor> clessidra(std::in_place);
    resize(980, 680);
    // The widgets must exist before anything below runs, since the later steps use the pointers
    // that costruisci fills without testing them.
    costruisci();
    m_tasti = new common::clsRimappaTastiera(this);
    m_tasti->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    common::CentraForm(*this);
    m_data->setText(vb::Format(vb::Variant::date(vb::today()), QStringLiteral("Long Date")));
    CaricaTabelle();
    CaricaAlberoTabelle();
    ImpostaModoModifica(false);
    const common::UtenteAgente utente{common::Login.UtenteLimitato, {}};
    for (int i : {kValoreProvv, kValoreProvSub})
        common::MascheraCampoAgente(*m_txtFldRel[size_t(i)], utente, true, {});
    // Box, label and finder button are switched together, so that no orphan label or button is
    // left when sizes are not in use.
    const bool taglie = settings::ParametriIni.TaglieColori;
    m_txtFld[kCampoTaglia]->setVisible(taglie);
    m_etichette[kCampoTaglia]->setVisible(taglie);
    m_findTaglia->setVisible(taglie);
    // Stays false while CaricaTabelle loads the products and lists and calls listinoCambiato, and
    // turns true only once that first load is over.
    m_salvaRelAbilitato = true;
    // Only captions change here, not the fields behind them. List value 14, for instance, is built
    // with the label "Pz x Pallet:" and is then shown as "Altezza cm.".
    if (settings::ParametriIni.SettoreTessile) {
        m_etichette[2]->setText(QStringLiteral("Articolo"));
        m_cmbOrd->setItemText(2, QStringLiteral("Articolo"));
        m_etichetteRel[14]->setText(QStringLiteral("Altezza cm."));
    }
    BloccaCampiRiservati();
    // findChildren walks the whole tree of widgets that exist at this moment, so this stays last:
    // a widget created later does not pass through eventFilter unless it is given the filter
    // itself.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

db::Database& Prod::db() { return m_db ? *m_db : common::DbPrincipale; }

// costruisciTestata has to run before costruisciSchede, because it creates the twenty product
// boxes and labels and the second method places seven of them on the packaging tab.
void Prod::costruisci() {
    m_toolbar = costruisciToolbar();
    m_data = new QLabel(this);
    m_data->setObjectName(QStringLiteral("Data"));
    auto* layout = new QVBoxLayout(this);
    // As the layout's menu bar, the toolbar sits above the other rows and outside the layout's
    // margins.
    layout->setMenuBar(m_toolbar);
    layout->addWidget(m_data, 0, Qt::AlignRight);
    layout->addWidget(costruisciStriscia());
    layout->addWidget(costruisciTestata());
    auto* centro = new QHBoxLayout;
    centro->addWidget(costruisciSchede(), 1);
    centro->addWidget(costruisciAlbero());
    layout->addLayout(centro, 1);
}

QToolBar* Prod::costruisciToolbar() {
    return common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)},
        [](const QString& chiave) {
            // The std::function converts to false while no manager is plugged in; the other keys
            // are ready regardless.
            return chiave != u"GestListini" || static_cast<bool>(ApriGestListini);
        },
        [this](const QString& chiave) { comando(chiave); }, std::nullopt);
}

QWidget* Prod::costruisciStriscia() {
    auto* striscia = new QGroupBox(QStringLiteral("Ordina & Ricerca per ..."), this);
    m_cmbOrd = new QComboBox(striscia);
    m_cmbOrd->setObjectName(QStringLiteral("cmbOrd"));
    for (int i = 0; i < kNumeroOrdinamenti; ++i) m_cmbOrd->addItem(VoceOrdinamento(i, false));
    // Connected after the entries are added: a combo box selects its first item as soon as it
    // stops being empty, and that would call CaricaProdotti while the card is still being built.
    connect(m_cmbOrd, &QComboBox::currentIndexChanged, this, [this] { CaricaProdotti(); });
    m_barraNavigatore = new QWidget(striscia);
    m_barraNavigatore->setObjectName(QStringLiteral("DtProd"));
    auto* nav = new QHBoxLayout(m_barraNavigatore);
    nav->setContentsMargins(0, 0, 0, 0);
    m_navigatore = new QLabel(m_barraNavigatore);
    m_navigatore->setObjectName(QStringLiteral("DtProdCaption"));
    // The number is both the move and the source of the object name: -2 first, -1 back, 1 forward,
    // 2 last, giving DtProd0, DtProd1, DtProd3 and DtProd4. The caption label is inserted after
    // "<", between the two pairs of buttons.
    const std::pair<const char*, int> mosse[] = {{"|<", -2}, {"<", -1}, {">", 1}, {">|", 2}};
    for (const auto& [testo, mossa] : mosse) {
        auto* b = new QPushButton(QString::fromUtf8(testo), m_barraNavigatore);
        b->setAutoDefault(false);
        b->setObjectName(QStringLiteral("DtProd%1").arg(mossa + 2));
        connect(b, &QPushButton::clicked, this, [this, m = mossa] {
            const int n = m_prodotti.isOpen() ? m_prodotti.recordset().recordCount() : 0;
            const int da = m_prodotti.position();
            // With 10 products and position 4, ">" asks for 5 and ">|" for 9. The target is not
            // limited here: "<" at position 0 passes -1, and ">|" on an empty or closed set also
            // passes -1, so vaiA is what receives out-of-range positions.
            vaiA(m == -2 ? 0 : m == 2 ? n - 1 : da + m, false);
        });
        nav->addWidget(b);
        if (mossa == -1) nav->addWidget(m_navigatore, 1, Qt::AlignCenter);
    }
    auto* cerca = new QPushButton(QStringLiteral("Ricerca"), striscia);
    cerca->setObjectName(QStringLiteral("PulsRicerca_0"));
    cerca->setAutoDefault(false);
    connect(cerca, &QPushButton::clicked, this, [this] { chiediRicerca(); });
    m_ricercaAncora = new QPushButton(QStringLiteral("Ricerca ancora..."), striscia);
    m_ricercaAncora->setObjectName(QStringLiteral("PulsRicerca_1"));
    m_ricercaAncora->setAutoDefault(false);
    m_ricercaAncora->hide();
    // m_testoRicerca is read at the click, not now, so the button repeats whatever search text is
    // stored by then.
    connect(m_ricercaAncora, &QPushButton::clicked, this, [this] { Ricerca(m_testoRicerca); });
    auto* lettere = new QHBoxLayout;
    lettere->setSpacing(1);
    lettere->addWidget(new QLabel(QStringLiteral("Ricerca per iniziale..."), striscia));
    for (int i = 0; i < 26; ++i) {
        const QChar l(u'A' + i);
        // The "&" makes the letter a mnemonic, so Alt+A works like a click on the first button.
        // The letter is captured by value, which gives each button its own.
        auto* b = new QPushButton(QStringLiteral("&") + l, striscia);
        b->setObjectName(QStringLiteral("BT_%1").arg(i));
        b->setAutoDefault(false);
        b->setMaximumWidth(26);
        connect(b, &QPushButton::clicked, this, [this, l] { lettera(l); });
        lettere->addWidget(b);
    }
    auto* riga = new QHBoxLayout;
    riga->addWidget(m_cmbOrd);
    riga->addWidget(m_barraNavigatore, 1);
    riga->addWidget(cerca);
    riga->addWidget(m_ricercaAncora);
    auto* l = new QVBoxLayout(striscia);
    l->addLayout(riga);
    l->addLayout(lettere);
    return striscia;
}

QWidget* Prod::costruisciTestata() {
    m_frmTest = new QFrame(this);
    m_frmTest->setObjectName(QStringLiteral("FrmTest"));
    auto* g = new QGridLayout(m_frmTest);
    // Creates all twenty boxes, but the metti calls below place only thirteen in this frame.
    // Numbers 9, 12, 14, 15, 16, 17 and 19 wait, as children of the dialog, until costruisciSchede
    // adds them to its grid.
    for (int i = 0; i < kCampi; ++i) {
        const CampoProdotto& c = kCampiProdotto[size_t(i)];
        QWidget* box;
        // The description is the one multi-line box, which is why m_txtFld holds plain QWidget
        // pointers and the text is read through testoDi.
        if (i == kCampoDescr) {
            auto* t = new QPlainTextEdit(this);
            t->setMaximumHeight(54);
            box = t;
        } else {
            auto* t = new QLineEdit(this);
            t->setMaxLength(c.max);
            if (c.tipo == TipoCampo::Numero) t->setAlignment(Qt::AlignRight);
            if (i == kCampoUnm) t->setAlignment(Qt::AlignRight);
            box = t;
        }
        box->setObjectName(QStringLiteral("TxtFld_%1").arg(i));
        colora(box, QColor(192, 255, 192));
        m_txtFld[size_t(i)] = box;
        m_etichette[size_t(i)] = new QLabel(QString::fromUtf8(c.etichetta), this);
    }
    for (int i : {4, 5, 13}) m_txtFld[size_t(i)]->setEnabled(false);  // filled by the combos
    m_txtFld[kCampoTaglia]->setEnabled(false);                        // by the size finder
    m_etichette[12]->setToolTip(QStringLiteral("Quantità minima ordinabile (espressa in confezioni)"));
    m_ditta = {new QComboBox(m_frmTest), QStringLiteral("FORNITORE"), kCampoDitta};
    m_linea = {new QComboBox(m_frmTest), QStringLiteral("LINEA"), kCampoLinea};
    m_tipo = {new QComboBox(m_frmTest), QStringLiteral("COD_TIPO"), kCampoTipo};
    m_stagione = {new QComboBox(m_frmTest), QStringLiteral("STAGIONE"), -1};
    // Pointers to the member Combos, not copies: the lambdas below keep them, and they stay valid
    // for as long as the dialog does.
    const std::pair<Combo*, const char*> nomi[] = {{&m_ditta, "DbCmbDitta"}, {&m_linea, "dbCmbLinea"},
                                                   {&m_tipo, "DbCmbTipoProd"}, {&m_stagione, "DbCmbStag"}};
    for (auto [c, nome] : nomi) {
        c->combo->setObjectName(QString::fromUtf8(nome));
        // activated is emitted for a choice made by the user, not for setCurrentIndex, so filling
        // or positioning a combo from code does not run aggiornaCodiceCombo.
        connect(c->combo, &QComboBox::activated, this, [this, c] { aggiornaCodiceCombo(*c); });
    }
    m_findTaglia = new QPushButton(QStringLiteral("..."), m_frmTest);
    m_findTaglia->setObjectName(QStringLiteral("FindTaglia"));
    m_findTaglia->setAutoDefault(false);
    connect(m_findTaglia, &QPushButton::clicked, this, [this] { scegliTaglia(); });
    // Puts label i at column col and its box in the next one, over span columns. metti(3, 1, 0, 5)
    // gives row 1 with the label in column 0 and the description across columns 1 to 5.
    auto metti = [&](int i, int r, int col, int span = 1) {
        g->addWidget(m_etichette[size_t(i)], r, col);
        g->addWidget(m_txtFld[size_t(i)], r, col + 1, 1, span);
    };
    metti(0, 0, 0); metti(1, 0, 2); metti(2, 0, 4);
    metti(3, 1, 0, 5);
    metti(18, 2, 0, 5);
    // For the coded fields the label takes column 0, the code box column 1 and the combo columns 2
    // and 3, which leaves column 4 onwards for the fields on the right.
    metti(5, 3, 0); g->addWidget(m_ditta.combo, 3, 2, 1, 2);
    metti(4, 4, 0); g->addWidget(m_linea.combo, 4, 2, 1, 2);
    metti(13, 5, 0); g->addWidget(m_tipo.combo, 5, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Stagione:"), m_frmTest), 6, 0);
    g->addWidget(m_stagione.combo, 6, 1, 1, 3);
    metti(6, 3, 4); metti(7, 4, 4); metti(10, 5, 4); metti(11, 6, 4);
    metti(8, 7, 0); g->addWidget(m_findTaglia, 7, 2);
    return m_frmTest;
}

// Builds the row for list value i (label, box and, where the table asks for one, a currency label)
// and returns it for the caller to place. It also records the pieces in m_txtFldRel,
// m_etichetteRel and m_lValuta. Value 9, for example, has currency slot 3, so its row ends with
// LValuta_3.
QWidget* Prod::costruisciValoreListino(int i, const QString& etichetta) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("TxtFldRel_%1").arg(i));
    box->setAlignment(Qt::AlignRight);
    const int max = kValoriMostrati[size_t(i)].max;
    // A limit of 0 in the table, as for "Aliquota IVA:", leaves the box at Qt's default length.
    if (max > 0) box->setMaxLength(max);
    colora(box, QColor(255, 255, 192));
    m_txtFldRel[size_t(i)] = box;
    m_etichetteRel[size_t(i)] = new QLabel(etichetta, this);
    auto* riga = new QWidget(this);
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_etichetteRel[size_t(i)]);
    l->addWidget(box, 1);
    const int valuta = kValoriMostrati[size_t(i)].valuta;
    if (valuta >= 0) {
        m_lValuta[size_t(valuta)] = new QLabel(riga);
        m_lValuta[size_t(valuta)]->setObjectName(QStringLiteral("LValuta_%1").arg(valuta));
        l->addWidget(m_lValuta[size_t(valuta)]);
    }
    return riga;
}

QWidget* Prod::costruisciSchede() {
    auto* schede = new QTabWidget(this);
    schede->setObjectName(QStringLiteral("SSTab1"));
    auto* economiche = new QWidget(schede);
    auto* frmComm = new QGroupBox(QStringLiteral("Caratteristiche Commerciali"), economiche);
    auto* frmSconti = new QGroupBox(QStringLiteral("Sconti & Provvigioni"), economiche);
    auto* frmComp = new QGroupBox(QStringLiteral("Caratteristiche Confezionamento"), schede);
    auto* lComm = new QVBoxLayout(frmComm);
    auto* lSconti = new QVBoxLayout(frmSconti);
    auto* lComp = new QGridLayout(frmComp);
    auto* sconti = new QHBoxLayout;
    int posto = 0;
    for (int i = 0; i < kNumeroValoriListino; ++i) {
        const ValoreMostrato& v = kValoriMostrati[size_t(i)];
        QWidget* riga = costruisciValoreListino(i, QString::fromUtf8(v.etichetta));
        // Values 4 to 8 are the five discounts and share one horizontal line, so they are caught
        // before the table's place is looked at. The rest go to the group the table names;
        // packaging values fill column 1 of the grid from row 0 down.
        if (i >= 4 && i <= 8) sconti->addWidget(riga);
        else if (v.posto == PostoValore::Commerciale) lComm->addWidget(riga);
        else if (v.posto == PostoValore::Sconti) lSconti->addWidget(riga);
        else lComp->addWidget(riga, posto++, 1);
        // Adding the line right after value 8 puts it above the "Sconto Ass.:" row, which is value
        // 9.
        if (i == 8) lSconti->addLayout(sconti);
    }
    // Taken after the loop, since the label pointers are null until costruisciValoreListino has
    // made them. BloccaCampiRiservati hides this set.
    m_etichetteRiservate = {m_etichetteRel[10], m_etichetteRel[18], m_etichetteRel[19]};
    m_imgNoDef = new QLabel(QStringLiteral("Prodotto non presente nel listino"), frmSconti);
    m_imgNoDef->setObjectName(QStringLiteral("ImgNoDef"));
    lSconti->addWidget(m_imgNoDef);
    int r = 0;
    // These are the product boxes left unplaced by costruisciTestata. They take columns 2 and 3,
    // with their own row count, beside the list values in column 1.
    for (int i : {9, 12, 14, 15, 16, 17, 19}) {
        lComp->addWidget(m_etichette[size_t(i)], r, 2);
        lComp->addWidget(m_txtFld[size_t(i)], r++, 3);
    }
    auto* lEco = new QHBoxLayout(economiche);
    lEco->addWidget(frmComm);
    lEco->addWidget(frmSconti);
    schede->addTab(economiche, QStringLiteral("Caratteristiche economiche"));
    schede->addTab(frmComp, QStringLiteral("Caratteristiche di confezionamento"));

    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DbGList"));
    m_griglia->setAllowUpdate(false);
    m_griglia->setColumns(ui::lockedColumns({{"Descrizione", "DESCR"},
                                             {"Valido dal", "VAL_DA", "dd-mmm-yyyy"},
                                             {"Al", "VAL_AL", "dd-mmm-yyyy"},
                                             {"Valuta", "VALUTA"}}));
    m_griglia->hooks().rowColChange = [this](int, int) { listinoCambiato(); };
    auto* listini = new QGroupBox(QStringLiteral("Listini Definiti"), this);
    (new QVBoxLayout(listini))->addWidget(m_griglia);

    m_link = new QLineEdit(this);
    m_link->setObjectName(QStringLiteral("TxtLink"));
    auto* mostra = new QPushButton(QStringLiteral(">>"), this);
    mostra->setObjectName(QStringLiteral("Command1"));
    mostra->setToolTip(QStringLiteral("Visualizza il link impostato"));
    mostra->setAutoDefault(false);
    connect(mostra, &QPushButton::clicked, this, [this] { apriLink(); });
    m_command2 = new QPushButton(QStringLiteral("Agg/Modifica Link"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setToolTip(QStringLiteral("Aggiunge o modifica il link"));
    m_command2->setAutoDefault(false);
    connect(m_command2, &QPushButton::clicked, this, [this] { scegliLink(); });
    auto* link = new QHBoxLayout;
    link->addWidget(new QLabel(QStringLiteral("Link:"), this));
    link->addWidget(m_link, 1);
    link->addWidget(mostra);
    link->addWidget(m_command2);

    auto* pannello = new QWidget(this);
    auto* l = new QGridLayout(pannello);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(schede, 0, 0);
    l->addWidget(listini, 0, 1);
    l->addLayout(link, 1, 0, 1, 2);
    l->setColumnStretch(0, 3);
    l->setColumnStretch(1, 2);
    return pannello;
}

// Reloads a combo from its lookup table: the readable text is shown and the code travels as the
// item's data. Clearing first avoids duplicates when it is filled again, and index -1 at the end
// leaves nothing chosen, where Qt would otherwise select the first row.
void Prod::caricaCombo(Combo& c, const TabellaRicerca& tabella) {
    c.combo->clear();
    db::Recordset rs = db().openRecordset(tabella.sql, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        c.combo->addItem(rs.value(tabella.mostra).toString(), rs.value(tabella.codice));
    c.combo->setCurrentIndex(-1);
}

void Prod::CaricaTabelle() {
    caricaCombo(m_ditta, TabellaDiRicerca(Ricerca::Ditte));
    caricaCombo(m_linea, TabellaDiRicerca(Ricerca::Linee));
    caricaCombo(m_tipo, TabellaDiRicerca(Ricerca::Tipi));
    caricaCombo(m_stagione, TabellaDiRicerca(Ricerca::Stagioni));
    {
        // The signal is blocked because a change of index would already run CaricaProdotti, and
        // the explicit call below would then load the products a second time. The inner scope ends
        // the block before that call.
        const QSignalBlocker blocco(m_cmbOrd);
        m_cmbOrd->setCurrentIndex(0);
    }
    CaricaProdotti();
    m_listini.setRecordset(db().openRecordset(QueryListini()));
    m_griglia->setDataSource(&m_listini);
    // An empty set has no row to bookmark, so the grid is positioned only when there is one.
    // listinoCambiato runs in either case, so it must also cope with having no current list.
    if (m_listini.recordset().recordCount() > 0) {
        m_listini.recordset().moveFirst();
        m_griglia->setBookmark(m_listini.recordset().bookmark());
    }
    listinoCambiato();
}

// Restricts the list values for logins that ListiniNonAbilitati singles out. It only takes away:
// nothing here makes a box editable or visible again, and the constructor calls it once, so the
// login must be set before the card is first created.
void Prod::BloccaCampiRiservati() {
    if (!ListiniNonAbilitati(common::Login.UtenteLimitato, common::Login.ModalitaRistretta)) return;
    // Prices, discounts and the like stay readable but cannot be typed over; the values in the
    // next loop disappear altogether.
    for (int i : {0, 1, 4, 5, 6, 7, 8, 9}) m_txtFldRel[size_t(i)]->setReadOnly(true);
    for (int i : {10, 11, 18, 19, 21, 22, 2}) m_txtFldRel[size_t(i)]->hide();
    // These are currency slots, not value numbers: in kValoriMostrati, slots 2, 4 and 5 belong to
    // values 2, 18 and 19, which were just hidden.
    for (int i : {2, 4, 5}) m_lValuta[size_t(i)]->hide();
    for (QLabel* l : m_etichetteRiservate) l->hide();
}

}  // namespace ordivo::masterdata
