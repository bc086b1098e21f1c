// "Rilevamento Prezzi": firm panel, survey list, entry panel and toolbar.
#include "pricing/surveys/FRilPrezzi.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "common/clsRimappaTastiera.h"
#include "masterdata/codetables/FTabella.h"

#include "platform/db/Database.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::pricing {

namespace {

// Builds the price survey dialog of one client and switches it between browsing and entry. ApriQui
// loads firms, positions and currencies and settles the firm and the conversion factor; only then
// does Ricerca turn the panel's choices into a query whose snapshot feeds the grid. The recordsets
// behind the combos stay open and a combo index is also a row number in them, so a combo and its
// recordset must be reloaded together. Confirming an entry gathers the boxes into a Rilevazione,
// which the logic functions store before the grid is queried again.
const char* const kTasti[][3] = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuovo rilevamento"},
    {"Elimina", "Elimina", "Elimina rilevamento selezionato"},
    {"Posizionamento", "Posizione", "Tabella posizionamenti"},
    {"Stampa", "Stampa", "Stampa"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"}};

// The three sections are for positive, negative and zero values: a price has one to four decimals,
// while zero is a bare 0.
constexpr auto kFormatoPrezzo = "###,##0.0###;;0";

// Returns the widget it was given, so creating, naming and assigning it fit in one expression.
template <typename T>
T* nominato(T* w, const char* nome) {
    w->setObjectName(QLatin1String(nome));
    return w;
}

// Fills a combo with one field of every row; the rows stay in the recordset, index for index.
void Riempi(QComboBox* combo, db::Recordset& rs, const char* campo) {
    // Without the blocker, clear and the first addItem would fire currentIndexChanged and run the
    // handlers on a half-filled combo. Callers that need the handler's effect must therefore call
    // it themselves afterwards.
    const QSignalBlocker blocco(combo);
    combo->clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) combo->addItem(rs.value(QLatin1String(campo)).toString());
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// Gives the zero-based row of the first exact, case-sensitive match, which is also the combo
// index: with codes A, B, B, looking for B gives 1. The recordset is left on that row, or past the
// end when the result is -1.
int Trova(db::Recordset& rs, const char* campo, const QString& valore) {
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i)
        if (rs.value(QLatin1String(campo)).toString() == valore) return i;
    return -1;
}

// Leaves the recordset on row i, and valutaCorrente relies on that to read a second field. An
// index of -1, a combo without a choice, gives an empty string before the recordset is touched.
QString Valore(db::Recordset& rs, int i, const char* campo) {
    if (i < 0 || i >= rs.recordCount()) return {};
    rs.setAbsolutePosition(i);
    return rs.value(QLatin1String(campo)).toString();
}

// Enter in a box: runs azione instead of typing the key.
class Invio : public QObject {
public:
    // The box becomes the filter's parent, so the filter is destroyed with it and callers need not
    // keep the pointer.
    Invio(QWidget* box, std::function<void()> azione) : QObject(box), m_azione(std::move(azione)) {
        box->installEventFilter(this);
    }
    // Returning true consumes the key, so Enter reaches neither the box nor the dialog, where it
    // could press a default button.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        m_azione();
        return true;
    }

private:
    std::function<void()> m_azione;
};

}  // namespace

FRilPrezzi& FRilPrezzi::instance() { return ui::SharedInstance<FRilPrezzi>::get(); }

