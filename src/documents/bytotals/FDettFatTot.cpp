// The invoice-by-totals window: its controls, opening, commands and closing.
#include "documents/bytotals/FDettFatTot.h"

#include "documents/bytotals/FDettFatTotLogicConteggio.h"
#include "documents/conversions/OrdToFatT.h"
#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/linetools/DialogFrame.h"
#include "documents/linetools/DueDatesGrid.h"
#include "documents/linetools/HeaderControls.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/InvoiceOpening.h"
#include "documents/linetools/InvoicePayments.h"
#include "documents/linetools/NamedWidget.h"
#include "documents/linetools/StagedHeader.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/DueDateHooks.h"
#include "common/FConvertitore.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"
#include "common/clsRimappaTastiera.h"
#include "common/ucRedimFinestre.h"
#include "masterdata/clients/CLIDITT.h"

#include "platform/db/Error.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

using namespace bytotals;

namespace {

// A null field comes out as an empty string, so callers can treat a missing code and an empty one
// alike.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QLineEdit* box(QWidget* parent, const QString& name) { return named<QLineEdit>(parent, name); }

}  // namespace

// One window is shared by all openings, so its widgets and members keep what the previous document
// left until Apri resets them.
FDettFatTot& FDettFatTot::instance() { return ui::SharedInstance<FDettFatTot>::get(); }

// Runs once for the shared window and builds only what doesn't depend on a document. The order
// matters: connectHandlers comes last because it dereferences boxes and buttons that the build
// methods create. Apri does the work for each document.
FDettFatTot::FDettFatTot(db::Database* archive, db::Database* scratch, QWidget* parent)
    : QDialog(parent), DocumentDatabases(archive, scratch) {
    setObjectName("FDettFatTot");
    setWindowTitle("Inserimento / Modifica fattura a totale");
    resize(820, 600);
    auto* menu = new QMenuBar(this);
    QAction* reimposta = menu->addMenu("Opzioni")->addAction("Reimposta numeri riga");
    reimposta->setObjectName("MnReimposta");
    connect(reimposta, &QAction::triggered, this, [this] { onReimposta(); });
    auto* header = new QWidget(this);
    buildHeader(header);
    // The tab order is relied on elsewhere: the currentChanged handler in connectHandlers knows
    // the due dates page by its index, 2. Inserting a page before it would load the payments on
    // the wrong tab.
    SSTab = named<QTabWidget>(this, "SSTab");
    SSTab->addTab(buildImporti(), "Importi ordine");
    SSTab->addTab(buildCondizioni(), "Condizioni Economiche && Provvigioni");
    SSTab->addTab(buildScadenze(), "Scadenze");
    SSTab->addTab(buildNote(), "Note");
    PulsOk = named<QPushButton>(this, "PulsOk");
    PulsOk->setText("&Conferma");
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a text box
    // could press this one and confirm the invoice.
    PulsOk->setAutoDefault(false);
    PulsAnnulla = named<QPushButton>(this, "PulsAnnulla");
    PulsAnnulla->setText("Annulla");
    PulsAnnulla->setAutoDefault(false);
    layDocumentDialog(this, header, SSTab, PulsAnnulla, PulsOk, menu);
    // The numeric keypad's decimal key types a comma.
    m_rimappa = new common::clsRimappaTastiera(this);
    m_rimappa->Aggancia(this, "110", "44");
    // This helper widget stays hidden. Apri switches it on or off from the installation setting at
    // each opening, so it is only created here.
    ucRedim = new common::ucRedimFinestre(this);
    ucRedim->setObjectName("ucRedim");
    ucRedim->hide();
    connectHandlers();
}

FDettFatTot::~FDettFatTot() = default;

