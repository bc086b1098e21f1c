// "Gestione Promozioni": the promotions listed and filtered, their header, periods, client and
// product rules edited on four tabs, and their print.
#pragma once

#include "pricing/promotions/ElencoValori.h"
#include "pricing/promotions/FNewPromoLogic.h"
#include "pricing/promotions/FNewPromoLogicRegole.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ordivo::common {
// Only pointers to these classes appear below, so their names are enough and their headers stay
// out of every file that includes this one.
class IntervData;
class clsRimappaTastiera;
class ctlSelDate;
}  // namespace ordivo::common
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::pricing {

// The window holds the widgets, the current rows and the editing state, while the SQL, checks and
// saves live in free functions of the two logic headers. Header data passes to them as a
// TestataPromo and rule values as a ValoriRegolaPromo, so those functions can run without any
// window.
class FNewPromo : public QDialog {
    Q_OBJECT
public:
    explicit FNewPromo(db::Database* main = nullptr, QWidget* parent = nullptr);
    ~FNewPromo() override;
    static FNewPromo& instance();

    // Modal; pcodcli lists only the promotions naming that client and makes new ones for it.
    // With mostra false the window is only made ready (tests drive it then).
    void Apri(const QString& pcodcli, bool mostra = true);

protected:
    // Qt reports the title bar's close button here, but Escape goes straight to reject(). Both are
    // overridden, so a rule about leaving the window has to hold on both paths.
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    db::Database& db();
    QWidget* creaDefinizione();
    QWidget* creaClienti();
    QWidget* creaProdotti();
    QWidget* creaFiltri();
    QWidget* creaOpzioniStampa();
    QWidget* creaLato();

    // list and display
    void InizializzaControlli();
    // std::nullopt asks for no particular row, which is not the same as passing an empty code.
    void CaricaPromozioni(std::optional<QString> posiziona = std::nullopt);
    void mostraPromozione();
    bool haPromozione();
    QString codiceCorrente();
    void SSTab_Click(int indice);
    void aggiornaToolbar();

    // editing
    void Toolbar1_ButtonClick(const QString& chiave);
    void ImpostaModalitaModifica(bool modifica);
    void nuovaPromozione();
    void confermaPromozione();
    void annullaPromozione();
    void eliminaPromozione();
    // The reference date and the tolerance stay as typed text in the result.
    // ControllaDatiPromozione decides whether they can be read, and only then may SalvaPromozione
    // convert them.
    TestataPromo leggiTestata() const;
    void GestisciEliminazioneRegole(const QString& tipo);
    void eliminaTutteRegole();

    // client rules
    void CaricaRegoleClienti(std::optional<qint32> posiziona = std::nullopt);
    void mostraRegolaCliente();
    void cmbRegCli_Click(int tipo);
    void caricaDestinazioni();
    void comandoRegolaCliente(bool aggiungi);
    void PulsRegCli_Click(int indice);

    // product rules
    void CaricaRegoleProdotti(std::optional<qint32> posiziona = std::nullopt);
    void mostraRegolaProdotto();
    void cmbRegProd_Click(int tipo);
    void caricaArticoli();
    void ChkProd_Click(int indice);
    bool ValidaRegolaProdotto();
    std::optional<qint32> regolaProdottoCorrente();
    // One loader can serve both rule lists because QueryRegoleClienti and QueryRegoleProdotti both
    // return a QueryPromo and both give an IDREC column to find a row by.
    void caricaRegole(db::DataSource& lista, const QueryPromo& q, std::optional<qint32> posiziona);
    void comandoRegolaProdotto(bool aggiungi);
    void PulsRegProd_Click(int indice);

    // print
    void PreparaStampa();
    void MostraOpzioniStampa(bool flag);
    void AvviaStampa();

    db::Database* m_main = nullptr;
    QString CodClienteFiltro;
    // The direction starts empty, and the first QueryCaricaPromozioni writes "ASC" into it.
    static inline OrdinamentoPromo s_ordinamento;  // survives closing, as the sort should
    bool InModifica = false;
    int SchedaInModifica = 0;
    bool NuovaRegola = false;
    qint32 IdRegolaCliente = 0;
    qint32 IdRegolaProdotto = 0;
    bool DatiStampaPronti = false;
    bool m_nuovaPromo = false;
    // The code is itself an editable field, so SalvaPromozione needs the code the row is stored
    // under to find it after a rename.
    QString m_codiceOriginale;
    QString m_rigaPrimaDiAggiungi;
    bool m_caricando = false;

    // The promotion list and the two rule lists; their current rows are the current promotion
    // and rules.
    db::DataSource m_dtPromo, m_dtRegCli, m_dtRegProd;
    bool m_caricandoRegole = false;

    QAction* m_tasti[8] = {};
    ui::BoundGrid* m_dbgPromo = nullptr;
    QTabWidget* m_tab = nullptr;
    QGroupBox* m_frmDett = nullptr;
    QLineEdit* m_txtDett[5] = {};
    QComboBox* m_dbCmbDin = nullptr;
    QComboBox* m_cmbCumula = nullptr;
    common::ctlSelDate* m_selDate = nullptr;
    ui::BoundGrid* m_dbgRegCli = nullptr;
    QGroupBox* m_frmRegCli = nullptr;
    QComboBox* m_cmbRegCli = nullptr;
    QComboBox* m_dbCmbDettReg = nullptr;
    QComboBox* m_dbCmbDestCli = nullptr;
    // These are owned here, unlike the raw widget pointers, which follow Qt's parent ownership.
    // Members are destroyed before the QWidget base deletes its children, so these go first, while
    // child combos still exist.
    std::unique_ptr<ElencoValori> m_valDettReg, m_valDestCli;
    QLabel* m_lDestCli = nullptr;
    QPushButton* m_pulsRegCli[2] = {};
    ui::BoundGrid* m_dbgRegProd = nullptr;
    QGroupBox* m_frmRegProd = nullptr;
    QComboBox* m_cmbRegProd = nullptr;
    QComboBox* m_dbCmbRegProd[2] = {};
    std::unique_ptr<ElencoValori> m_valRegProd[2];
    QLabel* m_lArticolo = nullptr;
    // Five checks for the five groups of kBoxOpzione, and fourteen boxes below for the fourteen
    // values of a product rule. The sizes must change together with those tables.
    QCheckBox* m_chkProd[5] = {};
    QLineEdit* m_txtDatoProd[14] = {};
    QWidget* m_rigaExtra[4] = {};
    QPushButton* m_pulsRegProd[2] = {};
    QCheckBox* m_chkFlt[2] = {};
    QLineEdit* m_txtFlt = nullptr;
    QString m_txtFltRicordato;
    common::IntervData* m_intervData = nullptr;
    QGroupBox* m_frmOptStampa = nullptr;
    QCheckBox* m_chkStampa[4] = {};
    QTreeWidget* m_trv = nullptr;
    common::clsRimappaTastiera* m_rimappa = nullptr;
};

}  // namespace ordivo::pricing
