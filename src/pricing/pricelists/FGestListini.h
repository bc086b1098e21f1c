// "Gestione listini": the list heads and their scope, the rows of the current list in a grid,
// and the operations panel that works on the rows the conditions select.
#pragma once

#include "pricing/pricelists/AggiornaListini.h"
#include "pricing/pricelists/FGestListiniLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::common { class clsGestNDec; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::pricing {

// Declares the price list dialog and the state its operations share. Two data sources feed it:
// m_listini holds the list heads and m_prodotti the rows of the list. A load starts in carica(),
// which goes to caricaDaExcel() when the panel's source is a spreadsheet; otherwise it takes the
// text from condizione(), hands it to the load panel with the current list head, and refreshes
// m_prodotti if the load ran. On both routes the rows grid is detached while the work runs.
class PannelloCarica;

class FGestListini : public QDialog {
    Q_OBJECT
public:
    explicit FGestListini(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FGestListini& instance();
    // True with the product and list current at "&Chiudi" when a row was current.
    bool Apri(QString& pCdPro, QString& pCdDitta, QString& pidList);

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widgets of one condition line; m_righe holds three, as many as the CondizioneRiga
    // entries in CondizioniListino.
    struct RigaCondizione {
        QCheckBox* chk;
        QComboBox* campo;
        QComboBox* operatore;
        QLineEdit* valore1;
        QLabel* e;
        QLineEdit* valore2;
        QComboBox* opLog;
        QPushButton* sel;
    };
    db::Database& db();
    QWidget* creaTestata();
    QWidget* creaOperazioni();
    void creaRigaCondizione(int i, QGroupBox* riquadro);
    void CaricaTabelle();
    void listinoCambiato();
    QString idCorrente() const;
    bool haListino() const;
    void ImpostaModoModifica(bool modifica);
    void ImpostaCampi();
    void CaricaProdotti();
    void puls(int indice);
    void confermaTestata();
    void chiudi();
    void ordina(int colonna);
    void cerca(int quale);
    void eliminaArticoli();
    void attivaRiga(int i, bool attiva);
    void operatoreScelto(int i);
    void campoScelto(int i);
    void valoreLasciato(int i, QLineEdit* box);
    void scegliCodice(int i);
    void operazioneScelta();
    void esegui();
    CondizioniListino condizioni() const;
    // An empty optional means stop: carica() returns on it before detaching the grid or touching
    // any row.
    std::optional<QString> condizione();
    void esporta(bool excel);
    QWidget* creaStampa();
    void stampaSelezione(const QString& condizione, const Avanzamento& avanza);
    void Stampa();
    void carica();
    void caricaDaExcel();

    db::Database* m_db = nullptr;
    db::DataSource m_listini;
    // carica() and caricaDaExcel() refresh this while the rows grid is still detached; their scope
    // guards reattach it on leaving, early returns included.
    db::DataSource m_prodotti;
    bool m_modifica = false;
    bool m_nuovo = false;
    int m_colonnaOrdine = 0;
    bool m_discendente = false;
    QString m_filtro;
    bool m_risultato = false;
    QString m_cdPro, m_cdDitta, m_idList;

    ui::BoundGrid* m_grigliaListini = nullptr;
    ui::BoundGrid* m_grigliaProdotti = nullptr;
    QFrame* m_frmEdit = nullptr;
    QWidget* m_frmList = nullptr;
    QWidget* m_frmAgg = nullptr;
    // Its sorgenteExcel() is asked before the conditions are built, so a spreadsheet import
    // ignores them.
    PannelloCarica* m_frmCarica = nullptr;
    QLineEdit *m_txtIdInt, *m_txtDescr, *m_txtDtDal, *m_txtDtAl, *m_txtNDec, *m_txtRic;
    QComboBox* m_cmbVal = nullptr;
    std::array<QCheckBox*, 9> m_chkAss{};
    std::array<QComboBox*, 9> m_cmbAss{};
    std::array<QPushButton*, 4> m_pulsList{};
    std::array<RigaCondizione, 3> m_righe{};
    QComboBox *m_cmbOperaz, *m_cmbCampoMod, *m_cmbTipoOp;
    QLineEdit* m_txtValCampo = nullptr;
    QLabel* m_lFiltro = nullptr;
    QLabel* m_lNavProdotti = nullptr;
    QTimer* m_tmFiltro = nullptr;
    // Visible only while fewer rows are done than the total; hidden again once the load returns.
    QProgressBar* m_pBar = nullptr;
    // Drives the load's ProgressCancel, which is polled at each progress step.
    QPushButton* m_annullaCarica = nullptr;
    QGroupBox* m_grpProdotti = nullptr;
    QWidget* m_frmStampa = nullptr;
    QCheckBox *m_stCatalog, *m_chkInclList, *m_chkStProvv, *m_chkStSconti, *m_stNoGiac;
    QLineEdit* m_txtNumDec = nullptr;
    common::clsGestNDec* m_gestNDec = nullptr;
};

}  // namespace ordivo::pricing
