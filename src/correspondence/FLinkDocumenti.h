// "Documenti collegati": the documents linked to clients, firms and agents, listed by filters
// and edited one at a time in the same window.
#pragma once

#include "correspondence/FLinkDocumentiLogicFile.h"
#include "correspondence/FLinkDocumentiLogicParametri.h"
#include "correspondence/FLinkDocumentiLogicRecord.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class ctlSelDate; }

namespace ordivo::correspondence {

struct FiltriElenco;

class FLinkDocumenti : public QDialog {
    Q_OBJECT

public:
    static FLinkDocumenti& instance();
    explicit FLinkDocumenti(db::Database* database = nullptr, QWidget* parent = nullptr);

    // Lists the documents of that client, firm and agent (each empty for none) until closed.
    void Apri(const QString& pcodcli, const QString& pCodDitta, const QString& pCodAge);

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& db();
    // Building the window.
    void creaFiltri(QWidget* pannello);
    void creaParametri(QWidget* pannello);
    void creaElenco(QWidget* pagina);
    void creaDettaglio(QWidget* pagina);
    void creaEliminazione(QWidget* pagina);
    void CaricaFiltri();
    void caricaParametri();

    // List mode.
    void ImpostaModifica(bool dettaglio);
    void AggiornaElenco();
    FiltriElenco filtri() const;
    void ChkFlt_Click(int i);
    void dbCmbFlt_Click(int i);
    void DbgTesti_HeadClick(int colonna);
    void DbgTesti_DblClick();
    void DbgTesti_ButtonClick();
    void btOkElimina_Click();
    QString codiceSelettore(int i) const;
    bool mostraCodice(int i, const QString& codice);

    // Parameter list.
    void LVwKey_ItemCheck(QTreeWidgetItem* item);
    void LVwKey_ItemClick(QTreeWidgetItem* item);
    void LVwKey_MenuRichiesto(const QPoint& dove);
    void PosizionaEditorValore(QTreeWidgetItem* item);
    void nascondiEditore();
    bool modificabile(const QTreeWidgetItem* item) const;
    void spostaEditore(int verso);
    void mostraParametro(int slot);
    void MnEdit_Click();

    // Record and detail panel.
    void Toolbar1_ButtonClick(const QString& chiave);
    void Aggiungi();
    void Conferma();
    void Modifica();
    void Annulla();
    void Elimina();
    void EliminaAll();
    bool esci();
    void CaricaDocumento(const DocumentoCollegato& d);
    DocumentoCollegato SalvaDocumento() const;
    void ImpostaStatoDocumento(int stato);
    void cmbTipo_Click();
    void PulsDoc_Click(int i);
    bool ApriDocumento();
    QString percorsoCorrente() const;
    ProprietariDocumento proprietari() const;

    // Send panel.
    void creaInvio(QWidget* pannello);
    void InizializzaInvio();
    void Spedizione_Click(bool premuto);
    void Spedizione_Premuto();
    void chkLockMail_Click(int i);
    void cmbTipoInvio_Click();
    void chkOp_Click();
    void PulsAvviaSpedizione_Click();
    void ImpostaInvioInCorso(bool inCorso);
    void InviaDocumenti(int tipoInvio);

    db::Database* m_db = nullptr;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_caption = nullptr;
    QStackedWidget* m_tab = nullptr;
    std::array<QCheckBox*, 4> m_chkFlt{};
    std::array<QLabel*, 4> m_lFlt{};
    std::array<QComboBox*, 4> m_cmbFlt{};
    std::array<db::Recordset, 3> m_dtTab;
    common::ctlSelDate* m_selDate = nullptr;
    QTreeWidget* m_lvwKey = nullptr;
    QLineEdit* m_txtKey = nullptr;
    QTreeWidgetItem* m_rigaEditore = nullptr;
    QMenu* m_mnPuKey = nullptr;
    bool m_riempiParametri = false;
    ui::BoundGrid* m_grid = nullptr;
    db::DataSource* m_dtTesti = nullptr;
    QPushButton* m_pulsMenu = nullptr;
    QFrame* m_confermaEliminazione = nullptr;
    QCheckBox* m_check1 = nullptr;
    QLineEdit* m_txElimina = nullptr;

    std::array<QLineEdit*, 3> m_txtFld{};  // date, file name (index 1 unused: the title box)
    QPlainTextEdit* m_titolo = nullptr;
    QComboBox* m_cmbTipo = nullptr;
    QComboBox* m_cmbModelli = nullptr;
    QLabel* m_lModello = nullptr;
    QLabel* m_imgDoc = nullptr;
    QFrame* m_shLock = nullptr;
    std::array<QPushButton*, 3> m_pulsDoc{};
    QPushButton* m_pulsApriDoc = nullptr;
    std::array<QCheckBox*, 3> m_chkDest{};

    QStackedWidget* m_pannelli = nullptr;  // frmRic, FrmInvio
    QComboBox* m_cmbTipoInvio = nullptr;
    QFrame* m_frmMail = nullptr;
    QLineEdit* m_oggetto = nullptr;     // txtMail(0)
    QPlainTextEdit* m_corpo = nullptr;  // txtMail(1)
    std::array<QToolButton*, 2> m_chkLockMail{};
    std::array<QString, 2> m_tagMail;  // what was typed before a lock
    QCheckBox* m_chkMailCnt = nullptr;
    QCheckBox* m_chkOp = nullptr;
    QComboBox* m_cmbOpPar = nullptr;
    QLabel* m_lDescr8 = nullptr;
    QLineEdit* m_txtOpPar = nullptr;
    QPushButton* m_pulsAvvia = nullptr;
    QProgressBar* m_pBar = nullptr;
    bool InvioInCorso = false;
    bool m_invioAttivo = false;  // from the start of a run until it has returned

    bool InCaricamento = false;
    bool InModifica = false;
    int ColonnaOrdine = 0;
    QString DirezioneOrdine;
    int StatoDocumento = 0;
    NomiParametri m_nomi;
    std::array<QString, 6> m_valori;
    DocumentoCollegato m_documento;  // the row being added or edited
    bool m_nuovo = false;
};

}  // namespace ordivo::correspondence