// Only builds the widgets and reads no data; ApriQui fills them.
FRilPrezzi::FRilPrezzi(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("FRilPrezzi"));
    setWindowTitle(QStringLiteral("Rilevamento Prezzi"));
    resize(900, 640);
    auto* barra = nominato(new QToolBar(this), "Toolbar1");
    for (int i = 0; i < 6; ++i) {
        // The key, not the caption, identifies a button in Toolbar1_ButtonClick, because
        // ImpostaModoInserimento changes the captions of the first two. That method also addresses
        // the buttons by position, so the order of kTasti matters.
        const QString chiave = QString::fromUtf8(kTasti[i][0]);
        m_tasti[i] = barra->addAction(QString::fromUtf8(kTasti[i][1]));
        m_tasti[i]->setObjectName(chiave);
        m_tasti[i]->setToolTip(QString::fromUtf8(kTasti[i][2]));
        connect(m_tasti[i], &QAction::triggered, this, [this, chiave] { Toolbar1_ButtonClick(chiave); });
    }
    m_griglia = nominato(new ui::BoundGrid(this), "DbGRil");
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    // The grid is bound once to this data source; Ricerca later replaces the recordset inside it.
    m_griglia->setDataSource(&m_rilevazioni);
    // The field names are the aliases given in QueryRilevazioni, so a renamed alias must be
    // changed here too.
    m_griglia->setColumns({{"Codice", "CODPRO", {}, true},
                           {"Descrizione", "DESCR", {}, true},
                           {"Data Rilev.", "DATARIL", "dd/mm/yyyy", true},
                           {"P.zo Pubb.", "PREZZOPUB", kFormatoPrezzo, true},
                           {"P.zo Promo.", "PREZZOPROMO", kFormatoPrezzo, true},
                           {"Facing", "FACING", {}, true},
                           {"Posizione", "POSIZ", {}, true},
                           {"Note", "NOTARIL", {}, true}});
    auto* elenco = new QGroupBox(QStringLiteral("Prodotti Controllati"), this);
    (new QVBoxLayout(elenco))->addWidget(m_griglia);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra);
    layout->addWidget(new QLabel(QStringLiteral("Menu rilevamento prezzi"), this));
    layout->addWidget(creaDitta());
    layout->addWidget(elenco, 1);
    layout->addWidget(creaInserimento());
    layout->addWidget(creaStampa());
    m_tastiera = new common::clsRimappaTastiera(this);
}

FRilPrezzi::~FRilPrezzi() = default;

// Uses the database given to the constructor, or the program's main one when none was given.
db::Database& FRilPrezzi::db() { return m_db ? *m_db : common::DbPrincipale; }

