// The invoice window's frame: its tabs and panels, the opening, the life cycle and the keys.
#include "documents/invoices/FDettFat.h"

#include "common/GestioneDocumentoHooks.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatGestione.h"
#include "documents/invoices/FDettFatNote.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/invoices/FDettFatTotali.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceHeaderView.h"
#include "documents/linetools/InvoiceOpening.h"
#include "documents/linetools/NamedWidget.h"
#include "documents/linetools/ucCampiPers.h"

#include "common/FConvertitore.h"
#include "common/ProgramState.h"
#include "common/clsGestNDec.h"
#include "common/clsRimappaTastiera.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QRadioButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

FDettFat& FDettFat::instance() { return ui::SharedInstance<FDettFat>::get(); }

// Builds the panels and connects them once; no document is loaded here. Everything that depends on
// an invoice is set in apriDocumento, which can run many times on the same window.
FDettFat::FDettFat(db::Database* archive, QWidget* parent)
    : QDialog(parent), DocumentDatabases(archive, nullptr) {
    setObjectName("FDettFat");
    setWindowTitle("Fattura");
    resize(1000, 700);
    m_testata = new FDettFatTestata(this);
    SSTab = named<QTabWidget>(this, "SSTab");
    m_righe = new FDettFatRighe(SSTab);
    m_cond = new FDettFatCondizioni(SSTab);
    m_opz = new FDettFatOpzioni(SSTab);
    m_gest = new FDettFatGestione(SSTab);
    m_note = new FDettFatNote(SSTab);
    // The rows tab must stay at index 0: the tab click handler and keyPressEvent recognise it by
    // that number.
    SSTab->addTab(m_righe, "Dettaglio Articoli");
    SSTab->addTab(m_cond, "Condizioni Economiche && Provvigioni");
    SSTab->addTab(m_opz, "Opzioni");
    SSTab->addTab(m_gest, "Gestione Documento");
    SSTab->addTab(m_note, "Note");
    m_totali = new FDettFatTotali(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_testata);
    layout->addWidget(SSTab, 1);
    layout->addWidget(m_totali);

    // Load: the keypad comma and the decimals buttons.
    m_rimappa = new common::clsRimappaTastiera(this);
    m_rimappa->Aggancia(this, "110", "44");
    m_gestNDec = new common::clsGestNDec(this);
    m_gestNDec->Inizializza(m_righe->DBGrid1, m_righe->DBGrid1->horizontalHeader(),
                            "8|9|10|11|12|13|14");
    // The grid is tied to m_dataD for the window's whole life; RicaricaRighe only changes the
    // recordset behind it.
    m_righe->DBGrid1->setDataSource(&m_dataD);

    connect(m_totali->PulsOk, &QPushButton::clicked, this, [this] { m_chiusura.ok(); });
    connect(m_testata->PulsAnnulla, &QPushButton::clicked, this, [this] { onAnnulla(); });
    // Reacts to clicks on the tab bar only, so the setCurrentIndex in apriDocumento does not come
    // through here. The index tested is the window's current one, not the one passed by the
    // signal. Clicks during loading are ignored, as the totals would be worked out on a
    // half-filled window.
    connect(SSTab, &QTabWidget::tabBarClicked, this, [this](int) {
        if (!m_st.InCaricamento && SSTab->currentIndex() != 0) AggiornaTotali();
    });
    connectHandlers();
    collegaGriglia();
    collegaProdotti();
    collegaOrdini();
    collegaConteggi();
    collegaOperazioni();
}

FDettFat::~FDettFat() = default;

// Gathers the arguments and lets apriDocumento do the loading. On success a hidden window is shown
// with exec(), which returns only when the dialog ends; a window already visible just shows the
// new invoice, without a second modal loop.
void FDettFat::Apri(const QString& p, qint32 p_id_doc, const QString& pcodcli, qint16 p_dest,
                    const QString& p_cod_dit, const QString& p_cod_agz, bool p_impedisci_chiamata,
                    const QString& p_valuta, bool p_eseiva) {
    const AperturaFattura a{p, p_id_doc, pcodcli, p_dest, p_cod_dit, p_cod_agz,
                            p_impedisci_chiamata, p_valuta, p_eseiva};
    if (apriDocumento(a)) {
        if (!isVisible()) exec();
        return;
    }
    // A refused opening leaves no window behind: the next one starts from a fresh window.
    if (isVisible()) return;
    // closeEvent asks m_chiusura whether the window may close, so permission is given before
    // unloading.
    m_chiusura.allow();
    ui::unload(this);
}

