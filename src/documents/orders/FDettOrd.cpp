// The order window's frame: its tabs and panels, the opening, the life cycle and the keys.
#include "documents/orders/FDettOrd.h"

#include "documents/orders/FDettOrdCondizioni.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/ucCampiPers.h"
#include "documents/orders/DataSpedizione.h"
#include "documents/linetools/FDettOrdLogicCollegati.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/orders/FDettOrdNote.h"
#include "documents/orders/FDettOrdOpzioni.h"
#include "documents/orders/FDettOrdRighe.h"
#include "documents/orders/FDettOrdTestata.h"
#include "documents/orders/FDettOrdTotali.h"
#include "documents/linetools/NamedWidget.h"
#include "documents/linetools/TabGestioneDocumento.h"

#include "common/AggiornaStatoOrdine.h"
#include "masterdata/clients/CLIDITT.h"
#include "common/FConvertitore.h"
#include "common/ProgramState.h"
#include "common/clsGestNDec.h"
#include "common/clsRimappaTastiera.h"
#include "reports/FpreviewReportSending.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

FDettOrd& FDettOrd::instance() { return ui::SharedInstance<FDettOrd>::get(); }

FDettOrd::FDettOrd(db::Database* archive, QWidget* parent) : QDialog(parent), m_archive(archive) {
    setObjectName("FDettOrd");
    resize(1000, 700);
    m_testata = new FDettOrdTestata(this);
    SSTab = named<QTabWidget>(this, "SSTab");
    m_righe = new FDettOrdRighe(SSTab);
    m_cond = new FDettOrdCondizioni(SSTab);
    m_opz = new FDettOrdOpzioni(SSTab);
    m_gest = new TabGestioneDocumento(
        [this] {
            TabGestioneDocumento::Contesto c;
            c.gestione = {m_st.InserimentoTestata, m_st.TipoDocumento, m_st.DocMultiDitta,
                          m_doc.isOpen() ? m_doc.value("STATO").toString() : QString(),
                          m_doc.isOpen() ? m_doc.value("DITTA").toString() : QString()};
            c.impedisciChiamata = m_st.ImpedisciChiamata;
            c.esenteIva = m_st.EsenteIva;
            return c;
        },
        [this]() -> db::Database& { return archivio(); },
        [] { return settings::fileInFolder(settings::PathArchivi, "Dati.INI"); }, SSTab);
    m_note = new FDettOrdNote(SSTab);
    SSTab->addTab(m_righe, "Dettaglio Articoli");
    SSTab->addTab(m_cond, "Condizioni Economiche && Provvigioni");
    SSTab->addTab(m_opz, "Opzioni");
    SSTab->addTab(m_gest, "Gestione Documento");
    SSTab->addTab(m_note, "Note");
    m_totali = new FDettOrdTotali(this);
    PulsOk = named<QPushButton>(this, "PulsOk");
    PulsOk->setText("Ok Ordine");
    PulsOk->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_totali, 1);
    bottom->addWidget(PulsOk, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_testata);
    layout->addWidget(SSTab, 1);
    layout->addLayout(bottom);

    // Load: settings, the decimals buttons and the keypad comma.
    m_notificaQtaOrdine =
        settings::LeggiParametro("Parametri", "NOTIFICA_MAX_QTA_ORD", "S").startsWith('S');
    m_gestNDec = new common::clsGestNDec(this);
    m_gestNDec->Inizializza(m_righe->DBGrid1, m_righe->DBGrid1->horizontalHeader(),
                            "|10|11|12|13|14|15|16|17|24|26|27|");
    m_rimappa = new common::clsRimappaTastiera(this);
    m_rimappa->Aggancia(this, "110", "44");
    m_righe->ChkListProd->setChecked(DocumentClosing::productListRemembered());
    m_chiusura.setProductList(m_righe->ChkListProd);
    const QString visProvv = settings::ProfileFile(settings::FileIni)
                                 .readString("Parametri", "VIS_PROVV", QString(), 1);
    m_opz->ChkProv->setChecked(visProvv == "S");
    m_opz->ChkTaglieColori->setEnabled(settings::ParametriIni.TaglieColori);
    m_righe->DBGrid1->setDataSource(&m_dataD);

    connect(PulsOk, &QPushButton::clicked, this, [this] { m_chiusura.ok(); });
    connect(m_testata->PulsAnnulla, &QPushButton::clicked, this,
            [this] { m_chiusura.cancel("Annullare l'inserimento dell'ordine ?"); });
    connect(m_righe->PulsNewProd, &QPushButton::clicked, this, [this] { onNuovoProdotto(); });
    connect(m_testata->ChkMod, &QCheckBox::clicked, this, [this](bool t) { onModifica(t); });
    connect(m_testata->PulsRelDitte, &QPushButton::clicked, this, [this] {
        masterdata::CLIDITT::Apri(m_st.CodCliente, m_st.CodDitta, 1);
    });
    collegaGestione();
    connectHandlers();
    collegaGriglia();
    collegaControlloRighe();
    collegaPannelli();
    collegaInterruttori();
    collegaCampiTestata();
}

