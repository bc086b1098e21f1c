// The textile order window's frame: its header, tabs and panels, the opening, the life cycle
// and the keys.
#include "documents/textile/FDettOrdT.h"

#include "documents/textile/FDettOrdTLogic.h"
#include "documents/textile/FDettOrdTLogicGreggio.h"
#include "documents/textile/FDettOrdTLogicRighe.h"

#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/GrigliaRighe.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/HeaderSave.h"
#include "documents/linetools/DialogFrame.h"
#include "documents/linetools/HeaderControls.h"
#include "documents/linetools/NamedWidget.h"
#include "documents/linetools/RowControls.h"

#include "common/CompletaData.h"
#include "common/FConvertitore.h"
#include "common/FLGrid.h"
#include "common/ProgramState.h"
#include "common/clsGestNDec.h"
#include "common/clsRimappaTastiera.h"
#include "masterdata/clients/CLIDITT.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

// Turns a database null into an empty string for the state fields and comparisons.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The row grid's columns; the two commission columns start at 0.
QList<ui::GridColumn> colonneRighe() {
    QList<ui::GridColumn> columns = colonneDa(textile::colonneGriglia());
    // Set by position, so the order of textile::colonneGriglia() matters: a column inserted before
    // these would move the button to the wrong field.
    for (int c : {10, 12}) columns[c].button = true;  // the date prompt
    return columns;
}

}  // namespace

FDettOrdT& FDettOrdT::instance() { return ui::SharedInstance<FDettOrdT>::get(); }

// The order counts. The header and the tabs must exist before layDocumentDialog arranges them, the
// grid before its helpers are attached, and every control before connectHandlers takes its
// address.
FDettOrdT::FDettOrdT(db::Database* archive, db::Database* scratch, QWidget* parent)
    : QDialog(parent), DocumentDatabases(archive, scratch) {
    setObjectName("FDettOrdT");
    setWindowTitle("Inserimento / Modifica ordine con dettaglio - Settore Tessuti");
    resize(1000, 700);
    auto* header = new QWidget(this);
    buildHeader(header);
    SSTab = named<QTabWidget>(this, "SSTab");
    SSTab->addTab(buildRighe(), "Dettaglio Articoli");
    SSTab->addTab(buildCondizioni(), "Condizioni Economiche && Provvigioni");
    SSTab->addTab(buildOpzioni(), "Opzioni");
    SSTab->addTab(buildGestione(), "Gestione Documento");
    SSTab->addTab(buildNote(), "Note");
    PulsOk = named<QPushButton>(this, "PulsOk");
    PulsOk->setText("OK");
    PulsOk->setAutoDefault(false);
    layDocumentDialog(this, header, SSTab, PulsAnnulla, PulsOk);

    // Load: the price column's decimals button, the keypad comma, the product list tick.
    m_gestNDec = new common::clsGestNDec(this);
    m_gestNDec->Inizializza(DBGrid1, DBGrid1->horizontalHeader(), "|9|");
    m_rimappa = new common::clsRimappaTastiera(this);
    m_rimappa->Aggancia(this, "110", "44");
    ChkListProd->setChecked(DocumentClosing::productListRemembered());
    m_chiusura.setProductList(ChkListProd);
    DBGrid1->setColumns(colonneRighe());
    // The grid is bound to m_dataD once. Opening a document only replaces the recordset inside it,
    // so the binding does not have to be renewed.
    DBGrid1->setDataSource(&m_dataD);
    connectHandlers();
    collegaRighe();
    collegaGestione();
}

FDettOrdT::~FDettOrdT() = default;

QString FDettOrdT::datiIni() const {
    return settings::fileInFolder(settings::PathArchivi, "Dati.INI");
}