// Loads an invoice into the window and returns false when ApriFattura refuses it. The order
// matters: state left by the previous invoice is cleared first, then settings and the local
// database are made ready, and the fields and rows are filled only after ApriFattura has accepted.
bool FDettFat::apriDocumento(const AperturaFattura& a) {
    m_st = FatturaState{};  // an invoice opened over another starts afresh
    m_ordinamento = {};
    ListaProdottiCaricata = false;
    m_chiusura.reset();
    m_testata->NoIva->setVisible(a.p_eseiva);
    caricaImpostazioni();
    apriLocale();
    settings::UserStore store = settings::UserStore::forCurrentUser();
    const ContestoApertura ctx{common::ParametriFiscali.IVA, vb::today(), &store};
    const EsitoApertura esito = ApriFattura(archivio(), locale(), a, m_st, m_lists, ctx);
    // A refusal may come with or without a message. The loading flag is cleared here too, since a
    // window that was already visible stays open.
    if (!esito.mostra) {
        if (!esito.messaggio.isEmpty())
            ui::prompter().msgBox(esito.messaggio, ui::vbInformation, QString());
        m_st.InCaricamento = false;
        return false;
    }
    bindPickers();
    m_opz->ucCmpPers->Inizializza(&archivio(), "FATTURE", "0111111111", m_testata->LLibera,
                                  m_testata->TxtCmpLibero);
    m_gest->ChkDatNum->setChecked(esito.ChkDatNum != 0);
    m_gest->OptOperazioni[2]->setEnabled(bool(common::GeneraBolla));  // the stock's, once plugged in
    // m_st was reset at the top, so the modes are copied only after ApriFattura has worked on it;
    // applicaModi then follows the new invoice and not the one before.
    m_modi = ModiFattura{m_st.ModoInserimento, m_st.ModificaTestata, m_st.FatturaMultiDitta};
    m_opz->ucCmpPers->NuovoInserimento = m_modi.ModoInserimento;
    applicaModi();
    // The header comes from the local database, under the id held in m_st, and is opened before
    // ImpostaCampi fills the fields.
    m_doc = testataStaged(locale(), m_st.IdFattura);
    ImpostaCampi();
    RicaricaRighe();
    SSTab->setCurrentIndex(esito.tab);
    // Cleared only when fields, rows and tab are in place, because the tab click handler skips
    // AggiornaTotali while it is set.
    m_st.InCaricamento = false;
    MascheraProvvigioni();
    return true;
}

// The user's switches, read afresh at every opening as a window loaded anew would.
void FDettFat::caricaImpostazioni() {
    m_righe->ChkListProd->setChecked(DocumentClosing::productListRemembered());
    m_chiusura.setProductList(m_righe->ChkListProd);
    // Visibility is set both ways at each opening, so the commission controls come back when the
    // user is not a limited one.
    for (QWidget* w : std::initializer_list<QWidget*>{m_totali->ChkProv, m_totali->Label16_4,
                                                      m_totali->Label16_5})
        w->setVisible(!common::Login.UtenteLimitato);
    const QString visProvv = settings::ProfileFile(settings::FileIni)
                                 .readString("Parametri", "VIS_PROVV", QString(), 1);
    // Only an exact "S" ticks the box; any other text, or an empty one, leaves it unticked.
    m_totali->ChkProv->setChecked(visProvv == "S");
    // Called directly because setChecked emits no clicked signal, and toggled only when the state
    // really changes; the window would otherwise keep the view of the last opening.
    onChkProv();
}

// Reads the invoice's rows again from the local database in the order held in m_ordinamento, whose
// column number must be a valid position in colonneRigheFattura. apriDocumento resets that order,
// so each opening starts with the default one.
void FDettFat::RicaricaRighe() {
    m_dataD.setRecordset(righeOrdinate(locale(), m_st.IdFattura,
                                       colonneRigheFattura().at(m_ordinamento.ColonnaOrdinamento)
                                           .field,
                                       m_ordinamento.VersoOrdinamento));
}

// The close box runs "Chiudi" and stays open when that does not close.
void FDettFat::closeEvent(QCloseEvent* event) {
    // The base class sees the event only when m_chiusura accepts the closing, and it is told
    // whether a header is open.
    if (m_chiusura.accept(event, m_doc.isOpen())) QDialog::closeEvent(event);
}

// The window's own keys are handled before QDialog sees them, and each one handled ends there.
void FDettFat::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        // Opens the converter with the amount taken from the focused control or the rows grid, and
        // with the currency shown in the header.
        common::FConvertitore::instance().Apri(importoConvertitore(focusWidget(), m_righe->DBGrid1),
                                               m_testata->DbCmbVal->currentText());
        return;
    }
    // Must come before the base class, where Enter can press the dialog's default button. When
    // addOnEnter returns true the key is used up.
    if (m_righe->addOnEnter(event->key(), SSTab->currentIndex() == 0, m_dataD)) return;
    // QDialog would reject the dialog on Escape, passing by the window's own closing steps.
    if (event->key() == Qt::Key_Escape) return;  // only "Chiudi", "Annulla" and the close box
    QDialog::keyPressEvent(event);
}

}  // namespace ordivo::documents