QWidget* FRilPrezzi::creaDitta() {
    m_frmDitta = nominato(new QGroupBox(this), "FrmDitta");
    auto* g = new QGridLayout(m_frmDitta);
    m_txtCodForn = nominato(new QLineEdit(m_frmDitta), "TxtCodForn");
    m_cmbForn = nominato(new QComboBox(m_frmDitta), "DBCmbForn");
    m_cmbValuta = nominato(new QComboBox(m_frmDitta), "DBCmbValuta");
    g->addWidget(new QLabel(QStringLiteral("Ditta Mandante:"), m_frmDitta), 0, 0);
    g->addWidget(m_txtCodForn, 0, 1);
    g->addWidget(m_cmbForn, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Valuta importi:"), m_frmDitta), 1, 0);
    g->addWidget(m_cmbValuta, 1, 1);
    auto* ord = nominato(new QGroupBox(QStringLiteral("Ordina per ..."), m_frmDitta), "FrmOrd");
    auto* lo = new QHBoxLayout(ord);
    auto* gruppo = new QButtonGroup(this);
    const char* ordini[] = {"Codice", "Descrizione", "Posizionamento", "N. Facing"};
    for (int i = 0; i < 4; ++i) {
        m_optOrd[i] = new QRadioButton(QString::fromUtf8(ordini[i]), ord);
        m_optOrd[i]->setObjectName(QStringLiteral("OptOrd%1").arg(i));
        gruppo->addButton(m_optOrd[i], i);
        lo->addWidget(m_optOrd[i]);
    }
    // The defaults are ascending order by code, with surveyed products only.
    m_optOrd[0]->setChecked(true);
    auto* ud = nominato(new QGroupBox(m_frmDitta), "FrmUD");
    auto* lu = new QVBoxLayout(ud);
    m_crescente = nominato(new QRadioButton(QStringLiteral("Ordine Crescente"), ud), "OptUD3");
    auto* decrescente = nominato(new QRadioButton(QStringLiteral("Ordine Decrescente"), ud), "OptUD2");
    m_crescente->setChecked(true);
    lu->addWidget(m_crescente);
    lu->addWidget(decrescente);
    // These two buttons get a parent of their own because radio buttons exclude each other within
    // a parent; directly in the firm panel they would not be kept apart as a separate choice.
    auto* prod = new QWidget(m_frmDitta);
    auto* lp = new QVBoxLayout(prod);
    auto* rilevati = nominato(new QRadioButton(QStringLiteral("Mostra solo i prodotti rilevati"), prod), "OptProd0");
    m_tutti = nominato(new QRadioButton(QStringLiteral("Mostra tutti  i prodotti "), prod), "OptProd1");
    rilevati->setChecked(true);
    lp->addWidget(rilevati);
    lp->addWidget(m_tutti);
    g->addWidget(ord, 2, 0, 1, 3);
    g->addWidget(ud, 0, 3, 2, 1);
    g->addWidget(prod, 2, 3);
    // The signal is clicked, which setChecked does not emit, so the defaults set above start no
    // query. It also fires once per click, where toggled would fire for both the button left and
    // the button chosen.
    for (QRadioButton* b : {m_optOrd[0], m_optOrd[1], m_optOrd[2], m_optOrd[3], m_crescente,
                            decrescente, rilevati, m_tutti})
        connect(b, &QRadioButton::clicked, this, [this] { Ricerca(); });
    connect(m_cmbForn, &QComboBox::currentIndexChanged, this, [this](int i) { dittaCorrente(i); });
    connect(m_cmbValuta, &QComboBox::currentIndexChanged, this, [this](int i) { valutaCorrente(i); });
    new Invio(m_txtCodForn, [this] { codiceDitta(); });
    return m_frmDitta;
}

QWidget* FRilPrezzi::creaInserimento() {
    m_frmEdit = nominato(new QGroupBox(this), "FrmEdit");
    auto* g = new QGridLayout(m_frmEdit);
    m_txtCodProd = nominato(new QLineEdit(m_frmEdit), "TxtCodProd");
    m_cmbProd = nominato(new QComboBox(m_frmEdit), "DbCmbProd");
    m_txtPrezzoPub = nominato(new QLineEdit(m_frmEdit), "TxtPrezzoPub");
    m_txtPrezzoPromo = nominato(new QLineEdit(m_frmEdit), "TxtPrezzoPromo");
    m_txtFacing = nominato(new QLineEdit(m_frmEdit), "TxtFacing");
    m_cmbPos = nominato(new QComboBox(m_frmEdit), "DbCmbPos");
    m_txtNote = nominato(new QLineEdit(m_frmEdit), "TxtNote");
    m_dtRilev = nominato(new QDateEdit(m_frmEdit), "DtRilev");
    m_dtRilev->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dtRilev->setCalendarPopup(true);
    for (int i = 0; i < 2; ++i) {
        m_lVal[i] = new QLabel(m_frmEdit);
        m_lVal[i]->setObjectName(QStringLiteral("LVal%1").arg(i));
    }
    g->addWidget(new QLabel(QStringLiteral("Prodotto"), m_frmEdit), 0, 0);
    g->addWidget(m_txtCodProd, 0, 1);
    g->addWidget(m_cmbProd, 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Prezzo al Pubblico"), m_frmEdit), 1, 0);
    g->addWidget(m_txtPrezzoPub, 1, 1);
    g->addWidget(m_lVal[0], 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Prezzo Promozione"), m_frmEdit), 2, 0);
    g->addWidget(m_txtPrezzoPromo, 2, 1);
    g->addWidget(m_lVal[1], 2, 2);
    g->addWidget(new QLabel(QStringLiteral("N. Facing"), m_frmEdit), 3, 0);
    g->addWidget(m_txtFacing, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Posizionamento:"), m_frmEdit), 4, 0);
    g->addWidget(m_cmbPos, 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Note:"), m_frmEdit), 5, 0);
    g->addWidget(m_txtNote, 5, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data rilevazione"), m_frmEdit), 6, 0);
    g->addWidget(m_dtRilev, 6, 1);
    connect(m_cmbProd, &QComboBox::currentIndexChanged, this, [this](int i) { prodottoCorrente(i); });
    new Invio(m_txtCodProd, [this] { codiceProdotto(); });
    const std::pair<QWidget*, QWidget*> catena[] = {{m_txtPrezzoPub, m_txtPrezzoPromo},
                                                    {m_txtPrezzoPromo, m_txtFacing},
                                                    {m_txtFacing, m_cmbPos},
                                                    {m_cmbPos, m_txtNote}};
    // Enter moves the focus from public price to promotion price, facing, position and note. The
    // note box ends the chain and has no filter.
    for (const auto& [da, a] : catena) new Invio(da, [a] { a->setFocus(); });
    m_frmEdit->hide();
    return m_frmEdit;
}

void FRilPrezzi::Apri(const QString& Cliente, const QString& ValDefault, const DatiCliente& scheda) {
    instance().ApriQui(Cliente, ValDefault, scheda);
}

void FRilPrezzi::ApriQui(const QString& Cliente, const QString& ValDefault,
                         const DatiCliente& scheda, bool mostra) {
    m_cliente = Cliente;
    // The default currency must be known before the currency query below, which takes it as a
    // parameter.
    m_valDefault = ValDefault.isEmpty() ? common::RicavaValutaRiferimento(db()) : ValDefault;
    m_scheda = scheda;
    // A card passed by the caller wins; the client table is read only when the card has no code.
    // If the client is not found, the card stays as it was passed.
    if (m_scheda.codice.isEmpty()) {
        db::Recordset cli = db().openRecordset(
            QStringLiteral("SELECT CODICE, RAGSOC, INDIR, LOC FROM CLIENTI WHERE CODICE=?"),
            db::RecordsetType::Snapshot, {Cliente});
        if (!cli.eof())
            m_scheda = {cli.value(0).toString(), cli.value(1).toString(), cli.value(2).toString(),
                        cli.value(3).toString()};
    }
    common::CentraForm(*this);
    m_tastiera->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    m_ditte = db().openRecordset(QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                                 db::RecordsetType::Snapshot);
    caricaPosizioni();
    // The default currency is added whatever its TIPO, so that it can be preselected below.
    m_valute = db().openRecordset(
        QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F' OR VALUTA=? ORDER BY VALUTA"),
        db::RecordsetType::Snapshot, {m_valDefault});
    Riempi(m_cmbForn, m_ditte, "RAGSOC");
    Riempi(m_cmbValuta, m_valute, "VALUTA");
    // Riempi blocked the combo's signals, so the handler is called by hand to put the first firm's
    // code in its box.
    dittaCorrente(m_cmbForn->currentIndex());
    // When the default currency is not among the rows, the first one, already chosen by Riempi,
    // stays.
    const int v = Trova(m_valute, "VALUTA", m_valDefault);
    m_cmbValuta->setCurrentIndex(v >= 0 ? v : m_cmbValuta->currentIndex());
    // setCurrentIndex emits nothing when the index does not change, for instance when the default
    // is already row 0. This call sets the labels and the factor in that case too.
    valutaCorrente(m_cmbValuta->currentIndex());
    // The same window can be opened again, so an entry or print panel left open the last time is
    // closed here.
    ImpostaModoInserimento(false);
    chiudiStampa();
    m_dtRilev->setDate(vb::today());
    // While the window is hidden the firm and currency handlers do not search, so this one search
    // runs with both already set.
    Ricerca();
    if (mostra) exec();
}

// Also runs after the positions table has been edited, since a snapshot does not show later
// changes. Refilling moves the combo back to its first row.
void FRilPrezzi::caricaPosizioni() {
    m_posizioni = db().openRecordset(QStringLiteral("SELECT * FROM POSIZIONI ORDER BY DESCR"),
                                     db::RecordsetType::Snapshot);
    Riempi(m_cmbPos, m_posizioni, "DESCR");
}

// The code box, not the combo, holds the firm that the search, the product list and the stored
// survey use.
QString FRilPrezzi::dittaScelta() const { return m_txtCodForn->text(); }

void FRilPrezzi::dittaCorrente(int i) {
    const QString cod = Valore(m_ditte, i, "COD");
    m_txtCodForn->setText(cod);
    if (isVisible()) Ricerca();
}

void FRilPrezzi::valutaCorrente(int i) {
    const QString valuta = Valore(m_valute, i, "VALUTA");
    for (QLabel* l : m_lVal) l->setText(valuta);
    // Valore has just made row i current, so CONV comes from the same row as the name; keep this
    // order. With no currency chosen the factor is 1 and prices stay unconverted.
    m_fattore = i >= 0 ? m_valute.value(QStringLiteral("CONV")).toDouble() : 1;
    if (isVisible()) Ricerca();
}

void FRilPrezzi::prodottoCorrente(int i) {
    m_txtCodProd->setText(Valore(m_prodotti, i, "CODICE"));
}

// Enter in a code box: the first row of that code becomes current, or the code is refused.
int FRilPrezzi::perCodice(QComboBox* combo, db::Recordset& righe, const char* campo,
                          const QString& codice) {
    // The product recordset is first opened when an entry starts, hence the check before searching
    // it.
    const int i = righe.isOpen() ? Trova(righe, campo, codice) : -1;
    if (i < 0) ui::prompter().msgBox(QStringLiteral("Codice non valido !"), ui::vbInformation);
    else combo->setCurrentIndex(i);
    return i;
}

// The handler is called even though the combo may have signalled already: if the code belongs to
// the current row, the index does not change and no signal comes.
void FRilPrezzi::codiceDitta() {
    if (const int i = perCodice(m_cmbForn, m_ditte, "COD", m_txtCodForn->text()); i >= 0)
        dittaCorrente(i);
}

void FRilPrezzi::codiceProdotto() {
    if (const int i = perCodice(m_cmbProd, m_prodotti, "CODICE", m_txtCodProd->text()); i >= 0)
        prodottoCorrente(i);
}

// With no firm chosen the grid keeps what it shows. Otherwise the whole query is rebuilt from the
// panel, so each change of firm, currency or order reads the surveys again.
void FRilPrezzi::Ricerca() {
    if (dittaScelta().isEmpty() || m_cmbForn->currentIndex() < 0) return;
    ui::WaitCursor clessidra;
    FiltroRilevazioni f;
    f.ditta = dittaScelta();
    f.cliente = m_cliente;
    f.fattore = m_fattore;
    f.tutti = m_tutti->isChecked();
    // The button's index is the order number that QueryRilevazioni expects: 0 code, 1 description,
    // 2 position, 3 facing.
    for (int i = 0; i < 4; ++i)
        if (m_optOrd[i]->isChecked()) f.ordine = i;
    f.crescente = m_crescente->isChecked();
    const Interrogazione q = QueryRilevazioni(f);
    m_rilevazioni.setRecordset(db().openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri));
}

// The first two keys have two meanings: during an entry Aggiungi confirms and Elimina cancels,
// otherwise they start an entry and delete the selected survey.
void FRilPrezzi::Toolbar1_ButtonClick(const QString& chiave) {
    if (chiave == u"Aggiungi") m_inserimento ? conferma() : iniziaInserimento();
    else if (chiave == u"Elimina") m_inserimento ? ImpostaModoInserimento(false) : eliminaRilevazione();
    else if (chiave == u"Posizionamento") posizionamenti();
    else if (chiave == u"Stampa") apriStampa();
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("clienti.htm"));
    else if (chiave == u"Exit") close();
}

// Disabling the firm panel keeps the user from changing firm or currency during an entry.
// Memorizza reads both only on confirmation, and the product list was loaded for that firm.
void FRilPrezzi::ImpostaModoInserimento(bool inserimento) {
    m_inserimento = inserimento;
    m_tasti[0]->setText(inserimento ? QStringLiteral("Conferma") : QStringLiteral("Aggiungi"));
    m_tasti[1]->setText(inserimento ? QStringLiteral("Annulla") : QStringLiteral("Elimina"));
    for (int i = 2; i < 6; ++i) m_tasti[i]->setVisible(!inserimento);
    m_frmDitta->setEnabled(!inserimento);
    m_frmEdit->setVisible(inserimento);
}

void FRilPrezzi::iniziaInserimento() {
    if (dittaScelta().isEmpty()) return;
    ImpostaModoInserimento(true);
    m_prodotti = db().openRecordset(
        QStringLiteral("SELECT * FROM PRODOTTI WHERE FORNITORE=? ORDER BY DESCR"),
        db::RecordsetType::Snapshot, {dittaScelta()});
    Riempi(m_cmbProd, m_prodotti, "DESCR");
    db::Recordset& ril = m_rilevazioni.recordset();
    // An entry started from a grid row proposes that row's product and goes straight to the price;
    // without a row the product code comes first.
    const bool riga = m_rilevazioni.isOpen() && ril.absolutePosition() >= 0;
    const int p = riga ? Trova(m_prodotti, "CODICE", ril.value(QStringLiteral("CODPRO")).toString()) : -1;
    m_cmbProd->setCurrentIndex(p);
    // Riempi silently chose row 0, so if p is 0 as well, setCurrentIndex emits nothing and the
    // code box would keep its old text.
    prodottoCorrente(p);
    // The position and the date are not cleared, so they carry over from one entry to the next.
    for (QLineEdit* e : {m_txtPrezzoPub, m_txtPrezzoPromo, m_txtFacing, m_txtNote}) e->clear();
    (riga ? m_txtPrezzoPub : m_txtCodProd)->setFocus();
}

// Product and description come from the combo's row, not from the code box; with no row chosen the
// code is empty and the survey is refused. Prices and facing are passed as typed, and the logic
// function converts them.
bool FRilPrezzi::Memorizza(QString& pMsg) {
    Rilevazione r;
    r.cliente = m_cliente;
    r.ditta = dittaScelta();
    const int p = m_cmbProd->currentIndex();
    r.prodotto = Valore(m_prodotti, p, "CODICE");
    r.descr = Valore(m_prodotti, p, "DESCR");
    r.valuta = Valore(m_valute, m_cmbValuta->currentIndex(), "VALUTA");
    r.conv = m_fattore;
    r.prezzoPub = m_txtPrezzoPub->text();
    r.prezzoPromo = m_txtPrezzoPromo->text();
    r.facing = m_txtFacing->text();
    r.pos = Valore(m_posizioni, m_cmbPos->currentIndex(), "DESCR");
    r.note = m_txtNote->text();
    r.data = m_dtRilev->date();
    return pricing::Memorizza(db(), r, ui::prompter(), pMsg);
}

void FRilPrezzi::conferma() {
    QString msg;
    // On a refusal the window stays in entry mode, so what was typed can be corrected and
    // confirmed again.
    if (!Memorizza(msg)) {
        ui::prompter().msgBox(msg, ui::vbInformation);
        return;
    }
    ImpostaModoInserimento(false);
    Ricerca();
}

// When all products are shown, a row may have no survey. Its date is then null, and
// EliminaRilevazione returns without deleting.
void FRilPrezzi::eliminaRilevazione() {
    if (!m_rilevazioni.isOpen() || m_rilevazioni.recordset().absolutePosition() < 0) return;
    db::Recordset& ril = m_rilevazioni.recordset();
    EliminaRilevazione(db(), m_cliente, ril.value(QStringLiteral("CODPRO")).toString(),
                       ril.value(QStringLiteral("CODDITTA")).toString(),
                       ril.value(QStringLiteral("DATARIL")).toDateTime());
    Ricerca();
}

void FRilPrezzi::posizionamenti() {
    masterdata::FTabella(&db(), this).Apri(QStringLiteral("POSIZIONI"), 0xC0FFFF,
                                           QStringLiteral("Posizionamenti"),
                                           {QStringLiteral("DESCR"), QStringLiteral("Posizione"), 100, QString()});
    // The table window may have changed the positions, so the recordset and the combo are reloaded
    // together.
    caricaPosizioni();
}

}  // namespace ordivo::pricing