// Creates the header controls on the host widget and lays them out. Captions and hidden states set
// here are starting values; ImpostaTestataLibera, ImpostaMultiDitta and AbilitaModificaTestata
// change visibility and access afterwards.
void FDettOrdT::buildHeader(QWidget* host) {
    auto box = [host](const char* name) { return named<QComboBox>(host, name); };
    auto edit = [host](const char* name) { return named<QLineEdit>(host, name); };
    auto check = [host](const char* name, const char* caption) {
        auto* c = named<QCheckBox>(host, name);
        c->setText(QString::fromUtf8(caption));
        return c;
    };
    TxtNum = edit("TxtNum");
    TxtData = edit("TxtData");
    CmbTipoDoc = box("CmbTipoDoc");
    CmbTipoDoc->addItems(textile::tipiDocumento());
    DbCmbAgenzia = box("DbCmbAgenzia");
    DbCmbDit = box("DbCmbDit");
    LMultiDitta = named<QLabel>(host, "LMultiDitta");
    LMultiDitta->setText("Varie");
    LMultiDitta->hide();
    ChkMultiDitta = check("ChkMultiDitta", "Consenti l'immissione di prodotti di piu' ditte");
    DbCmbAge = box("DbCmbAge");
    DbCmbCli = box("DbCmbCli");
    DBComboSubCli = box("DBComboSubCli");
    PulsAnnullaLinea = named<QPushButton>(host, "PulsAnnullaLinea");
    PulsAnnullaLinea->setText("!");
    ChkDest = check("ChkDest", "Destinazione");
    DbCmbDest = box("DbCmbDest");
    LInd = named<QLabel>(host, "LInd");
    LLoc = named<QLabel>(host, "LLoc");
    TxtCodCliDit = edit("TxtCodCliDit");
    TxtCodCliDit->setReadOnly(true);
    TxtNRifCli = edit("TxtNRifCli");
    PulsRelDitte = named<QPushButton>(host, "PulsRelDitte");
    PulsRelDitte->setText("Relazione Ditte");
    DbCmbVal = box("DbCmbVal");
    DbCmbList = box("DbCmbList");
    DbCmbStag = box("DbCmbStag");
    ChkMod = check("ChkMod", "Modifica");
    ChkSpedito = check("ChkSpedito", "Già spedito il:");
    LDataSpediz = named<QLabel>(host, "LDataSpediz");
    NoIva = named<QLabel>(host, "NoIva");
    NoIva->setText("Cliente esente IVA");
    NoIva->hide();
    TxtDatCons = edit("TxtDatCons");
    TxtNGCons = edit("TxtNGCons");
    descons = edit("descons");
    TxtQelFunzInc = edit("TxtQelFunzInc");
    // A child of the dialog, unlike its neighbours, because it is placed beside PulsOk by
    // layDocumentDialog and not in the header grid.
    PulsAnnulla = named<QPushButton>(this, "PulsAnnulla");
    PulsAnnulla->setText("Annulla");
    PulsAnnulla->setAutoDefault(false);

    auto* g = new QGridLayout(host);
    auto row = [g](int r, int c, const char* caption, QWidget* w, int span = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(caption)), r, c);
        g->addWidget(w, r, c + 1, 1, span);
    };
    row(0, 0, "Numero", TxtNum);
    row(0, 2, "Data", TxtData);
    row(0, 4, "Tipo", CmbTipoDoc);
    g->addWidget(ChkMod, 0, 6);
    row(1, 0, "Agenzia", DbCmbAgenzia);
    row(1, 2, "Ditta", DbCmbDit);
    g->addWidget(LMultiDitta, 1, 4);
    g->addWidget(ChkMultiDitta, 1, 5, 1, 2);
    row(2, 0, "Agente", DbCmbAge);
    row(2, 2, "Cliente", DbCmbCli);
    row(2, 4, "Sottocliente", DBComboSubCli);
    g->addWidget(PulsAnnullaLinea, 2, 6);
    g->addWidget(ChkDest, 3, 0);
    g->addWidget(DbCmbDest, 3, 1);
    g->addWidget(LInd, 3, 2, 1, 2);
    g->addWidget(LLoc, 3, 4, 1, 2);
    row(4, 0, "Cod. cliente ditta", TxtCodCliDit);
    g->addWidget(PulsRelDitte, 4, 2);
    row(4, 3, "Rif. cliente", TxtNRifCli);
    row(5, 0, "Valuta", DbCmbVal);
    row(5, 2, "Listino", DbCmbList);
    row(5, 4, "Stagione", DbCmbStag);
    row(6, 0, "Data consegna", TxtDatCons);
    row(6, 2, "gg", TxtNGCons);
    row(6, 4, "Consegna", descons);
    row(7, 0, "Funz./Inc.", TxtQelFunzInc);
    g->addWidget(ChkSpedito, 7, 2);
    g->addWidget(LDataSpediz, 7, 3);
    g->addWidget(NoIva, 7, 4);
}