FDettOrd::~FDettOrd() = default;

db::Database& FDettOrd::archivio() { return m_archive ? *m_archive : common::DbPrincipale; }

bool FDettOrd::Apri(const QString& TipoOp, qint32 pID_DOC, const QString& pcodcli, qint16 pDest,
                    const QString& pCodDit, const QString& pCodAgz, const QString& pTipo,
                    bool pImpedisci_Chiamata, const QString& pValuta, bool pEseiva) {
    const AperturaOrdine a{TipoOp, pID_DOC, pcodcli, pDest, pCodDit, pCodAgz, pTipo,
                           pImpedisci_Chiamata, pValuta, pEseiva};
    if (!apriDocumento(a)) return false;
    if (isVisible()) return false;
    // A mail sent from the preview marks the order shown here, so "Ok" keeps the mark.
    reports::MarcaFinestraOrdine = [this](const QDateTime& quando) {
        MarcaSpeditoStaged(m_locale, quando);
        m_testata->ChkSpedito->setChecked(true);
        m_testata->LDataSpediz->setText(TestoDataSpedizione(quando));
    };
    exec();
    reports::MarcaFinestraOrdine = {};
    return false;
}

bool FDettOrd::apriDocumento(const AperturaOrdine& a) {
    m_st = OrderWindowState{};  // a document opened over another starts afresh
    m_chiusura.reset();
    m_prodottiGiaCaricati = false;
    m_st.CodCliente = a.pcodcli;
    m_st.CodDitta = a.pCodDit;
    m_st.CodAgenzia = a.pCodAgz;
    m_st.CodValuta = a.pValuta;
    m_st.EsenteIva = a.pEseiva;
    m_st.NumDestinazione = a.pDest;
    m_st.ColonnaOrdinamento = 0;
    m_st.VersoOrdinamento = "ASC";
    m_testata->NoIva->setVisible(m_st.EsenteIva);
    m_st.ImpedisciChiamata = a.pImpedisci_Chiamata;
    m_st.CaricamentoInCorso = true;
    if (!caricaElenchiApertura(archivio(), m_st, m_lists)) return false;
    bindPickers();
    m_opz->ucCmpPers->Inizializza(&archivio(), "VENDITE", "0111111111", m_testata->LLibera,
                                  m_testata->TxtCmpLibero);
    if (!m_locale.isOpen()) m_locale = db::Database::open(schema::scratchPath());
    if (isNewDocument(a.TipoOp)) {
        apriNuovo(a);
    } else if (!apriMemorizzato(a)) {
        m_st.CaricamentoInCorso = false;
        return false;
    }
    const OpeningStates s = openingStates(isNewDocument(a.TipoOp), m_dataD.recordset().recordCount(),
                                          m_doc.value("STATO"));
    SSTab->setCurrentIndex(s.tab);
    if (s.SolaLettura) BloccaDocumentoEvaso(true);
    m_st.CaricamentoInCorso = false;
    m_quantitaIniziali = m_st.TipoDocumento == kOrdine
                             ? MemorizzaQuantitaIniziali(archivio(), m_st.IdDocumento)
                             : QuantitaIniziali{};
    MascheraProvvigioniAgente();
    CaricaDocCollegati();
    m_gest->AggiornaHook();  // hooks may have been set after the window was built
    return true;
}

