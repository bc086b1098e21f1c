// The invoice window: one invoice, credit or debit note, accompanying or pro-forma invoice of
// one client and one firm (or several), edited on a staged copy in the scratch database.
#pragma once

#include "documents/invoices/FDettFatLogicModi.h"
#include "documents/invoices/FDettFatLogicRighe.h"
#include "documents/linetools/CaricaListini.h"
#include "documents/linetools/DocumentClosing.h"
#include "documents/linetools/DocumentDatabases.h"
#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/FSELPRODLogic.h"
#include "documents/linetools/HeaderBinding.h"
#include "documents/linetools/InvoiceHeader.h"
#include "documents/linetools/InvoiceParties.h"
#include "documents/linetools/InvoiceState.h"
#include "documents/linetools/ListProducts.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { struct CellUpdate; }

namespace ordivo::common {
class clsGestNDec;
class clsRimappaTastiera;
}  // namespace ordivo::common

namespace ordivo::documents {

struct HeaderPickerBoxes;

class FDettFatCondizioni;
class FDettFatGestione;
class FDettFatNote;
class FDettFatOpzioni;
class FDettFatRighe;
class FDettFatTestata;
class FDettFatTotali;

class FDettFat : public QDialog, private SceltaParti, private DocumentDatabases {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless another is given.
    explicit FDettFat(db::Database* archive = nullptr, QWidget* parent = nullptr);
    ~FDettFat() override;
    static FDettFat& instance();

    // Opens a new invoice ("N") or the stored p_id_doc; modal, returns when the window closes.
    void Apri(const QString& p, qint32 p_id_doc, const QString& pcodcli, qint16 p_dest,
              const QString& p_cod_dit, const QString& p_cod_agz, bool p_impedisci_chiamata,
              const QString& p_valuta, bool p_eseiva);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opening.
    bool apriDocumento(const AperturaFattura& a);
    void caricaImpostazioni();
    void bindPickers();
    HeaderPickerBoxes pickerBoxes() const;
    void RicaricaRighe();
    // Modes.
    void ImpostaModoInserimento(bool flag);
    void ImpostaModificaTestata(bool flag);
    void ImpostaMultiDitta(bool flag);
    void applicaModi();
    // Header display and saving.
    void ImpostaCampi();
    void mostraVistaTestata(const VistaTestata& v);
    void mostraDestinazioni(db::Recordset destinazioni);
    CampiFattura campiFattura() const;
    HeaderBinding campiLegati();
    void caricaCampiLegati();
    void salvaCampiLegati();
    void SalvaCampi();
    void AggiornaTotali();
    void MascheraProvvigioni();
    // Parties, conditions, commissions, currency and price list.
    void connectHandlers();
    void connectPartyHandlers();
    void connectConditionHandlers();
    bool sceltaAttiva() const override;
    bool nuovoDocumento() const override;
    int cmbCondEc() const override;
    int cmbCalc() const override;
    void agenteDitta() override;
    void onMultiDitta(bool ticked);
    void onDestinazione(bool ticked);
    void AggiornaDatiCli() override;
    void AggiornaDatiDitta() override;
    void AggiornaRelCliDit() override;
    void AggiornaIndirizzi() override;
    void caricaDestinazioni() override;
    void AggiornaCondEc() override;
    void AggiornaScFin() override;
    void AggiornaProvv() override;
    void onCmbCalc(int entry);
    void onChkProv();
    void CaricaListini();
    void onListinoCorrente();
    void onValutaCorrente();
    void AggiornaFattoriConversione();
    // Header commands.
    void onTipoDoc(int index);
    void onTxtDataLostFocus();
    void onModifica(bool ticked);
    void onConvertiInFattura();
    HeaderEntry headerEntry() const;
    void focusOn(HeaderFocus focus);
    bool sequenzaChiudi();  // true when the window may close
    void onAnnulla();

    // The row grid.
    void collegaGriglia();
    void controllaCella(ui::CellUpdate& u);
    void dopoAggiornamentoCella(int column);
    void tornaSuRiga(const QVariant& riga, int column);
    void apriTipoconf();
    void mostraRigaCorrente();
    void bloccaImportoManuale();
    void onMouseGriglia(QMouseEvent* e);
    void onCancella();
    void onReimpostaNumeriRiga();
    void ImpostaFormatoPrezzi();
    // Products of the rows.
    void collegaProdotti();
    void posizionaListino(const QString& idList);
    bool CompletaInsProdotto(const QString& CdProd, const QString& CdForn, const QString& IdList);
    bool ApplicaUltimoPrezzo(db::Recordset& row);
    void AggiornaStoricoCliente();
    bool validaTestata();
    bool salvaTestataNuova();
    // Linked orders.
    void collegaOrdini();
    void CaricaDocCollegati();
    void onPulsDocCollegato();
    void onPulsOrd2Fat();
    // Totals, due dates and weights.
    void collegaConteggi();
    bool filtroConteggi(QObject* watched, QEvent* event);
    void ValidaCampiCE();
    void ImpostaCampiConteggiati();
    void onPulsImponibile();
    void CaricaPagamenti();
    void onRigenera();
    void MostraPannelloPeso();
    void onChiudiPannelloPeso();
    // Operations and prints.
    void collegaOperazioni();
    void onOperazione(int indice);
    void stampaConOpzioni();
    void StampaFattura(qint16 opzioni, qint16 decimali);
    void StampaEtichetta();
    picker::PickerContext contestoPicker() const;
    void onPulsNewProd();

    using DocumentDatabases::locale;  // DbStampe, over QWidget's locale

    FatturaState m_st;
    ModiFattura m_modi;
    HeaderLists m_lists;
    db::Recordset m_doc;          // DtDoc: the staged header
    db::DataSource m_dataD;       // DataD: the staged rows
    db::DataSource m_dtPag;       // DtPag: the invoice's due dates
    db::Recordset m_listini;      // DtList
    db::Recordset m_destinazioni; // Datadest
    RsListino m_rsProdottiListino;
    db::Recordset m_rsStorCli;    // RsStorCli: the client's purchase history
    FattoriConversione m_fattori;
    DocumentClosing m_chiusura{this, [this] { return sequenzaChiudi(); }};
    Ordinamento m_ordinamento;    // ColonnaOrdinamento, VersoOrdinamento
    bool ListaProdottiCaricata = false;
    QMenu* MnRiconteggiaRighe = nullptr;

    FDettFatTestata* m_testata = nullptr;
    QTabWidget* SSTab = nullptr;
    FDettFatRighe* m_righe = nullptr;
    FDettFatCondizioni* m_cond = nullptr;
    FDettFatOpzioni* m_opz = nullptr;
    FDettFatGestione* m_gest = nullptr;
    FDettFatNote* m_note = nullptr;
    FDettFatTotali* m_totali = nullptr;
    common::clsGestNDec* m_gestNDec = nullptr;
    common::clsRimappaTastiera* m_rimappa = nullptr;
};

}  // namespace ordivo::documents