void FDettFatTot::buildHeader(QWidget* host) {
    auto* g = new QGridLayout(host);
    TxtNum = box(host, "TxtNum");
    TxtData = box(host, "TxtData");
    CmbTipoDoc = named<QComboBox>(host, "CmbTipoDoc");
    // The position in this list serves as the document type: onChkMod passes currentIndex() beside
    // the old TIPOFAT value. Reordering the entries would change what gets stored.
    CmbTipoDoc->addItems(tipiDocumentoFattura().mid(0, 4));
    DbCmbStag = named<QComboBox>(host, "DbCmbStag");
    TxtNRifCli = box(host, "TxtNRifCli");
    TxtNRifCli->setMaxLength(50);
    DbCmbCli = named<QComboBox>(host, "DbCmbCli");
    ChkDest = named<QCheckBox>(host, "ChkDest");
    ChkDest->setText("Destinazione");
    DbCmbDest = named<QComboBox>(host, "DbCmbDest");
    DbCmbDest->setEnabled(false);
    LInd = named<QLabel>(host, "LInd");
    LLoc = named<QLabel>(host, "LLoc");
    DbCmbVal = named<QComboBox>(host, "DbCmbVal");
    LValuta = named<QLabel>(host, "LValuta_0");
    LValuta->setText("Valuta");
    DbCmbDit = named<QComboBox>(host, "DbCmbDit");
    DbCmbAgenzia = named<QComboBox>(host, "DbCmbAgenzia");
    DbCmbAge = named<QComboBox>(host, "DbCmbAge");
    TxtCodCliDit = box(host, "TxtCodCliDit");
    TxtCodCliDit->setMaxLength(10);
    ChkMod = named<QCheckBox>(host, "ChkMod");
    ChkMod->setText("Modifica dati testata");
    ChkMod->setToolTip("Modifica intestazione fattura (Num.,Data,Agente...)");
    PulsRelDitte = named<QPushButton>(host, "PulsRelDitte");
    PulsRelDitte->setText("Relazione Ditte");
    PulsRelDitte->setToolTip("Relazione Clienti - Ditte");
    int r = 0;
    auto row = [&](const char* a, QWidget* wa, const char* b, QWidget* wb) {
        g->addWidget(new QLabel(a, host), r, 0);
        g->addWidget(wa, r, 1);
        g->addWidget(new QLabel(b, host), r, 2);
        g->addWidget(wb, r, 3);
        ++r;
    };
    row("Numero:", TxtNum, "Data:", TxtData);
    row("Tipo:", CmbTipoDoc, "Stagione:", DbCmbStag);
    row("Cliente:", DbCmbCli, "Rif. cliente:", TxtNRifCli);
    g->addWidget(ChkDest, r, 0);
    g->addWidget(DbCmbDest, r, 1);
    g->addWidget(LInd, r, 2);
    g->addWidget(LLoc, r++, 3);
    g->addWidget(LValuta, r, 0);
    g->addWidget(DbCmbVal, r, 1);
    g->addWidget(new QLabel("Ditta:", host), r, 2);
    g->addWidget(DbCmbDit, r++, 3);
    row("Agenzia:", DbCmbAgenzia, "Agente:", DbCmbAge);
    row("Cod. cliente presso ditta:", TxtCodCliDit, "", PulsRelDitte);
    g->addWidget(ChkMod, r, 0, 1, 2);
}

QWidget* FDettFatTot::buildImporti() {
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    Imponibile = box(w, "Imponibile");
    IVAT = box(w, "IVAT");
    IvaBaseT = box(w, "IvaBaseT");
    btCalcIvaPuls = named<QPushButton>(w, "btCalcIva");
    btCalcIvaPuls->setText("Calcola iva con aliquota");
    auto* iva = new QHBoxLayout;
    iva->addWidget(IVAT);
    iva->addWidget(btCalcIvaPuls);
    iva->addWidget(IvaBaseT);
    iva->addWidget(new QLabel("%", w));
    // Slot 2 gets no box here, so code that walks txtSpese has to use the same indexes 0, 1 and 3.
    for (int i : {0, 1, 3}) txtSpese[i] = box(w, QString("txtSpese_%1").arg(i));
    Text2 = box(w, "Text2");
    btCalcolaPuls = named<QPushButton>(w, "btCalcola");
    btCalcolaPuls->setText("Calcola");
    btSaldaOrdini = named<QPushButton>(w, "btSaldaOrdini");
    btSaldaOrdini->setText("Salda Ordine/i");
    f->addRow("Imponibile totale: ", Imponibile);
    f->addRow("Iva:", iva);
    f->addRow("Imballo:", txtSpese[0]);
    f->addRow("Trasporto :", txtSpese[1]);
    f->addRow("Esente iva Art. 15 :", txtSpese[3]);
    auto* tot = new QHBoxLayout;
    tot->addWidget(Text2);
    tot->addWidget(btCalcolaPuls);
    f->addRow("Totale :", tot);
    f->addRow(btSaldaOrdini);
    return w;
}