QWidget* FDettOrdT::buildRighe() {
    auto* w = new QWidget(SSTab);
    DBGrid1 = named<ui::BoundGrid>(w, "DBGrid1");
    PulsNewProd = captioned<QPushButton>(w, "PulsNewProd", "Aggiungi");
    PulsNewProd->setToolTip("Aggiunge riga prodotto");
    PulsNewProd->setAutoDefault(false);
    Cancella = captioned<QPushButton>(w, "Cancella", "Cancella");
    Cancella->setAutoDefault(false);
    ChkListProd = captioned<QCheckBox>(w, "ChkListProd", "Lista prodotti ad ogni inserimento");
    Check2 = captioned<QCheckBox>(w, "Check2", "Ultimo prezzo usato");
    ChkScFisso = captioned<QCheckBox>(w, "ChkScFisso", "Sconto Fisso");
    PulsMenu = captioned<QPushButton>(w, "PulsMenu", ">>");
    auto* buttons = new QHBoxLayout;
    // The casts give the braced list a single element type; mixed pointer types would not compile
    // in this loop.
    for (QWidget* b : {static_cast<QWidget*>(PulsNewProd), static_cast<QWidget*>(Cancella),
                       static_cast<QWidget*>(ChkListProd), static_cast<QWidget*>(Check2),
                       static_cast<QWidget*>(ChkScFisso)})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(PulsMenu);
    auto* l = new QVBoxLayout(w);
    l->addWidget(DBGrid1, 1);
    l->addLayout(buttons);
    // Comes last, when the page already has its grid and its layout.
    buildRigheStrumenti(w);
    return w;
}

// Four groups of numbered boxes share one grid: discounts and bank details from row 2, expenses
// and commissions from row 9. The index in each array is the line in its caption list, so swapping
// two captions changes the meaning of a field without moving its data.
QWidget* FDettOrdT::buildCondizioni() {
    auto* w = new QWidget(SSTab);
    CmbCondEc = makeCondEcBox(w);
    CmbCalc = makeCalcBox(w);
    DbCmbModPag = named<QComboBox>(w, "DbCmbModPag");
    ChkProvvSuRicavo = named<QCheckBox>(w, "ChkProvvSuRicavo");
    ChkProvvSuRicavo->setText("Provvigioni su ricavo");
    auto* f = new QGridLayout(w);
    f->addWidget(new QLabel("Condizioni economiche da"), 0, 0);
    f->addWidget(CmbCondEc, 0, 1);
    f->addWidget(new QLabel("Calcolo provvigioni"), 0, 2);
    f->addWidget(CmbCalc, 0, 3);
    f->addWidget(new QLabel("Pagamento"), 1, 0);
    f->addWidget(DbCmbModPag, 1, 1);
    f->addWidget(ChkProvvSuRicavo, 1, 2, 1, 2);
    const char* const sconti[] = {"Sconto 1", "Sconto 2", "Sconto 3", "Sconto 4", "Sconto 5",
                                  "Sc. finanziario"};
    for (int i = 0; i < 6; ++i) {
        TxtScontoG[i] = named<QLineEdit>(w, QStringLiteral("TxtScontoG_%1").arg(i));
        f->addWidget(new QLabel(sconti[i]), 2 + i, 0);
        f->addWidget(TxtScontoG[i], 2 + i, 1);
    }
    const char* const banca[] = {"Banca", "ABI", "CAB", "C/C", "Spedizione", "CIN", "IBAN"};
    // Seven bank lines fill rows 2 to 8, which is why the groups below start at 9. An eighth would
    // overlap the first commission line.
    for (int i = 0; i < 7; ++i) {
        TxtBanca[i] = named<QLineEdit>(w, QStringLiteral("TxtBanca_%1").arg(i));
        f->addWidget(new QLabel(banca[i]), 2 + i, 2);
        f->addWidget(TxtBanca[i], 2 + i, 3);
    }
    const char* const spese[] = {"Imballo", "Trasporto", "Diff. IVA", "Varie"};
    for (int i = 0; i < 4; ++i) {
        txtSpese[i] = named<QLineEdit>(w, QStringLiteral("txtSpese_%1").arg(i));
        f->addWidget(new QLabel(spese[i]), 9 + i, 0);
        f->addWidget(txtSpese[i], 9 + i, 1);
    }
    const char* const provv[] = {"Premio cliente", "Premio agenzia", "Premio agente",
                                 "Provv. agente", "Provv. agenzia", "% agenzia", "% agente"};
    for (int i = 0; i < 7; ++i) {
        TxtProvv[i] = named<QLineEdit>(w, QStringLiteral("TxtProvv_%1").arg(i));
        f->addWidget(new QLabel(provv[i]), 9 + i, 2);
        f->addWidget(TxtProvv[i], 9 + i, 3);
    }
    return w;
}