bool FDettOrd::apriMemorizzato(const AperturaOrdine& a) {
    ImpostaInserimentoTestata(false);
    m_st.IdDocumento = a.pID_DOC;
    CopiaDocumentoInLocale(archivio(), m_locale, m_st.IdDocumento);
    m_doc = apriTestataLocale(m_locale);
    const StoredIdentity id = readStoredIdentity(m_doc);
    m_st.CodCliente = id.CODCLI;
    m_st.CodDitta = id.DITTA;
    m_st.CodValuta = id.VALUTA;
    ImpostaTipoDocumento(id.TIPODEP);
    if (const QString refusal = kindRefusal(m_st.TipoDocumento); !refusal.isEmpty()) {
        ui::prompter().msgBox(refusal, ui::vbInformation, QString());
        return false;
    }
    ImpostaCampi();
    m_dataD.setRecordset(CaricaDettaglio(m_locale, m_st.IdDocumento, "RIGA", "ASC"));
    if (m_dataD.recordset().recordCount() == 0) ImpostaInserimentoTestata(true);
    return true;
}

void FDettOrd::apriNuovo(const AperturaOrdine& a) {
    ImpostaTipoDocumento(newDocumentKind(a.pTipo));
    NewHeaderContext context{common::ParametriFiscali.IVA, settings::ParametriIni.TaglieColori,
                             vb::today(), nullptr};
    settings::UserStore store = settings::UserStore::forCurrentUser();
    context.registry = &store;
    svuotaCopiaLocale(m_locale);
    InizializzaOrdine(archivio(), m_locale, m_st, m_lists, context);
    ImpostaInserimentoTestata(true);
    m_doc = apriTestataLocale(m_locale);
    m_dataD.setRecordset(CaricaDettaglio(m_locale, 0, "RIGA", "ASC"));
    ImpostaCampi();
}

// The close box runs the "Ok" sequence and stays open when that does not close.
void FDettOrd::closeEvent(QCloseEvent* event) {
    if (m_chiusura.accept(event, m_doc.isOpen())) QDialog::closeEvent(event);
}

void FDettOrd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        common::FConvertitore::instance().Apri(importoConvertitore(focusWidget(), m_righe->DBGrid1),
                                               m_testata->DbCmbVal->currentText());
        return;
    }
    if (m_righe->addOnEnter(event->key(), SSTab->currentIndex() == 0, m_dataD,
                            m_righe->FrmNoteDett))
        return;
    if (event->key() == Qt::Key_Escape) return;  // only "Ok", "Annulla" and the close box close
    QDialog::keyPressEvent(event);
}

bool FDettOrd::sequenzaOk() {
    if (m_st.ModificaTestata) {
        if (m_dataD.recordset().recordCount() > 0 &&
            ui::prompter().msgBox("E' in corso una modifica dell'intestazione dell'ordine.\r"
                                  "Chiudendo ora questa verrà annullata.\rChiudere comunque ?",
                                  ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo)
            return false;
        if (m_doc.editMode() != db::EditMode::None) m_doc.cancelUpdate();
    } else {
        common::AggiornaStatoOrdine(m_locale, &m_doc);
        Riconteggia();
    }
    return ConsolidaDocumento(archivio(), m_locale, m_st.IdDocumento, ui::prompter(), {},
                              registraAssegnazioni()) == EsitoChiusura::Chiudi;
}

void FDettOrd::CaricaDocCollegati() {
    m_gest->MostraDocCollegati(documents::CaricaDocCollegati(archivio(), m_st.IdDocumento));
    CaricaOffOrdCollegati();
    m_gest->PulsDocCollegato->setEnabled(bool(ApriFattura));
}

void FDettOrd::CaricaOffOrdCollegati() {
    m_gest->MostraOffOrdCollegati(
        documents::CaricaOffOrdCollegati(archivio(), m_st.IdDocumento, m_st.TipoDocumento),
        m_st.TipoDocumento == QLatin1String(kOfferta));
}

// The invoice is opened forbidding it to open an order window in turn.
void FDettOrd::onDocCollegato() {
    if (!ApriFattura) return;
    if (const qint32 id = m_gest->FatturaDaVisualizzare(m_st.ImpedisciChiamata))
        ApriFattura(id, m_st.EsenteIva);
}

void FDettOrd::onModifica(bool ticked) {
    if (ticked) {
        AbilitaTestata(true);
        return;
    }
    const Verdict v = ValidaTestata(archivio(), m_st, common::Login, headerEntry());
    if (!v.ok) {
        ui::prompter().msgBox(verdictText(v), ui::vbInformation, QString());
        m_testata->ChkMod->setChecked(true);
        return;
    }
    salvaCampi();
    riportaNumeroSuRighe(m_locale, m_doc.value("NUMORD"), m_doc.value("DATA"));
    AbilitaTestata(false);
    Riconteggia();
}

}  // namespace ordivo::documents