// The array indexes are sparse and don't follow the screen order. In TxtProvv, 5 and 6 are the
// agency and sub-agent percentages, while 4 and 3 are their amounts, in that order. TxtScontoG
// uses only 0 (channel) and 5 (financial), and TxtBanca only 4, which holds the shipping text.
QWidget* FDettFatTot::buildCondizioni() {
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    CmbCondEc = makeCondEcBox(w);
    CmbCalc = makeCalcBox(w);
    DbCmbModPag = named<QComboBox>(w, "DbCmbModPag");
    TxtScontoG[0] = box(w, "TxtScontoG_0");
    TxtScontoG[5] = box(w, "TxtScontoG_5");
    TxtBanca[4] = box(w, "TxtBanca_4");
    for (int i = 3; i <= 6; ++i) TxtProvv[i] = box(w, QString("TxtProvv_%1").arg(i));
    f->addRow("Condizioni economiche:", CmbCondEc);
    f->addRow("Sconto canale:", TxtScontoG[0]);
    f->addRow("Pagamento:", DbCmbModPag);
    f->addRow("Sconto finanziario:", TxtScontoG[5]);
    f->addRow("Spedizione:", TxtBanca[4]);
    f->addRow("Calcolo provvigioni:", CmbCalc);
    f->addRow("Provv. agenzia %:", TxtProvv[5]);
    f->addRow("Provv. subagente %:", TxtProvv[6]);
    f->addRow("Provv. agenzia importo:", TxtProvv[4]);
    f->addRow("Provv. subagente importo:", TxtProvv[3]);
    return w;
}

QWidget* FDettFatTot::buildScadenze() {
    auto* w = new QWidget;
    const DueDatesGrid scadenze = buildDueDatesGrid(w);
    DBGPag = scadenze.DBGPag;
    PulsScad[0] = scadenze.PulsScad[0];
    PulsScad[1] = scadenze.PulsScad[1];
    // The grid is bound once to the member data source. CaricaPagamenti later changes only the
    // recordset inside it, so the binding outlasts each document.
    DBGPag->setDataSource(&m_dtPag);
    return w;
}

QWidget* FDettFatTot::buildNote() {
    auto* w = new QWidget;
    TxtNote = named<QPlainTextEdit>(w, "TxtNote");
    auto* v = new QVBoxLayout(w);
    v->addWidget(new QLabel("Annotazioni sulla fattura", w));
    v->addWidget(TxtNote);
    return w;
}

