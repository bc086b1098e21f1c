// The order and offer window: one document of one client and one firm (or several), edited on
// a staged copy in the scratch database and written back on "Ok".
#pragma once

#include "documents/linetools/RowAdding.h"
#include "documents/orders/FDettOrdLogicAssegnazioni.h"
#include "documents/linetools/CaricaListini.h"
#include "documents/linetools/InsTcLogic.h"
#include "documents/linetools/ListProducts.h"
#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderSave.h"
#include "documents/linetools/DocumentWindowState.h"
#include "documents/linetools/DocumentClosing.h"
#include "documents/linetools/HeaderBinding.h"

#include "masterdata/products/FVariantiLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::common {
class clsGestNDec;
class clsRimappaTastiera;
}  // namespace ordivo::common

namespace ordivo::ui { struct CellUpdate; }

namespace ordivo::documents {

struct HeaderPickerBoxes;

class FDettOrdCondizioni;
class FDettOrdNote;
class FDettOrdOpzioni;
class FDettOrdRighe;
class FDettOrdTestata;
class FDettOrdTotali;
class UltimoPrezzoFrame;
class TabGestioneDocumento;
struct HeaderEntry;

class FDettOrd : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless others are given.
    explicit FDettOrd(db::Database* archive = nullptr, QWidget* parent = nullptr);
    ~FDettOrd() override;
    static FDettOrd& instance();

    // Opens a new document ("N") or the stored pID_DOC; modal, returns when the window closes.
    // Always false, as its callers expect.
    bool Apri(const QString& TipoOp, qint32 pID_DOC, const QString& pcodcli, qint16 pDest,
              const QString& pCodDit, const QString& pCodAgz, const QString& pTipo,
              bool pImpedisci_Chiamata, const QString& pValuta, bool pEseiva);

    // Opens a stored invoice (set by the program, which links the invoice window): the key and
    // the VAT exemption; the invoice window then opens no order window in turn.
    static inline std::function<void(qint32 idFattura, bool eseIva)> ApriFattura;

    // The variant picker's choice, set only when the user confirms it.
    QString RetVar;
    QString Retvar2;

    // The next free row number of the staged rows; the grid stays on its row.
    qint16 RicavaProgressivoRiga();
    // The client's terms with the firm brought into the header, then the client's exposure.
    void AggiornaRelCliDit();
    void MostraEsposizioneCliente();
    // A fulfilled document: its conditions are locked for as long as the window is open.
    void BloccaDocumentoEvaso(bool flag);
    // Unit price, cost, margin and excise with the decimals of the list or the currency.
    void ImpostaDecimaliPrezzi();