QWidget* FDettOrdT::buildOpzioni() {
    auto* w = new QWidget(SSTab);
    auto* l = new QVBoxLayout(w);
    auto check = [&](const char* name, const char* caption) {
        return captioned<QCheckBox>(w, name, caption, l);
    };
    ChkImmManuale = check("ChkImmManuale",
                          "Consenti l'immissione Manuale dell' Imponibile dei prodotti");
    ChkScProd = check("ChkScProd", "Sconto prodotto");
    ChkPeso = check("ChkPeso", "Usa peso");
    ChkScontiLP = check("ChkScontiLP", "Sconti da listino prodotti");
    ChkIVAOmaggi = check("ChkIVAOmaggi", "Calcola omaggi");
    ChkIVAFabb = check("ChkIVAFabb", "IVA su imposta di fabbricazione");
    ChkTaglieColori = check("ChkTaglieColori", "Taglie e colori");
    // Follows the installation's setting, which apriNuovo also passes on when it prepares a new
    // header.
    ChkTaglieColori->setEnabled(settings::ParametriIni.TaglieColori);
    l->addStretch(1);
    return w;
}

// Both frames sit on the same page and ImpostaTipoDocumento shows one of them: the offer texts for
// an offer, the notes for any other kind.
QWidget* FDettOrdT::buildNote() {
    auto* w = new QWidget(SSTab);
    FrmNote = named<QGroupBox>(w, "FrmNote");
    FrmNote->setTitle("Note");
    TxtNote = named<QPlainTextEdit>(FrmNote, "TxtNote");
    (new QVBoxLayout(FrmNote))->addWidget(TxtNote);
    FrmOfferta = named<QGroupBox>(w, "FrmOfferta");
    FrmOfferta->setTitle("Testi disponibili per la stampa dell'offerta");
    auto* lo = new QVBoxLayout(FrmOfferta);
    auto* pulsanti = new QHBoxLayout;
    // Index 0 loads the default text and index 1 saves it, so handlers must keep to these numbers.
    for (int i = 0; i < 2; ++i) {
        PulsOff[i] = named<QPushButton>(FrmOfferta, QStringLiteral("PulsOff_%1").arg(i));
        PulsOff[i]->setText(i == 0 ? "Carica" : "Salva");
        PulsOff[i]->setToolTip(i == 0 ? "Carica testo predefinito" : "Salva testo predefinito");
        pulsanti->addWidget(PulsOff[i]);
    }
    pulsanti->addStretch(1);
    lo->addLayout(pulsanti);
    auto* oggetto = new QFormLayout;
    Text7 = named<QLineEdit>(FrmOfferta, "Text7");
    oggetto->addRow("Oggetto:", Text7);
    lo->addLayout(oggetto);
    for (int i = 0; i < 2; ++i) {
        TxtOff[i] = named<QPlainTextEdit>(FrmOfferta, QStringLiteral("TxtOff_%1").arg(i));
        lo->addWidget(TxtOff[i]);
    }
    auto* l = new QVBoxLayout(w);
    l->addWidget(FrmNote);
    l->addWidget(FrmOfferta);
    return w;
}

// Loads the document, then runs the dialog until it is closed. The result is false on every path,
// so callers cannot tell from it whether the document was opened.
bool FDettOrdT::Apri(const QString& mode, qint32 pIdDoc, const QString& pcodcli, qint16 pDest,
                     const QString& pCodDit, const QString& pCodAgz, const QString& pTipo,
                     bool pImpedisci_Chiamata, const QString& pValuta, bool pEseiva) {
    // The members are filled by position, so this list has to keep the order in which
    // AperturaOrdine declares them.
    const AperturaOrdine a{mode,    pIdDoc, pcodcli, pDest, pCodDit, pCodAgz,
                           pTipo,   pImpedisci_Chiamata,    pValuta, pEseiva};
    if (!apriDocumento(a)) return false;
    // A visible window is already inside exec. The new document has just replaced the old one in
    // it, and a second exec would nest another modal loop.
    if (isVisible()) return false;
    exec();
    return false;
}

