// The invoice entered by totals: one client's invoice of one firm whose amounts are typed as
// totals, edited on a staged copy in the scratch database and written back on "Conferma".
#pragma once

#include "documents/bytotals/FDettFatTotLogic.h"
#include "documents/linetools/DocumentDatabases.h"
#include "documents/linetools/HeaderControls.h"
#include "documents/linetools/HeaderBinding.h"
#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/InvoiceParties.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common {
class clsRimappaTastiera;
class ucRedimFinestre;
}  // namespace ordivo::common
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

class FDettFatTot : public QDialog,
                    private SceltaParti,
                    private DocumentDatabases,
                    private HeaderControls {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless others are given.
    explicit FDettFatTot(db::Database* archive = nullptr, db::Database* scratch = nullptr,
                         QWidget* parent = nullptr);
    ~FDettFatTot() override;
    static FDettFatTot& instance();

    // A new invoice ("N") or the stored pID_DOC; modal, returns when the window closes.
    void Apri(const QString& modo, qint32 pID_DOC, const QString& pcodcli, qint16 pDest,
              const QString& pCodDit, const QString& pCodAgz, bool pImpedisci_Chiamata,
              const QString& pValuta, bool pEseiva);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using DocumentDatabases::locale;  // the scratch database, over QWidget's
    void buildHeader(QWidget* host);
    QWidget* buildImporti();
    QWidget* buildCondizioni();
    QWidget* buildScadenze();
    QWidget* buildNote();
    void connectHandlers();
    bool apriEsistente(qint32 id);
    bool apriNuova();

    // The header on screen (FDettFatTotCampi.cpp).
    HeaderBinding campiLegati();
    HeaderPickerBoxes pickerBoxes() const;
    void ImpostaCampi();
    void ImpostaCampiConteggiati();
    bool RiportaCampiInTestata();
    void RiportaTestataInCampi();
    void mostraImmagineNote();
    void SalvaCampi();
    void ValidaCampiCE();
    bool ValidaTestata(qint32 idFattura);
    HeaderEntry headerEntry() const;
    void SbloccaTestata(bool open);
    void SbloccaDatiTestata(bool open);
    void mostraCodice(QComboBox* box, db::Recordset& rs, const char* field, const QString& code);
    void mostraValuta(const QString& code);

    // Parties and terms (FDettFatTotCampi.cpp).
    bool sceltaAttiva() const override;
    bool nuovoDocumento() const override;
    int cmbCondEc() const override;
    int cmbCalc() const override;
    void agenteDitta() override;
    void onDestinazione(bool ticked);
    void AggiornaDatiCli() override;
    void AggiornaDatiDitta() override;
    void AggiornaRelCliDit() override;
    void AggiornaCondEc() override;
    void AggiornaProvv() override;
    void AggiornaScFin() override;
    void AggiornaIndirizzi() override;
    void AggiornaFattoriConversione();
    void caricaDestinazioni() override;
    void onCmbCalc(int index);

    // Commands.
    void btCalcIva();
    void btCalcola();
    bool onOk();
    void onAnnulla();
    void onRigenera();
    void onSaldaOrdini();
    void onChkMod(bool ticked);
    void onReimposta();
    void CaricaPagamenti();
    bool riporta();
    void chiudi();

    bytotals::StatoFatturaTot m_st;
    bool m_provvisoria = false;  // a new invoice stored at opening, never confirmed
    bool m_chiudendo = false;
    HeaderLists m_lists;
    db::Recordset m_doc;   // DtDoc: the staged header
    db::Recordset m_dest;  // Datadest
    db::DataSource m_dtPag;
    common::clsRimappaTastiera* m_rimappa = nullptr;
    common::ucRedimFinestre* ucRedim = nullptr;

    // Header: those of HeaderControls it has, and these.
    QLineEdit* TxtData = nullptr;
    QLineEdit* TxtNRifCli = nullptr;
    QLabel* LValuta = nullptr;
    QTabWidget* SSTab = nullptr;
    QPushButton* PulsOk = nullptr;
    // Amounts.
    QLineEdit* Imponibile = nullptr;
    QLineEdit* IVAT = nullptr;
    QLineEdit* txtSpese[4] = {};
    QLineEdit* Text2 = nullptr;
    QLineEdit* IvaBaseT = nullptr;
    QPushButton* btCalcIvaPuls = nullptr;
    QPushButton* btCalcolaPuls = nullptr;
    QPushButton* btSaldaOrdini = nullptr;
    // Conditions and commissions.
    QComboBox* CmbCondEc = nullptr;
    QComboBox* CmbCalc = nullptr;
    QComboBox* DbCmbModPag = nullptr;
    QLineEdit* TxtScontoG[6] = {};
    QLineEdit* TxtBanca[5] = {};
    QLineEdit* TxtProvv[7] = {};
    // Due dates, notes.
    ui::BoundGrid* DBGPag = nullptr;
    QPushButton* PulsScad[2] = {};
    QPlainTextEdit* TxtNote = nullptr;
};

}  // namespace ordivo::documents
