// The document browser: a party's offers, orders or invoices, narrowed by selections and
// filters, sorted by column header, shown in the user's column views and totalled.
#pragma once

#include "documents/browser/FVisDocLogic.h"
#include "documents/browser/FVisDocLogicComandi.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class ucRedimFinestre; }

namespace ordivo::documents {

class FVisDoc : public QDialog {
    Q_OBJECT
public:
    explicit FVisDoc(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~FVisDoc() override;
    static FVisDoc& instance();

    // Modeless: returns at once. Called again while open, it sets the window up anew with the
    // new type and codes, so that type, layout and rows agree.
    void Apri(const QString& pTipoDoc, const QString& pcodcli, const QString& pCodDit,
              const QString& pCodAge, const QString& pCodAgz);
    void AggiornaDescr();
    void AggiornaData();
    void CaricaColonneExtra();

    // The overdue mark of the ticked parties; called after each load of one client's list.
    void ControlloInsoluti();

    // The forms and windows the commands open, modal; tests put recorders in their place.
    struct Finestre {
        std::function<void(const QString& modo, qint32 chiave, const QString& pcodcli,
                           qint16 pDest, const QString& pCodDit, const QString& pCodAgz,
                           const QString& pTipo, bool pImpedisci_Chiamata, const QString& pValuta,
                           bool pEseiva)>
            ordine;
        std::function<void(const QString& modo, qint32 chiave, const QString& pcodcli,
                           qint16 pDest, const QString& pCodDit, const QString& pCodAgz,
                           bool pImpedisci_Chiamata, const QString& pValuta, bool pEseiva)>
            fattura;
        std::function<bool(qint32 IdDoc, const QString& pTipoDoc)> copia;
        std::function<void(db::Recordset* documenti, const QString& pTipo)> conteggia;
        std::function<bool(const QString& pTipoDoc, const QString& pValuta)> valute;
    } finestre;
    // The text prompt of the payment dates (RicPr.RichiestaTesto); empty when cancelled.
    std::function<QString(const QString& descrizione, const QString& predefinito)> chiediTesto;

    // The command buttons Puls(0..9); an index above 9 does nothing.
    void Puls_Click(int index);
    void ApriDocumento();
    void AggiungiDocumento();
    bool EliminaOrdine();
    bool EliminaFattura();
    void ForzaChiusura();
    void EliminaSelezione();
    void GestioneInvio();
    void GestisciAggiornamentoValuta();
    void PagaProvv();
    // A click on a cell of column i: the commission link, sending-date and payment columns.
    void ClickCella(int i);
    // Double click on the commission-invoice list.
    void SceltaFatturaProvv();
    void AssociaSelezione();
    void PagamentoProvvAgente();
    void Pagina(int verso);
    QTreeWidget* listaExtra() const { return LVwExtra; }
    QMenu* menuAzioni() const { return MnAct; }
    QMenu* menuGriglia() const { return MnPu; }

    const StatoVisDoc& stato() const { return m_st; }
    ui::BoundGrid* griglia() const { return DbGDoc; }
    db::DataSource& DtDoc() { return m_dtDoc; }
    db::DataSource& DtSel(int i) { return m_dtSel[i]; }
    // "Seleziona" on the grid's current cell.
    void Seleziona();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    void costruisciSelezioni(QGridLayout& g);
    void costruisciPeriodo(QGridLayout& g);
    void costruisciOpzioni(QGridLayout& g);
    void costruisciTotali(QBoxLayout& l);
    void costruisciPulsanti(QBoxLayout& l);
    void collegaPeriodo();
    void impostaIniziale();
    void setUp();
    void CaricaSelezioni();
    void ImpostaTipoDocumento(const QString& t);
    void CaricaDocumenti();
    void CalcolaTotali();
    void leggiControlli();
    void leggiSelezione(int i);
    // Puts list i on its first row whose key equals codice; false when none does.
    bool posizionaSelezione(int i, const QString& codice);
    void CaricaDestinazioni();
    void onChkSel(int i);
    void onPeriodo();
    void onMenuGriglia(const QPoint& pos);
    void collegaComandi();
    void abilitaComandi();
    void ricaricaLista();
    void mostraRigaCorrente();
    void aggiornaTooltip();
    bool rifiutaUtente();
    QString campoSpedito() const;
    bool filtraTastoGriglia(QObject* watched, QEvent* event);
    // The picked rows, or the whole list after Yes to domanda; nullopt to stop.
    std::optional<DocumentiScelti> scegliDocumenti(const QString& domanda);
    std::optional<bool> chiediScadenze();
    // Before a run over the listed invoices: the user's right, filter `filtro` on one of its
    // entries (senzaFiltro shown when not), a list not empty. False after the message.
    bool fattureDaAssociare(int filtro, const QString& senzaFiltro);
    // The picked invoices, or all those listed after Yes to the question; nullopt to stop. The
    // keys are read as the rows are walked.
    std::optional<DocumentiScelti> fattureScelte();
    // Walks the picked rows (or all) and calls fai on each with its key.
    void perOgniScelto(const DocumentiScelti& d, const std::function<void(qint32)>& fai);
    // The date typed at the payment prompt: nullopt to stop, an invalid date for "-".
    std::optional<QDate> chiediDataPagamento(const QString& descrizione, const QString& predefinito);
    void caricaSeNonInCaricamento();
    // A reload a rule asks for: deferred to the end of the outermost rule, none while the
    // window is being set to its initial state or while the list itself is loading.
    void ricarica();

    // Held by a control rule while it runs.
    class Regola {
    public:
        explicit Regola(FVisDoc& w);
        ~Regola();
        Regola(const Regola&) = delete;
        Regola& operator=(const Regola&) = delete;

    private:
        FVisDoc& m_w;
    };

    db::Database& m_db;
    StatoVisDoc m_st;
    bool InCaricamento = false;
    bool m_caricata = false;
    bool m_iniziale = false;
    bool m_inElenco = false;
    int m_profondita = 0;
    bool m_pendente = false;
    QString CodCliIniziale, CodDitIniziale, CodAgeIniziale, CodAgzIniziale;
    QString ColonneFisse, ChiaveLayout;
    QString VistaOrdini, VistaOfferte, VistaFatture;
    std::array<bool, 3> m_perAbilitati{true, true, true};

    db::DataSource m_dtDoc;
    std::array<db::DataSource, kNumSelezioni> m_dtSel;
    std::array<QCheckBox*, 6> ChkSel{};
    std::array<QComboBox*, kNumSelezioni> DbCmbSel{};
    std::array<QCheckBox*, 8> ChkOpz{};
    std::array<QCheckBox*, 3> ChkPer{};
    std::array<QRadioButton*, 3> OptTipoDoc{};
    std::array<QLineEdit*, 2> TxtData{};
    std::array<QLineEdit*, 2> TxtNum{};
    std::array<QPushButton*, 10> Puls{};
    std::array<QLabel*, 4> LTot{};
    std::array<QLabel*, 5> Label2{};
    QGroupBox* FrmTipoDoc = nullptr;
    QGroupBox* FrmPer = nullptr;
    QSpinBox* UDAnno = nullptr;
    QLabel* LAnno = nullptr;
    QComboBox* CmbMese = nullptr;
    QLineEdit* TxtProd = nullptr;
    QPushButton* btExecFiltro = nullptr;
    QCheckBox* ChkNoNoteCr = nullptr;
    QCheckBox* ChkOpzF = nullptr;
    QCheckBox* ChkOpzNF = nullptr;
    QCheckBox* ChkProv = nullptr;
    QComboBox* CmbValuta = nullptr;
    QPushButton* PulsMenu = nullptr;
    QPushButton* PulsFattProvv = nullptr;
    QPushButton* PulsProvvAge = nullptr;
    QPushButton* btPagAv = nullptr;
    QPushButton* bTPagInd = nullptr;
    QLabel* ImgPag = nullptr;
    QLabel* LabIns = nullptr;
    ui::BoundGrid* DbGDoc = nullptr;
    common::ucRedimFinestre* ucRedim = nullptr;
    QMenu* MnPu = nullptr;
    QAction* MnSel = nullptr;
    QAction* MnNoSel = nullptr;
    QAction* MnL0 = nullptr;
    QMenu* MnOp = nullptr;
    QAction* MnOp1 = nullptr;
    QMenu* MnAct = nullptr;
    QAction* MnActAnnulla = nullptr;
    QTreeWidget* LVwExtra = nullptr;
    QLayout* FrmOpt = nullptr;
};

}  // namespace ordivo::documents