// Resets the window state, takes over the caller's values, loads the lists, then branches to a new
// or a stored document. It returns false when the lists or the document cannot be loaded, and Apri
// then does not show the dialog.
bool FDettOrdT::apriDocumento(const AperturaOrdine& a) {
    m_st = OrderWindowState{};  // a document opened over another starts afresh
    // Kept outside m_st, so the reset above does not reach it.
    m_subCodCli.clear();
    m_chiusura.reset();
    common::TipoRichiestaCorrente.clear();
    m_st.CodCliente = a.pcodcli;
    m_st.NumDestinazione = a.pDest;
    m_st.CodDitta = a.pCodDit;
    m_st.CodAgenzia = a.pCodAgz;
    m_st.CodValuta = a.pValuta;
    m_st.EsenteIva = a.pEseiva;
    NoIva->setVisible(a.pEseiva);
    m_st.ImpedisciChiamata = a.pImpedisci_Chiamata;
    // While this is set, the handlers that test it skip their follow-up work, so filling the
    // fields does not trigger recalculation or reloading of price lists.
    m_st.CaricamentoInCorso = true;
    if (!caricaElenchiApertura(archivio(), m_st, m_lists)) return false;
    // Binds the boxes to the lists just loaded, before either branch fills the fields.
    bindHeaderPickers(pickerBoxes(), m_lists);
    apriLocale();
    const bool nuovo = isNewDocument(a.TipoOp);
    if (nuovo) {
        apriNuovo(a);
    } else if (!apriMemorizzato(a)) {
        m_st.CaricamentoInCorso = false;
        return false;
    }
    // A header still being entered starts on the economic conditions, anything else on the rows. A
    // stored order without rows counts as the former, since apriMemorizzato frees its header
    // again. The loading flag must still be set here: changing the tab fires currentChanged, which
    // could otherwise recalculate a half-opened document.
    SSTab->setCurrentIndex(m_st.InserimentoTestata ? 1 : 0);
    if (!m_st.InserimentoTestata && text(m_doc.value("STATO")) == QLatin1String("C")) {
        // Must precede AbilitaModificaTestata, which passes this flag on when it works out what
        // may be enabled.
        m_st.SolaLettura = true;  // a fulfilled order stays locked
        AbilitaModificaTestata(false);
        ImpostaDocumentoEvaso(true);
    }
    m_st.CaricamentoInCorso = false;
    MascheraProvvigioniAgente();
    CaricaDocCollegati();
    return true;
}

// Copies the document into the local database and works on that copy; the archive is not written
// until sequenzaOk. Client, firm, currency and kind are taken from the stored header and replace
// what the caller passed.
bool FDettOrdT::apriMemorizzato(const AperturaOrdine& a) {
    m_st.IdDocumento = a.pID_DOC;
    ImpostaTestataLibera(false);
    CopiaDocumentoInLocale(archivio(), locale(), m_st.IdDocumento);
    m_doc = apriTestataLocale(locale());
    // An empty header after the copy means there is nothing to edit. The caller clears the loading
    // flag and gives up.
    if (m_doc.eof()) {
        // Deleted from another workstation since the browser listed it.
        ui::prompter().msgBox("Il documento non è più presente in archivio.", ui::vbInformation,
                              QString());
        return false;
    }
    m_st.CodCliente = text(m_doc.value("CODCLI"));
    m_subCodCli = text(m_doc.value("SUBCODCLI"));
    m_st.CodDitta = text(m_doc.value("DITTA"));
    m_st.CodValuta = text(m_doc.value("VALUTA"));
    ImpostaTipoDocumento(text(m_doc.value("TIPODEP")));
    ImpostaCampi();
    m_dataD.setRecordset(CaricaDettaglio(locale(), m_st.IdDocumento, "RIGA", "ASC"));
    // With no rows yet, the client, firm and currency may still be changed, so the header is
    // opened again.
    if (m_dataD.recordset().recordCount() == 0) ImpostaTestataLibera(true);
    return true;
}

