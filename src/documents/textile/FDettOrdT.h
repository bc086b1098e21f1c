// The textile sector's order and offer window: one document of one client and one firm (or
// several), edited on a staged copy in the scratch database and written back on "OK".
#pragma once

#include "documents/linetools/AggiornamentoParti.h"
#include "documents/linetools/DocumentClosing.h"
#include "documents/linetools/DocumentDatabases.h"
#include "documents/linetools/DocumentWindowState.h"
#include "documents/linetools/FSELPRODLogic.h"
#include "documents/linetools/HeaderBinding.h"
#include "documents/linetools/HeaderControls.h"
#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/OptionChecks.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <cstdint>
#include <functional>

namespace ordivo::common {
class clsGestNDec;
class clsRimappaTastiera;
}  // namespace ordivo::common
namespace ordivo::ui { class BoundGrid; struct CellUpdate; }

namespace ordivo::documents {

struct HeaderPickerBoxes;

namespace textile { struct CampiTestata; struct TextileEntry; struct ContestoRigaT; }
class ImpGreg;
class UltimoPrezzoFrame;
struct RsListino;
class TabGestioneDocumento;

class FDettOrdT : public QDialog,
                  private AggiornamentoParti,
                  private DocumentDatabases,
                  private HeaderControls,
                  private OptionChecks {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless others are given.
    explicit FDettOrdT(db::Database* archive = nullptr, db::Database* scratch = nullptr,
                       QWidget* parent = nullptr);
    ~FDettOrdT() override;
    static FDettOrdT& instance();

    // Opens a new document ("N") or the stored pIdDoc; modal, returns when the window closes.
    // Always false, as its callers expect.
    bool Apri(const QString& mode, qint32 pIdDoc, const QString& pcodcli, qint16 pDest,
              const QString& pCodDit, const QString& pCodAgz, const QString& pTipo,
              bool pImpedisci_Chiamata, const QString& pValuta, bool pEseiva);

    // Test seams: the product picker, the date prompt and the schedule window shown modally.
    std::function<picker::Risultato(const picker::PickerContext&)> richiestaArticoli;
    std::function<QString(const QString& prompt)> richiestaTesto;
    std::function<void(ImpGreg&)> mostraImpGreg;
    // The print options asked (document letter, sizes-and-colours flag, decimals in and out;
    // -1 when cancelled).
    std::function<std::int16_t(const QString& doc, bool taglieColori, std::int16_t& decimali)>
        richiestaStampa;

    // Opens an invoice made from the order; that invoice opens no order in turn.
    static inline std::function<void(qint32 idFattura, bool eseIva)> ApriFattura;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using DocumentDatabases::locale;  // the scratch database, over QWidget's
    bool tastoRighe(int key);
    QString datiIni() const;
    void buildHeader(QWidget* host);
    QWidget* buildRighe();
    QWidget* buildCondizioni();
    QWidget* buildOpzioni();
    QWidget* buildNote();
    void connectHandlers();
    bool apriDocumento(const AperturaOrdine& a);
    bool apriMemorizzato(const AperturaOrdine& a);
    void apriNuovo(const AperturaOrdine& a);

    // The header on screen.
    HeaderBinding campiLegati();
    HeaderPickerBoxes pickerBoxes() const;
    void ImpostaCampi();
    void caricaCampiLegati();
    void salvaCampiLegati();
    void ImpostaTipoDocumento(const QString& kind);
    void ImpostaTestataLibera(bool flag);
    void ImpostaMultiDitta(bool flag);
    void AbilitaModificaTestata(bool flag);
    void caricaSottoClienti();
    void MascheraProvvigioniAgente();
    void ImpostaFormatiNumerici(int ndec);

    // The parties and the conditions.
    void onClienteScelto();
    void onSottoClienteScelto();
    void onDittaScelta();
    void onMultiDitta(bool ticked);
    void onDestinazione();
    void AggiornaDatiCli() override;
    void AggiornaIndirizzi();
    void AggiornaDatiDitta() override;
    void AggiornaRelCliDit() override;
    void AggiornaCondEc() override;
    void AggiornaProvv() override;
    void AggiornaScFin() override;
    void AggiornaFattoriConversione();
    void CaricaListini();
    void onCondEc(int index);
    void onCalc(int index);
    void onValuta();

    // Saving and closing.
    textile::TextileEntry headerEntry() const;
    textile::CampiTestata campiTestata() const;
    bool SalvaCampi();
    bool ValidaTestata(bool acceptWithRows);
    bool SalvaTestata();
    void ValidaCampiCE();
    void onModifica(bool ticked);
    bool sequenzaOk();
    void ricalcola();

    // Rows, grid, totals and greige commitments.
    void buildRigheStrumenti(QWidget* host);
    void collegaRighe();
    RsListino rsListino() const;
    textile::ContestoRigaT contestoRiga();
    bool completaRiga(db::Recordset& row, const QString& codice, const QString& ditta,
                      const QString& idListino);
    void aggiornaStorico(db::Recordset& row);
    void PulsNewProd_Click();
    void controllaCella(ui::CellUpdate& u);
    void dopoCella(int column);
    void onRowColChange();
    void CaricaTipiRichiesta(const QString& kind);
    void onComboRich(int index);
    void onReposition();
    void onDataDialogo(int column);
    void onCancella();
    void AggiornaConteggi();
    void ImpostaCampiConteggiati();
    void ImpostaDocumentoEvaso(bool flag);
    void ImpostaFormatiNumerici();
    void onDoppioClick();
    void apriImpGreg();
    void onImpGreggio();
    void onChiudiGreggio(int index);
    void onOkUltOrd();

    // Document management: operations, print, linked invoices, conversion, invoicing.
    QWidget* buildGestione();
    void collegaGestione();
    void CaricaDocCollegati();
    void salvaInCorso();
    void onOperazioneDocumento(int opzione);
    void onStampa();
    void StampaDocumento(std::int16_t opzioni, std::int16_t nDec);
    void onConversione();
    void onCrea();
    void onDocCollegato();
    void onSpedito(bool ticked);
    void onDataConsegna();
    void onGiorniConsegna();
    TabGestioneDocumento* m_gest = nullptr;
    QPushButton* PulsOff[2] = {};
    QComboBox* ComboRich = nullptr;
    QPushButton* PulsImpGreggio = nullptr;
    QLabel* LModManuale = nullptr;
    QLineEdit* ScFisso[5] = {};
    UltimoPrezzoFrame* FUltPrez = nullptr;
    QPushButton* RunRicalc[2] = {};
    QLineEdit* TxtTotNetto = nullptr;
    QLineEdit* TxtTotSpese = nullptr;
    QLineEdit* TxtTotIva = nullptr;
    QLineEdit* TxtImpfabb = nullptr;
    QLineEdit* TxtTotLordo = nullptr;
    QLineEdit* TxtSconti = nullptr;
    QLineEdit* TxtPAgz = nullptr;
    QLineEdit* TxtPAge = nullptr;
    QLineEdit* TxtPeso = nullptr;
    QLabel* LMediaA = nullptr;
    QLabel* LMediaS = nullptr;
    QLabel* LValuta0 = nullptr;
    QGroupBox* FrmGreggio = nullptr;
    ui::BoundGrid* DbgDocGreggio = nullptr;
    QLabel* LDatoDoc[2] = {};
    QPushButton* PulsChiudiGreggio[2] = {};
    db::DataSource m_dataGreggio;
    bool m_nonCaricareProdotti = false;
    bool m_documentoEvaso = false;

    OrderWindowState m_st;
    QString m_subCodCli;
    float m_fattConvDoc = 1;
    float m_fattConvListino = 1;
    float m_rapportoListinoDoc = 1;
    DocumentClosing m_chiusura{this, [this] { return sequenzaOk(); }};
    HeaderLists m_lists;
    db::Recordset m_doc;        // DtDoc: the staged header
    db::DataSource m_dataD;     // the staged rows
    db::Recordset m_subCli;     // DtSubCli
    db::Recordset m_dest;       // Datadest
    db::Recordset m_listini;    // DtList
    QString m_colonneFisse;
    QString m_vista;
    common::clsGestNDec* m_gestNDec = nullptr;
    common::clsRimappaTastiera* m_rimappa = nullptr;

    // Header: those of HeaderControls it has, and these.
    QLineEdit* TxtData = nullptr;
    QComboBox* DBComboSubCli = nullptr;
    QPushButton* PulsAnnullaLinea = nullptr;
    QLineEdit* TxtNRifCli = nullptr;
    QCheckBox* ChkSpedito = nullptr;
    QLabel* LDataSpediz = nullptr;
    QLineEdit* TxtDatCons = nullptr;
    QLineEdit* TxtNGCons = nullptr;
    QLineEdit* descons = nullptr;
    QLineEdit* TxtQelFunzInc = nullptr;
    QPushButton* PulsOk = nullptr;
    QTabWidget* SSTab = nullptr;
    // Rows.
    ui::BoundGrid* DBGrid1 = nullptr;
    QPushButton* PulsNewProd = nullptr;
    QPushButton* Cancella = nullptr;
    QCheckBox* ChkListProd = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* ChkScFisso = nullptr;
    QPushButton* PulsMenu = nullptr;
    // Conditions.
    QComboBox* CmbCondEc = nullptr;
    QComboBox* CmbCalc = nullptr;
    QComboBox* DbCmbModPag = nullptr;
    QCheckBox* ChkProvvSuRicavo = nullptr;
    QLineEdit* TxtScontoG[6] = {};
    QLineEdit* TxtBanca[7] = {};
    QLineEdit* txtSpese[4] = {};
    QLineEdit* TxtProvv[7] = {};
    // Options: the calculation switches of OptionChecks.
    // Notes.
    QGroupBox* FrmNote = nullptr;
    QGroupBox* FrmOfferta = nullptr;
    QPlainTextEdit* TxtNote = nullptr;
    QLineEdit* Text7 = nullptr;  // the offer's subject
    QPlainTextEdit* TxtOff[2] = {};
};

}  // namespace ordivo::documents