// Combos are followed through activated and check boxes through clicked, which Qt emits for the
// user's actions and not for setCurrentIndex or setChecked. The window can therefore fill its
// controls from code without running these handlers. textChanged is different: it also fires on
// setText.
void FDettFatTot::connectHandlers() {
    connect(PulsOk, &QPushButton::clicked, this, [this] { onOk(); });
    connect(PulsAnnulla, &QPushButton::clicked, this, [this] { onAnnulla(); });
    connect(btCalcIvaPuls, &QPushButton::clicked, this, [this] { btCalcIva(); });
    connect(btCalcolaPuls, &QPushButton::clicked, this, [this] { btCalcola(); });
    connect(btSaldaOrdini, &QPushButton::clicked, this, [this] { onSaldaOrdini(); });
    connect(PulsScad[0], &QPushButton::clicked, this, [this] { onRigenera(); });
    // Read once, when the shared window is built: the button is usable only if the hook is already
    // set by then.
    PulsScad[1]->setEnabled(bool(common::ApriScadPag));
    connect(PulsScad[1], &QPushButton::clicked, this, [this] {
        if (ApriPagamentiFattura(m_st.CodiceCliente, ui::prompter())) CaricaPagamenti();
    });
    connect(ChkMod, &QCheckBox::clicked, this, [this](bool on) { onChkMod(on); });
    // The due dates are read each time their page is shown, so they reflect the archive at that
    // moment. The loading flag keeps a page change made during Apri from querying for a
    // half-opened document.
    connect(SSTab, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 2 && !m_st.InCaricamento) CaricaPagamenti();
    });
    // Any change of the taxable amount, by typing or by setText, ends the header-edit state. onOk
    // then takes the full path of calculating, validating and saving instead of offering to drop
    // the edit.
    connect(Imponibile, &QLineEdit::textChanged, this,
            [this] { m_st.ModificaTestataInCorso = false; });
    connect(PulsRelDitte, &QPushButton::clicked, this, [this] {
        masterdata::CLIDITT::Apri(m_st.CodiceCliente, m_st.CodiceDitta, 1);
    });
    connect(DbCmbCli, &QComboBox::activated, this,
            [this](int i) { clienteScelto(m_lists.clienti, i, m_st.CodiceCliente); });
    connect(DbCmbDit, &QComboBox::activated, this,
            [this](int i) { dittaScelta(m_lists.ditte, i, m_st.CodiceDitta); });
    connect(DbCmbAge, &QComboBox::activated, this, [this](int i) { followPick(m_lists.agenti, i); });
    connect(DbCmbAgenzia, &QComboBox::activated, this,
            [this](int i) { followPick(m_lists.agenzie, i); });
    // followPick has to run first, because the code is read from the row the currency list stands
    // on. With no valid row or no open header, the previous currency and factor stay.
    connect(DbCmbVal, &QComboBox::activated, this, [this](int i) {
        followPick(m_lists.valute, i);
        if (!onRow(m_lists.valute) || !m_doc.isOpen()) return;
        m_st.CodiceValuta = text(m_lists.valute.value("VALUTA"));
        AggiornaFattoriConversione();
    });
    // Apri empties m_dest at each opening, so until destinations have been loaded for this
    // document a pick has no list to follow.
    connect(DbCmbDest, &QComboBox::activated, this, [this](int i) {
        if (!m_dest.isOpen()) return;
        followPick(m_dest, i);
        AggiornaIndirizzi();
    });
    connect(ChkDest, &QCheckBox::clicked, this, [this](bool on) { onDestinazione(on); });
    // The pick goes straight into the staged header. edit() is called only when no edit is under
    // way, so values already set and not yet written are kept; riporta writes them with update().
    // The financial discount is refreshed only outside loading.
    connect(DbCmbModPag, &QComboBox::activated, this, [this](int i) {
        followPick(m_lists.modPag, i);
        if (!onRow(m_lists.modPag) || !m_doc.isOpen()) return;
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("CODMODPAG", m_lists.modPag.value("COD"));
        if (!m_st.InCaricamento) AggiornaScFin();
    });
    connect(CmbCondEc, &QComboBox::activated, this, [this] {
        if (m_doc.isOpen() && !m_st.InCaricamento) AggiornaCondEc();
    });
    connect(CmbCalc, &QComboBox::activated, this, [this](int i) { onCmbCalc(i); });
    // The box is both sender and context, so the connection goes with it and the captured pointer
    // can't dangle.
    TxtBanca[4]->connect(TxtBanca[4], &QLineEdit::textChanged, TxtBanca[4],
                         [b = TxtBanca[4]](const QString& t) { b->setToolTip(t); });
    // Only the boxes registered here and in the two loops below get the focus and click handling
    // of eventFilter. The VAT rate and the total are left out, so they are neither checked nor
    // reformatted on leaving.
    for (QWidget* w : {static_cast<QWidget*>(Imponibile), static_cast<QWidget*>(IVAT),
                       static_cast<QWidget*>(TxtData), static_cast<QWidget*>(TxtNum),
                       static_cast<QWidget*>(TxtScontoG[0]), static_cast<QWidget*>(TxtScontoG[5])})
        w->installEventFilter(this);
    for (int i : {0, 1, 3}) txtSpese[i]->installEventFilter(this);
    for (int i = 3; i <= 6; ++i) TxtProvv[i]->installEventFilter(this);
}