// Prepares an empty document under id 0 in the local database. The kind is set first because
// InizializzaOrdine receives it through m_st.
void FDettOrdT::apriNuovo(const AperturaOrdine& a) {
    m_st.IdDocumento = 0;
    ImpostaTipoDocumento(textile::newDocumentKind(a.pTipo));
    settings::UserStore store = settings::UserStore::forCurrentUser();
    // The context holds the address of the local store, so the store has to be declared first and
    // outlive the call below.
    const NewHeaderContext context{QString(), settings::ParametriIni.TaglieColori, vb::today(),
                                   &store};
    // Clears what an earlier document left in the local copy, before the new header is written to
    // it.
    svuotaCopiaLocale(locale());
    InizializzaOrdine(archivio(), locale(), m_st, m_lists, context);
    ImpostaTestataLibera(true);
    m_doc = apriTestataLocale(locale());
    m_dataD.setRecordset(CaricaDettaglio(locale(), 0, "RIGA", "ASC"));
    ImpostaCampi();
    // Set after ImpostaCampi, so that the proposed number is the one left in the box.
    TxtNum->setText(textile::ProponiNumeroDocumento(datiIni(), m_st.TipoDocumento,
                                                    m_st.CodAgenzia));
}

// Switches the last tab between notes and offer texts and records the kind. The tab is addressed
// by index 4, its place in the constructor, so a tab added before it means changing this number.
void FDettOrdT::ImpostaTipoDocumento(const QString& kind) {
    const bool offerta = kind == QLatin1String(kOfferta);
    SSTab->setTabText(4, offerta ? "Testi Offerta" : "Note");
    FrmNote->setVisible(!offerta);
    FrmOfferta->setVisible(offerta);
    m_st.TipoDocumento = kind;
}

// With true, the fields that identify the order can be filled in and the insertion can be
// cancelled. With false they are locked and ChkMod appears instead, through which the header is
// reopened for changes. InserimentoTestata records which of the two applies.
void FDettOrdT::ImpostaTestataLibera(bool flag) {
    for (QWidget* w : {static_cast<QWidget*>(DbCmbCli), static_cast<QWidget*>(CmbTipoDoc),
                       static_cast<QWidget*>(DbCmbDit), static_cast<QWidget*>(DbCmbVal),
                       static_cast<QWidget*>(TxtData), static_cast<QWidget*>(TxtNum)})
        w->setEnabled(flag);
    ChkMod->setVisible(!flag);
    m_st.InserimentoTestata = flag;
    PulsAnnulla->setVisible(flag);
    ChkMultiDitta->setEnabled(flag);
}

// The fixed label and the firm box are alternatives: a document with several firms shows the label
// and hides the choice.
void FDettOrdT::ImpostaMultiDitta(bool flag) {
    LMultiDitta->setVisible(flag);
    DbCmbDit->setVisible(!flag);
    m_st.DocMultiDitta = flag;
}

// The rules are in the textile function of the same name, which works only on flags; this method
// applies its answer to the widgets. Since the ticks of ChkDest and ChkSpedito are part of the
// input, the result reflects them as they are at the moment of the call.
void FDettOrdT::AbilitaModificaTestata(bool flag) {
    const textile::HeaderEnables e = textile::AbilitaModificaTestata(
        flag, m_st.SolaLettura, m_st.InserimentoTestata, ChkDest->isChecked(),
        ChkSpedito->isChecked());
    m_st.ModificaTestata = flag;
    TxtData->setEnabled(e.dataNumero);
    TxtNum->setEnabled(e.dataNumero);
    for (QWidget* w : {static_cast<QWidget*>(DbCmbAge), static_cast<QWidget*>(DbCmbAgenzia),
                       static_cast<QWidget*>(TxtCodCliDit), static_cast<QWidget*>(TxtNRifCli),
                       static_cast<QWidget*>(TxtDatCons), static_cast<QWidget*>(TxtNGCons),
                       static_cast<QWidget*>(descons), static_cast<QWidget*>(TxtQelFunzInc),
                       static_cast<QWidget*>(ChkDest), static_cast<QWidget*>(DbCmbList),
                       static_cast<QWidget*>(DbCmbStag)})
        w->setEnabled(e.altri);
    DbCmbDest->setEnabled(e.destinazione);
    ChkSpedito->setEnabled(e.spedito);
    // Disabling the tab widget disables everything on its pages, whatever their own setting.
    SSTab->setEnabled(e.righe);
    for (QWidget* w : {static_cast<QWidget*>(ChkListProd), static_cast<QWidget*>(Check2),
                       static_cast<QWidget*>(ChkScFisso)})
        w->setEnabled(e.righe);
}