    // The product picker; tests replace it. Unset: FSELPROD.
    std::function<picker::Risultato(const picker::PickerContext&)> richiestaArticoli;
    // The variant picker for a product and the row's variants; tests replace it. Unset:
    // FScegliVar.
    std::function<std::optional<masterdata::RisultatoVarianti>(const QString& codPro,
                                                                const QString& varianti)>
        sceltaVarianti;
    // The size-by-colour grid on the current row ("I" a new row, "M" an entered one), numbering
    // from riga; tests replace it. Unset: InsTc.
    std::function<void(db::Recordset& rows, db::Database& scratch, const QString& modo,
                       qint16 riga, const CondizioniDocumento& condizioni)> apriInsTc;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opening and display.
    bool apriDocumento(const AperturaOrdine& a);
    bool apriMemorizzato(const AperturaOrdine& a);
    void apriNuovo(const AperturaOrdine& a);
    void bindPickers();
    HeaderPickerBoxes pickerBoxes() const;
    void ImpostaCampi();
    void mostraCampiNonLegati();
    void mostraDate();
    void ImpostaTipoDocumento(const QString& tipo);
    void ImpostaMultiDitta(bool flag);
    void ImpostaInserimentoTestata(bool flag);
    void AbilitaTestata(bool flag);
    void MascheraProvvigioniAgente();
    // Header proposals.
    void AggiornaDatiCli();
    void AggiornaDatiDitta();
    void AggiornaCondEc();
    void AggiornaScFin();
    void AggiornaProvv();
    void CaricaListini();
    void caricaDestinazioni();
    void AggiornaIndirizzi();
    void AggiornaFattoriConversione();
    void mostraValuta();
    void onClienteScelto(int index);
    void onDittaScelta(int index);
    void onTipoDocScelto();
    void connectHandlers();
    // Row grid.
    void collegaGriglia();
    void mostraRigaCorrente();
    void posizionaSovrapposti();
    // The client's last conditions for the current row's product, in the frame UltOrd.
    void MostraUltimeCondizioni();
    void onAnnullaPromozione();
    void onReimpostaNumeriRiga();
    // Row edits: the cell check, the recount after it, mouse buttons, deletion, allocations.
    void collegaControlloRighe();
    RsListino rsListino() const;
    ContestoCompletamento contestoCompletamento();
    void controllaCella(ui::CellUpdate& u);
    void dopoAggiornamentoCella(int column);
    void tornaSuRiga(const QVariant& riga, int column);
    void onMouseGriglia(QMouseEvent* e);
    void onCancella();
    PostingFn registraAssegnazioni();
    // Saving.
    HeaderBinding campiLegati();
    void caricaCampiLegati();
    void salvaCampiLegati();
    void salvaCampi();  // bound and unbound header fields into the staged header
    CampiTestata campiTestata() const;
    HeaderEntry headerEntry() const;
    void ImpostaCampiConteggiati();
    void Riconteggia();
    void onNuovoProdotto();
    bool salvaPrimaTestata();
    TestataNuovaRiga testataNuovaRiga() const;
    picker::PickerContext contestoPicker() const;
    PassiAggiunta passiAggiunta();
    void scegliListino(const QString& idListino);
    bool taglieColori(const QString& modo);
    CondizioniDocumento condizioniTaglie();
    void onDoppioClickGriglia();
    void onVarianti();
    void onRefreshDati();
    void onPromozioni();
    // Switches, side panels and the header boxes' own rules.
    void collegaInterruttori();
    void collegaPannelli();
    void collegaCampiTestata();
    void onUltimoPrezzo(bool check2, bool ticked);
    void onNoteDett(bool ticked);
    void onImmManuale(bool ticked);
    void onMultiDitta(bool ticked);
    void onChkProv(bool ticked);
    void onCambioScheda(int index);
    void onSdi();
    void onTipoconf(int index);
    void onSpedito(bool ticked);
    void onGiorniConsegna();
    void campoTestata(QLineEdit* box, QEvent* event);
    std::function<bool(db::Recordset&)> ultimeCondizioni();
    void onModifica(bool ticked);
    void CaricaDocCollegati();
    void CaricaOffOrdCollegati();
    // Invoicing: the panel "Nuova Fattura" and its "Crea".
    void onFatturazione(bool scelta);
    void onCrea();
    void onDocCollegato();
    // The other operations of "Gestione Documento".
    void collegaGestione();
    void salvaInCorso();
    void onOperazioneDocumento(int opzione);
    void onStampa();
    void onConversione(bool tutti);
    bool applicaPromozioni();  // true when a promotion was applied
    bool sequenzaOk();  // true when the window may close

    db::Database& archivio();

    db::Database* m_archive = nullptr;
    db::Database m_locale;  // DbLocale
    OrderWindowState m_st;
    HeaderLists m_lists;
    db::Recordset m_doc;        // DtDoc: the staged header
    db::DataSource m_dataD;     // the staged rows
    db::Recordset m_listini;    // DtList
    db::Recordset m_destinazioni;  // Datadest: the client's delivery addresses
    bool m_notificaQtaOrdine = false;  // NotificaQtaOrdine, read by the row quantity check
    FattoriConversione m_fattori;
    QuantitaIniziali m_quantitaIniziali;  // the stored order's pieces when it was opened
    double m_totalePezzi = 0;   // TotalePezzi
    double m_totaleSpese = 0;   // of the last recount, part of the gross total
    DocumentClosing m_chiusura{this, [this] { return sequenzaOk(); }};
    bool m_prodottiGiaCaricati = false;  // the picker's working copies are built
    int m_scheda = 0;           // the tab shown, to know which one is left
    QString m_sdiLetto;         // the SDI code as read from the client

    FDettOrdTestata* m_testata = nullptr;
    QTabWidget* SSTab = nullptr;
    FDettOrdRighe* m_righe = nullptr;
    FDettOrdCondizioni* m_cond = nullptr;
    FDettOrdOpzioni* m_opz = nullptr;
    TabGestioneDocumento* m_gest = nullptr;
    FDettOrdNote* m_note = nullptr;
    FDettOrdTotali* m_totali = nullptr;
    UltimoPrezzoFrame* FUltPrez = nullptr;  // the last-price date, kept for the window's life
    QPushButton* PulsOk = nullptr;
    common::clsGestNDec* m_gestNDec = nullptr;
    common::clsRimappaTastiera* m_rimappa = nullptr;
    QMenu* MnPuPromo = nullptr;            // "Annulla promozione"
    QString m_tagPromo;                    // "S" the current row, "T" every row
    QMenu* MnRiconteggiaRighe = nullptr;   // "Reimposta numeri riga"
};

}  // namespace ordivo::documents