// Opens a new invoice when modo is "N", and the stored one pID_DOC for any other value. State is
// reset, the lists are loaded and bound, the document is staged in the scratch database, and only
// then is the window shown. The unnamed bool is ignored. For an existing invoice the client, firm
// and currency passed in are replaced by those of its header.
void FDettFatTot::Apri(const QString& modo, qint32 pID_DOC, const QString& pcodcli, qint16 pDest,
                       const QString& pCodDit, const QString& pCodAgz, bool,
                       const QString& pValuta, bool pEseiva) {
    m_st = {};
    m_provvisoria = false;
    m_chiudendo = false;
    m_st.CodiceCliente = pcodcli;
    m_st.Destinazione = pDest;
    m_st.CodiceDitta = pCodDit;
    m_st.CodiceAgenzia = pCodAgz;
    m_st.CodiceValuta = pValuta;
    m_st.EsenteIva = pEseiva;
    m_st.InCaricamento = true;
    ucRedim->setAttivo(settings::ParametriIni.Redim_Finestre);
    // A non-empty result is the message to show, and it stops the opening before any document has
    // been staged or any number taken.
    const QString vuoto = CaricaElenchi(archivio(), m_st.CodiceCliente, m_lists);
    if (!vuoto.isEmpty()) {
        ui::prompter().msgBox(vuoto, ui::vbInformation, QString());
        return;
    }
    bindHeaderPickers(pickerBoxes(), m_lists);
    apriLocale();
    // setChecked doesn't emit clicked, so neither onChkMod nor onDestinazione runs here and
    // nothing is saved.
    ChkMod->setChecked(false);
    ChkDest->setChecked(false);
    m_dest = {};
    const bool aperta = modo == u"N" ? apriNuova() : apriEsistente(pID_DOC);
    if (!aperta) {
        m_st.InCaricamento = false;
        return;
    }
    SSTab->setCurrentIndex(0);
    m_st.InCaricamento = false;
    // exec() blocks until the window closes. If the window is already showing, Apri has just
    // refilled it, and a second nested loop is not started.
    if (!isVisible()) exec();
}

// Copies the invoice into the scratch database and opens that copy, so the window edits staged
// data and the archive changes only at a write-back. Returning false makes Apri give up without
// showing the window.
bool FDettFatTot::apriEsistente(qint32 id) {
    m_st.IdFattura = id;
    SbloccaTestata(false);
    CopiaFatturaInStampe(archivio(), locale(), id);
    m_doc = locale().openRecordset("SELECT * FROM FATTURE WHERE ID_KEY=?",
                                   db::RecordsetType::Dynaset, {id});
    if (m_doc.eof()) return false;  // gone since the browser listed it
    m_st.CodiceCliente = text(m_doc.value("CODCLI"));
    m_st.CodiceDitta = text(m_doc.value("CODDITTA"));
    m_st.CodiceValuta = text(m_doc.value("VALUTA"));
    m_st.FattoreConversione = common::readNumberExact(m_doc.value("FATTCONV"), 1);
    IvaBaseT->setText(text(m_doc.value("IVABASE")));
    RiportaTestataInCampi();
    ImpostaCampi();
    RiportaTestataInCampi();
    mostraImmagineNote();
    // Cleared after the boxes are filled, whatever the filling did to it, so an invoice just
    // opened closes through the normal save path of onOk.
    m_st.ModificaTestataInCorso = false;
    return true;
}

// A new invoice gets a header in the archive at once, because its id is needed for the rest. The
// header is prepared first, then SalvaTestata stores it and returns the id, then m_doc is opened
// on the staged copy. If the storing fails, m_provvisoria is still false and there is nothing to
// take back.
bool FDettFatTot::apriNuova() {
    settings::UserStore store = settings::UserStore::forCurrentUser();
    InizializzaFattura(archivio(), locale(), m_st, m_lists,
                       {common::ParametriFiscali.IVA, vb::today(), &store});
    SbloccaTestata(true);
    try {
        m_st.IdFattura = SalvaTestata(archivio(), locale());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(kSalvataggioFallito) + "\r\r" +
                                  QString::fromUtf8(e.what()),
                              ui::vbInformation, QString());
        return false;
    }
    // From here until the first successful riporta, the archive holds a header the user hasn't
    // confirmed. This flag is what makes closeEvent remove it.
    m_provvisoria = true;
    m_st.ContatoreDaAvanzare = true;
    m_doc = stagedHeader(locale(), "FATTURE");
    // With no currency row to read from, the factor is 1, so amounts are left unconverted.
    m_st.FattoreConversione =
        onRow(m_lists.valute) ? common::readNumberExact(m_lists.valute.value("CONV"), 1) : 1;
    IvaBaseT->setText(common::ParametriFiscali.IVA);
    InizializzaFattura2(locale(), {m_st.IdFattura, m_st.CodiceCliente,
                                   onRow(m_lists.ditte) ? text(m_lists.ditte.value("COD")) : "",
                                   TxtNum->text(), m_st.CodiceAgenzia,
                                   common::ParametriFiscali.IVA, vb::today()});
    TxtNum->clear();
    RiportaTestataInCampi();
    ImpostaCampi();
    mostraImmagineNote();
    return true;
}