// The close box runs the "OK" sequence and stays open when that does not close.
void FDettOrdT::closeEvent(QCloseEvent* event) {
    if (m_chiusura.accept(event, m_doc.isOpen())) QDialog::closeEvent(event);
}

void FDettOrdT::keyPressEvent(QKeyEvent* event) {
    // F5 opens the converter with the amount taken from the focused field or the grid, and is used
    // up before the row keys are considered.
    if (event->key() == Qt::Key_F5) {
        common::FConvertitore::instance().Apri(importoConvertitore(focusWidget(), DBGrid1),
                                               DbCmbVal->currentText());
        return;
    }
    // Asked before the base class, because QDialog would answer Enter by clicking its default
    // button.
    if (tastoRighe(event->key())) return;
    if (event->key() == Qt::Key_Escape) return;  // only "OK", "Annulla" and the close box close
    QDialog::keyPressEvent(event);
}

// The request-type list takes the arrows and Enter before it would use them itself.
bool FDettOrdT::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, which is valid only for key events. Returning true
    // keeps the key from the list; keys that tastoRighe does not use go on to it as normal.
    if (watched == ComboRich && event->type() == QEvent::KeyPress &&
        tastoRighe(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Enter and the arrows on the rows tab; true when the key is used up. Beside the request-type
// list the arrows step to the description or the design; Enter steps to the design, or adds
// a product when the rows are at rest.
bool FDettOrdT::tastoRighe(int key) {
    auto vaiAColonna = [this](int column) {
        // With no current row the grid's row number can be negative, and the max turns -1 into row
        // 0.
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(std::max(DBGrid1->row(), 0), column));
        DBGrid1->setFocus();
    };
    const bool lista = ComboRich->isVisible();
    if (lista && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        vaiAColonna(key == Qt::Key_Left ? 4 : 6);
        return true;
    }
    // Return is the main key and Enter the one on the keypad; both count. Away from the rows tab,
    // or with a row still being edited, the key is left to the caller.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
        !rowsAtRest(SSTab->currentIndex() == 0, m_dataD, *DBGrid1))
        return false;
    if (lista) {
        // Used up all the same: passed on, it would press the dialog's default button.
        vaiAColonna(6);
        return true;
    }
    if (!PulsNewProd->isEnabled()) return false;
    // Moving the focus first lets the field being left finish its edit, including its
    // editingFinished handler, before a row is added.
    PulsNewProd->setFocus();
    PulsNewProd_Click();
    return true;
}

// Saves the fields, validates and recalculates, then writes the local copy back to the archive. A
// failed save stops it before anything reaches the archive, and true is returned only when the
// write-back reports that the window may close.
bool FDettOrdT::sequenzaOk() {
    if (!SalvaCampi()) return false;
    ValidaCampiCE();
    // Has to come before the write-back, so that the stored totals match the fields just saved.
    ricalcola();
    // Schedules of commitment rows deleted meanwhile go with the write-back.
    const qint32 id = m_st.IdDocumento;
    return ConsolidaDocumento(archivio(), locale(), id, ui::prompter(), {},
                              [id](db::Database& main) {
                                  // Runs on the database handed to the callback, with the id
                                  // captured by value.
                                  textile::eliminaSchedeOrfane(main, id);
                              }) == EsitoChiusura::Chiudi;
}

