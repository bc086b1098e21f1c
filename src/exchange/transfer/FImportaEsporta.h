// "Importazione - Esportazione Dati": the general transfer window, modal; export of chosen
// tables or of a period's orders or invoices, profiles, and the analysis of a transfer file.
#pragma once

#include "exchange/transfer/FImportaEsportaLogicLayout.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <memory>

namespace ordivo::common { class IntervData; }

namespace ordivo::exchange {

class ImportLog;
struct SceltaEsportazione;

class FImportaEsporta : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit FImportaEsporta(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~FImportaEsporta() override;
    static FImportaEsporta& instance();
    // Shows the shared window modally.
    static void Apri();
    // The printer the analysis box's "Stampa" prints on: the default one (tests point it at a
    // PDF file).
    QPrinter& stampante();

private:
    // Presses on the mode box's pictures choose a mode.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

    // Building (FImportaEsportaPannelli.cpp).
    QWidget* creaModo();
    QWidget* creaDettaglio();
    QWidget* creaInformazioni();
    QWidget* creaTabelle();
    QWidget* creaPeriodo();
    QWidget* creaImportaDocumenti();
    QWidget* creaInfFile();
    void collega();

    db::Database& db();
    void Form_Load();
    void CaricaProfili();
    void CaricaTabelle();
    void ImpostaLayout();
    void applicaLayout(const StatoLayout& s);
    QStringList selezionate() const;
    void sceltaModo(int verso);
    void scegliModo(int verso);
    void chkSelCambiato(bool selezionato);
    void clickProfilo();
    void clickTipo();
    void nuovoProfilo();
    void eliminaProfilo();
    void impostaProfilo();
    void pulsTrasf();
    void EseguiEsportazione();
    // The import mode (FImportaEsportaImporta.cpp).
    bool GestisciBackUpDb();
    void EseguiImportazione();
    void importaFile(ImportLog& log, int flags, bool backup);
    void mostraLog();
    void ripristina();
    void riapriSorgenti();
    SceltaEsportazione leggiScelta();
    void PulsInf(int i);
    void PulsInfFile(int i);
    static void riempiCombo(QComboBox* combo, db::DataSource& dati);

    db::Database* m_db = nullptr;
    int m_verso = 2;
    int m_tipo = 0;
    QString m_codAgenteFiltro;
    QString m_codDittaFiltro;
    StatoLayout m_layout;
    db::DataSource m_dataAg;
    db::DataSource m_dataDit;
    std::unique_ptr<QPrinter> m_stampante;

    QGroupBox* m_frameIO = nullptr;
    QRadioButton* m_optIo[3] = {};
    QLabel* m_imgSfondo = nullptr;
    QLabel* m_imgFreccia[3] = {};
    QStackedWidget* m_destra = nullptr;
    QListWidget* m_lstProf = nullptr;
    QListWidget* m_lstProfPart = nullptr;
    QPushButton* m_pulsProf[3] = {};
    QRadioButton* m_optFmt[3] = {};
    QGroupBox* m_frmOpz = nullptr;
    QCheckBox* m_chkNoBackup = nullptr;
    QRadioButton* m_optImp[2] = {};
    QGroupBox* m_frmModTesto = nullptr;
    QRadioButton* m_optFmtTesto[2] = {};
    QLineEdit* m_txtChSep = nullptr;
    QPushButton* m_pulsInf[3] = {};
    QStackedWidget* m_frameTab = nullptr;
    QPushButton* m_pulsTrasf = nullptr;
    QCheckBox* m_chkAb = nullptr;
    QLineEdit* m_agebanca = nullptr;
    QCheckBox* m_chkAttiv = nullptr;
    QDateEdit* m_dtAttiv = nullptr;
    QListWidget* m_lstTabl = nullptr;
    QCheckBox* m_chkSel = nullptr;
    QCheckBox* m_chkAge2 = nullptr;
    QComboBox* m_cmbAg2 = nullptr;
    QCheckBox* m_chkDitta2 = nullptr;
    QComboBox* m_cmbDitta2 = nullptr;
    QLabel* m_lDescrTrasf[2] = {};
    QLabel* m_lTitPeriodo = nullptr;
    common::IntervData* m_intData = nullptr;
    QCheckBox* m_chkAg = nullptr;
    QComboBox* m_cmbAg = nullptr;
    QCheckBox* m_chkDit = nullptr;
    QComboBox* m_cmbDitta = nullptr;
    QCheckBox* m_chkNoAgz = nullptr;
    QPlainTextEdit* m_txtNote = nullptr;
    QLabel* m_lDescrizImp = nullptr;
    QCheckBox* m_checkOrd = nullptr;
    QLabel* m_labOrd = nullptr;
    QWidget* m_frmInfFile = nullptr;
    QPlainTextEdit* m_txtInf = nullptr;
    QPushButton* m_pulsInfFile[2] = {};
};

}  // namespace ordivo::exchange