// A stored header's figures are refreshed by each write-back; a failure keeps the window on
// its staged copy.
bool FDettFatTot::riporta() {
    // Pending changes must reach the staged table first, since the write-back works from that
    // table and the values below are read from this record.
    if (m_doc.editMode() != db::EditMode::None) m_doc.update();
    Riporto r;
    r.idFattura = m_st.IdFattura;
    r.fattConv = m_st.FattoreConversione;
    // An empty or unreadable amount is written back as 0.
    r.imponibile = bytotals::numero(Imponibile->text()).value_or(0);
    r.codCli = m_st.CodiceCliente;
    r.ditta = text(m_doc.value("CODDITTA"));
    r.numero = text(m_doc.value("NUMFAT"));
    r.data = m_doc.value("DATA").toDate();
    r.iva = common::ParametriFiscali.IVA;
    r.agenzia = m_st.CodiceAgenzia;
    r.avanzaContatore = m_st.ContatoreDaAvanzare;
    try {
        RiportaFatturaInArchivio(archivio(), locale(), r);
    } catch (const db::Error& e) {
        if (e.number() != db::err::NoCurrentRecord) throw;
        // Deleted from another workstation: said, and the window closes.
        ui::prompter().msgBox("Il documento non è più presente in archivio.", ui::vbInformation,
                              QString());
        // The header is already gone, so there is nothing provisional left to remove. chiudi()
        // closes the window here, and the false result tells the caller to stop without closing it
        // again.
        m_provvisoria = false;
        chiudi();
        return false;
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox("Attenzione !!! Non è stato possibile salvare il documento !\r\r" +
                                  QString::fromUtf8(e.what()),
                              ui::vbInformation, QString());
        return false;
    }
    // Both flags drop only after a success. A failed attempt can be retried and still advance the
    // counter, while a later write-back, such as Conferma after regenerating the due dates,
    // doesn't advance it twice.
    m_st.ContatoreDaAvanzare = false;
    m_provvisoria = false;
    m_doc.requery();
    return true;
}