// The combo boxes use activated and the ticks use clicked, signals that only a user's action
// emits. Filling the controls from code therefore does not start these handlers, while tab changes
// made from code still do.
void FDettOrdT::connectHandlers() {
    connect(PulsOk, &QPushButton::clicked, this, [this] { m_chiusura.ok(); });
    connect(PulsAnnulla, &QPushButton::clicked, this,
            [this] { m_chiusura.cancel("Annullare l'inserimento dell'ordine ?"); });
    connect(ChkMod, &QCheckBox::clicked, this, [this](bool t) { onModifica(t); });
    connect(PulsRelDitte, &QPushButton::clicked, this,
            [this] { masterdata::CLIDITT::Apri(m_st.CodCliente, QString(), 1); });
    connect(PulsMenu, &QPushButton::clicked, this,
            [this] { common::FLGrid::Apri(DBGrid1, "LC_InsOrdini", m_colonneFisse, m_vista); });
    // The signal gives only the new tab, so the lambda remembers the previous one, starting from
    // tab 0. Going from 1 to 0 recalculates, going from 0 to 1 does not. The memory is updated
    // before the test, so it stays right during loading too.
    connect(SSTab, &QTabWidget::currentChanged, this, [this, previous = 0](int now) mutable {
        const int left = previous;
        previous = now;
        if (!m_st.CaricamentoInCorso && left >= 1 && m_doc.isOpen()) {
            ValidaCampiCE();
            ricalcola();
        }
    });
    connect(DbCmbCli, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // Moves the list to the chosen row first, because the handler that follows works on the
        // list's current row. The other pickers keep the same order.
        followPick(m_lists.clienti, i);
        onClienteScelto();
    });
    connect(DBComboSubCli, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        followPick(m_subCli, i);
        onSottoClienteScelto();
    });
    connect(PulsAnnullaLinea, &QPushButton::clicked, this, [this] {
        // Clearing the box from code does not emit activated, so the stored code has to be cleared
        // separately.
        DBComboSubCli->setCurrentIndex(-1);
        m_subCodCli.clear();
    });
    connect(DbCmbDit, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        followPick(m_lists.ditte, i);
        onDittaScelta();
    });
    connect(ChkMultiDitta, &QCheckBox::clicked, this, [this](bool t) { onMultiDitta(t); });
    connect(ChkDest, &QCheckBox::clicked, this, [this] { onDestinazione(); });
    connect(DbCmbDest, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // The list follows the choice even during loading; only the address refresh is held back.
        followPick(m_dest, i);
        if (!m_st.CaricamentoInCorso) AggiornaIndirizzi();
    });
    connect(DbCmbAge, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        followPick(m_lists.agenti, i);
        if (!m_st.CaricamentoInCorso) CaricaListini();
    });
    connect(DbCmbAgenzia, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        followPick(m_lists.agenzie, i);
        if (m_st.CaricamentoInCorso) return;
        CaricaListini();
        // The number is proposed per agency, so a new agency replaces whatever is in the number
        // box. Without a current row there is no code to read and the number stays.
        if (onRow(m_lists.agenzie))
            TxtNum->setText(textile::ProponiNumeroDocumento(
                datiIni(), CmbTipoDoc->currentText(), text(m_lists.agenzie.value("COD"))));
    });
    connect(DbCmbModPag, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        followPick(m_lists.modPag, i);
        if (!m_st.CaricamentoInCorso) AggiornaScFin();
    });
    connect(DbCmbVal, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        followPick(m_lists.valute, i);
        onValuta();
    });
    connect(DbCmbList, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        followPick(m_listini, i);
        if (!m_st.CaricamentoInCorso) AggiornaFattoriConversione();
    });
    connect(CmbCondEc, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { onCondEc(i); });
    connect(CmbCalc, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { onCalc(i); });
    connect(CmbTipoDoc, QOverload<int>::of(&QComboBox::activated), this, [this] {
        if (m_st.CaricamentoInCorso || !m_doc.isOpen()) return;
        // Stores the new kind in m_st before the firm's data are refreshed, so the refresh already
        // finds it there.
        ImpostaTipoDocumento(CmbTipoDoc->currentText());
        AggiornaDatiDitta();
    });
    connect(TxtData, &QLineEdit::editingFinished, this, [this] {
        // setText does not emit editingFinished, so completing the date cannot call this handler
        // again. The signal can come twice for one entry, on Enter and on leaving the field, so
        // the work here must bear repeating.
        TxtData->setText(common::CompletaData(TxtData->text()));
        if (!m_st.CaricamentoInCorso) CaricaListini();
    });
    connect(TxtNum, &QLineEdit::editingFinished, this,
            [this] { TxtNum->setText(TxtNum->text().trimmed()); });
}

}  // namespace ordivo::documents
