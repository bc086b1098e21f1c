// "Movimenti in dettaglio": one stock document, its header over the caller's recordset and its
// rows in a grid, with the delivery-note panel and the prints.
#pragma once

#include "stock/MOVMAGDLogic.h"
#include "stock/MOVMAGDLogicDdt.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::ui { class BoundGrid; struct CellUpdate; }

namespace ordivo::stock {

class MOVMAGD : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit MOVMAGD(db::Database* database = nullptr, QWidget* parent = nullptr);
    static MOVMAGD& instance();

    // Shows the document pRsDoc stands on, modally; the caller's current row is gone when the
    // document was closed without rows.
    void Apri(db::DataSource& pRsDoc);
    bool VerificaMultiDitta();
    bool ControllaNumero();
    void MemorizzaProgressivo();

    // The product picker; tests put their own in.
    std::function<documents::picker::Risultato(const documents::picker::PickerContext&)> richiestaArticoli;

protected:
    void reject() override;

private:
    db::Database& db();
    db::Recordset& testata();
    QWidget* creaTestata();
    QWidget* creaRighe();
    QWidget* creaPannelloDdt();
    void collegaCasella(QLineEdit* casella, const char* campo);
    void carica();
    void caricaDestinazioni();
    void mostraDestinazione();
    void mostraTotali();
    void aggiornaGriglia();
    void onCambioData(QLineEdit* casella, const char* campo);
    void beforeColUpdate(ui::CellUpdate& cella);
    void afterColUpdate(int colonna);
    void beforeUpdate(db::Recordset& rs);
    void aggiungi();
    void elimina();
    void chiudi();
    void sblocca();
    void scarica();
    // Delivery-note panel.
    void stampa();
    void okDdt();
    void sceltaCedente(bool ditta);
    void cedenteScelto(int indice);
    void LeggiProgressivi();
    void ImpostaStampato(bool flag);
    DatiDdt datiDdt() const;
    QString codiceCedente() const;
    void aggiungiDestinazione();
    void etichetta();

    db::Database* m_db = nullptr;
    db::DataSource* m_testata = nullptr;
    db::DataSource m_righe;
    db::Recordset m_cedenti;
    QList<Destinazione> m_destinazioni;
    QList<QString> m_agenzie;  // COD by list entry
    QString m_codiceParte;
    bool m_pickerCaricato = false;
    bool m_chiusa = false;
    bool m_ddtStampato = false;

    QLineEdit* m_ecaus = nullptr;
    QRadioButton* m_opzione[2] = {};
    QLineEdit* m_ecodcf = nullptr;
    QLineEdit* m_enumdoc = nullptr;
    QLineEdit* m_edatdoc = nullptr;
    QLineEdit* m_edata = nullptr;
    QLineEdit* m_rifint = nullptr;
    QLabel* m_ldocrif = nullptr;
    QLineEdit* m_numord = nullptr;
    QLineEdit* m_ecaustrasp = nullptr;
    QLineEdit* m_easpetto = nullptr;
    QLineEdit* m_encolli = nullptr;
    QLineEdit* m_evettore = nullptr;
    QLineEdit* m_edataini = nullptr;
    QLineEdit* m_eoraini = nullptr;
    QComboBox* m_agenzia = nullptr;
    QComboBox* m_destinazione = nullptr;
    QLabel* m_indcli = nullptr;
    QLabel* m_loccli = nullptr;
    QLineEdit* m_fatturata = nullptr;
    QLineEdit* m_numfatt = nullptr;
    QLineEdit* m_datafat = nullptr;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_tot = nullptr;
    QLabel* m_totp = nullptr;
    QCheckBox* m_check1 = nullptr;

    QFrame* m_panddt = nullptr;
    QRadioButton* m_optIntCed[2] = {};
    QLabel* m_ldescrCed = nullptr;
    QComboBox* m_comboDdt = nullptr;
    QRadioButton* m_optTipoNum[3] = {};
    QLineEdit* m_progD = nullptr;
    QLineEdit* m_progA = nullptr;
    QPushButton* m_pulsAggProg = nullptr;
    QRadioButton* m_mezzo[3] = {};
    QLabel* m_labelDest = nullptr;
    QComboBox* m_dbCmbDest = nullptr;
    QPushButton* m_pulsAddDest = nullptr;
    QCheckBox* m_stPers = nullptr;
    QCheckBox* m_chkIntest = nullptr;
    QCheckBox* m_checkDep = nullptr;
    QLabel* m_lStampato = nullptr;
    QTimer* m_tmStampato = nullptr;
};

}  // namespace ordivo::stock