// Confirms and closes; true means the window was closed. With a header edit under way, Yes drops
// that edit and skips calculation and validation, but the write-back still runs. Otherwise the
// total is calculated before the header is validated and saved, so what is stored matches the
// boxes.
bool FDettFatTot::onOk() {
    if (m_st.ModificaTestataInCorso) {
        if (ui::prompter().msgBox("E' in corso una modifica dell'intestazione della fattura.\r"
                                  "Chiudendo ora questa verrà interrotta.\rChiudere comunque ?",
                                  ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo)
            return false;
        m_doc.requery();  // the header as stored before the edit began
    } else {
        btCalcola();
        if (!ValidaTestata(m_st.IdFattura)) return false;
        SalvaCampi();
        ValidaCampiCE();
        ImpostaCampiConteggiati();
    }
    if (!riporta()) return false;
    // Asked only when the invoice has no due dates, and after riporta, because they are generated
    // from the archive. If generation fails and the user chooses to stay, the invoice is already
    // stored and only the window remains open.
    if (!haScadenze(archivio(), locale(), m_st.IdFattura) &&
        ui::prompter().msgBox("Generare le scadenze associate alla fattura ?",
                              ui::vbInformation + ui::vbYesNo, QString()) == ui::vbYes) {
        const QString why = GeneraScadenzeFattura(archivio(), m_st.IdFattura, ui::prompter());
        if (!why.isEmpty() &&
            ui::prompter().msgBox("Attenzione non è stato possibile generare le scadenze !!!\r" +
                                      why + "\rUscire comunque?",
                                  ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo)
            return false;
    }
    chiudi();
    return true;
}

void FDettFatTot::onAnnulla() {
    if (ui::prompter().msgBox("Annullare l'inserimento della fattura ?",
                              ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo)
        return;
    AnnullaFattura(archivio(), m_st.IdFattura);
    // Cleared because the header has just been taken back, so closing doesn't do it a second time.
    m_provvisoria = false;
    chiudi();
}

// The flag is raised around done() so that, if closing passes through reject() or closeEvent(),
// they hand over to QDialog instead of confirming again.
void FDettFatTot::chiudi() {
    m_chiudendo = true;
    done(QDialog::Accepted);
    m_chiudendo = false;
}

// QDialog calls this for Escape, which therefore saves through onOk instead of discarding. A close
// already under way, or a hidden window, gets the plain reject.
void FDettFatTot::reject() {
    if (m_chiudendo || !isVisible()) return QDialog::reject();
    onOk();  // Escape is the close box
}

void FDettFatTot::closeEvent(QCloseEvent* event) {
    if (m_chiudendo) return QDialog::closeEvent(event);
    // spontaneous() is true when the window system sent the event, as for the title bar's close
    // box, and false when the program called close().
    if (event->spontaneous()) {
        // The close box confirms; a confirmation that stops keeps the window open.
        event->ignore();
        onOk();
        return;
    }
    // Closed by the program: nothing is confirmed, and a new invoice never confirmed leaves no
    // provisional header behind. The dialog's own close rejects, which must not confirm again.
    if (m_provvisoria) AnnullaFattura(archivio(), m_st.IdFattura);
    m_provvisoria = false;
    m_chiudendo = true;
    QDialog::closeEvent(event);
    m_chiudendo = false;
}

// The proposal is built from the taxable amount, packing, transport and the rate; the Art. 15
// exempt amount takes no part. When there is no proposal, the VAT box keeps its text.
void FDettFatTot::btCalcIva() {
    if (const auto iva = propostaIva(Imponibile->text(), txtSpese[0]->text(),
                                     txtSpese[1]->text(), IvaBaseT->text()))
        IVAT->setText(testoImporto(*iva));
}

void FDettFatTot::btCalcola() {
    // This compares text, not value: exactly "0" asks for a proposal, while "0,00" or an empty box
    // doesn't. A 0 typed on purpose is therefore replaced whenever a proposal exists.
    if (IVAT->text() == u"0") btCalcIva();
    const Totale t = calcolaTotale(Imponibile->text(), IVAT->text(), txtSpese[0]->text(),
                                   txtSpese[1]->text(), txtSpese[3]->text());
    // No total means the taxable amount couldn't be used, and the total box shows 0. Bad VAT only
    // warns, and the total that was worked out is still shown. Both branches go on to copy the
    // boxes into the staged header.
    if (!t.totale) {
        ui::prompter().msgBox("Valore imponibile non valido", ui::vbOKOnly, QString());
        Text2->setText("0");
    } else {
        if (t.ivaNonValida)
            ui::prompter().msgBox("Valore iva non corretto", ui::vbOKOnly, QString());
        Text2->setText(testoImporto(*t.totale));
    }
    RiportaCampiInTestata();
}

void FDettFatTot::CaricaPagamenti() {
    if (!m_doc.isOpen() || m_doc.eof()) return;
    // The rows come from the archive, found by firm, client, number and date, the last two as the
    // staged header has them. The bytotals:: prefix is required, since the bare name would find
    // this method itself.
    m_dtPag.setRecordset(bytotals::CaricaPagamenti(archivio(), m_st.CodiceDitta,
                                                   m_st.CodiceCliente, text(m_doc.value("NUMFAT")),
                                                   m_doc.value("DATA").toDate()));
}

void FDettFatTot::onRigenera() {
    // An empty or unreadable total counts as 0 and stops here, before anything is written.
    if (bytotals::numero(Text2->text()).value_or(0) == 0) {
        ui::prompter().msgBox("Impossibile generare le scadenze, ancora non è stato determinato "
                              "il totale fattura",
                              ui::vbOKOnly, QString());
        return;
    }
    // The due dates are made from the archive's copy: it must hold what the window shows.
    ImpostaCampiConteggiati();
    if (!riporta()) return;
    const QString why = GeneraScadenzeFattura(archivio(), m_st.IdFattura, ui::prompter());
    if (!why.isEmpty()) {
        ui::prompter().msgBox("Problemi durante la generazione delle scadenze:\r\r" + why,
                              ui::vbInformation, QString());
    } else {
        // An empty answer means the due dates were made, and only then is the staged header
        // marked. The UPDATE goes past m_doc, so the requery is needed for the open record to show
        // the mark.
        locale().execute("UPDATE FATTURE SET FLAG1='S' WHERE ID_KEY=?",
                         db::ExecuteMode::FailOnError, {m_st.IdFattura});
        m_doc.requery();
    }
    // Reloaded after a failure too, so the grid shows what the archive really holds.
    CaricaPagamenti();
}

// OrdToFatT receives the number, date, client and firm from this window, so they must pass
// validation first. For a new document the header is then locked before they are handed over. A
// valid date is passed as midnight of that day, and an unreadable one as an invalid date and time.
void FDettFatTot::onSaldaOrdini() {
    if (!ValidaTestata(m_st.IdFattura)) return;
    if (m_st.ModoNuovoDocumento) SbloccaTestata(false);
    const QString ditta = onRow(m_lists.ditte) ? text(m_lists.ditte.value("COD")) : QString();
    const auto data = dataBox(TxtData->text());
    OrdToFatT::Apri(m_st.CodiceCliente, TxtNum->text(), QDateTime(data.value_or(QDate()), {}),
                    ditta, DbCmbVal->currentText(), m_st.IdFattura);
}

// Ticking only unlocks the header fields. Unticking on an existing invoice validates and stores
// the change before locking them; on a new one it only locks them, and saving waits for onOk. When
// validation or storing fails, setChecked puts the tick back without emitting clicked, so this
// handler doesn't run again.
void FDettFatTot::onChkMod(bool ticked) {
    if (!ticked && !m_st.ModoNuovoDocumento) {
        if (!ValidaTestata(m_st.IdFattura)) {
            ChkMod->setChecked(true);
            return;
        }
        // Must be read before RiportaCampiInTestata copies the boxes over the staged header, or
        // the old type would be lost and a change of type couldn't be told.
        const int tipoPrima = m_doc.value("TIPOFAT").toInt();
        try {
            RiportaCampiInTestata();
            SalvaCampi();
            ChiudiModificaTestata(archivio(), locale(), m_st.IdFattura, TxtNum->text().trimmed(),
                                  m_doc.value("DATA").toDate(), tipoPrima,
                                  CmbTipoDoc->currentIndex());
        } catch (const ordivo::Error& e) {
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbInformation, QString());
            ChkMod->setChecked(true);
            return;
        }
        m_doc.requery();
    }
    SbloccaDatiTestata(ticked);
}

void FDettFatTot::onReimposta() {
    if (ui::prompter().msgBox("Reimpostare i numeri di riga ?", ui::vbInformation + ui::vbYesNo,
                              QString()) == ui::vbNo)
        return;
    // Renumbers the rows of the staged copy in the scratch database, not those in the archive.
    reimpostaNumeriRiga(locale(), m_st.IdFattura);
}

// Handles the converter click, selection on entry and checks on leaving. It ends by passing the
// event on, so the box still reacts normally to it.
bool FDettFatTot::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QDialog::eventFilter(watched, event);
    const bool spesa = edit == txtSpese[0] || edit == txtSpese[1] || edit == txtSpese[3];
    if (event->type() == QEvent::MouseButtonPress && spesa) {
        // Ctrl with a left click on an expense box opens the converter with that box's text and
        // the invoice's currency.
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton && (m->modifiers() & Qt::ControlModifier))
            common::FConvertitore::instance().Apri(edit->text(), m_st.CodiceValuta);
    } else if (event->type() == QEvent::FocusIn && edit != Imponibile && edit != IVAT && !spesa &&
               edit != TxtData && edit->isEnabled()) {
        // Queued, because when focus comes from a click the box handles the mouse press
        // afterwards, and placing the cursor would undo a selection made at once.
        QMetaObject::invokeMethod(edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut) {
        if (edit == Imponibile || edit == IVAT) {
            if (!bytotals::numero(edit->text())) {
                ui::prompter().msgBox(edit == IVAT ? "Valore non valido per l'iva"
                                                   : "Valore non valido per l'imponibile",
                                      ui::vbOKOnly, QString());
                edit->setText("0");
            }
        } else if (spesa) {
            // Expenses are rounded to 4 decimals and rewritten in the amount format. An unreadable
            // one becomes 0 without a message, unlike the taxable amount and VAT above.
            const auto v = bytotals::numero(edit->text());
            edit->setText(v ? testoImporto(common::ArrotondaValore(*v, 4)) : QString("0"));
        } else if (edit == TxtNum) {
            TxtNum->setText(TxtNum->text().trimmed());
        } else if (edit == TxtData) {
            // A shortened date is completed before it is checked, and the box shows the completed
            // text even when it is refused.
            const QString completa = common::CompletaData(TxtData->text());
            TxtData->setText(completa);
            if (!dataBox(completa)) {
                ui::prompter().msgBox("Data fattura non valida.", ui::vbOKOnly, QString());
                // Focus is still moving to the next control while this event runs, so the return
                // to the date box is queued until that move has finished.
                QMetaObject::invokeMethod(TxtData, [this] { TxtData->setFocus(); },
                                          Qt::QueuedConnection);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::documents
