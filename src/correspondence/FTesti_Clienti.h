// "Gestione invio testi ai clienti": the mailing wizard, from a template and a list of
// recipients to a batch of faxes, e-mails, files or printed documents.
#pragma once

#include "correspondence/FTesti_ClientiLogic.h"
#include "correspondence/FTesti_ClientiLogicInvio.h"

#include "platform/db/Database.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <memory>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::wordproc { class EditedDocument; }

namespace ordivo::correspondence {

class FTesti_Clienti : public QDialog {
    Q_OBJECT

public:
    static FTesti_Clienti& instance();
    explicit FTesti_Clienti(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~FTesti_Clienti() override;

    // Shows the wizard on its first page until it is closed.
    void Apri();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    db::Database& db();
    // Building the pages (one file each for the template, recipient and option pages).
    QWidget* creaPaginaIniziale();
    QWidget* creaPaginaModelli();
    QWidget* creaPaginaDestinatari();
    QWidget* creaPaginaFax();
    QWidget* creaPaginaMail();
    QWidget* creaPaginaFile();
    QWidget* creaPaginaInvio();
    QWidget* creaDettaglioDestinatario(QWidget* pagina);
    QWidget* creaAttivita(QWidget* pagina);

    // The wizard's spine.
    void Form_Load();
    void ImpostaPasso(int passo);
    void PulsGen_Click(int i);
    bool controllaUscita(int passo);
    void chiudiTutto();
    void InizializzaMail();

    // Page 1: the template register.
    void CaricaModelli();
    void mostraModello();
    void ImpostaModificaModello(bool modifica);
    void CmbTipoDoc_Click();
    void PulsDoc_Click(int i);
    void DbGDoc_HeadClick(int colonna);
    void btSfoglia_Click();
    void ApriModello();
    void ApriDocumentoWord(const QString& nome);
    void apriConPalette(const QString& cartella, const QString& nome, const QString& tipo);
    void modificaTestoInterno();
    bool ChiudiWordAperto();
    void chiudiWord();

    // Page 2: the recipients.
    void CaricaDestinatari();
    void AggiornaTotaleDestinatari();
    void ImpostaModificaDestinatario(bool modifica);
    void ImpostaTipoOperazione(int tipo);
    void PulsCli_Click(int i);
    void AggiungiClienti();
    void RimuoviClienti();
    void ImportaContatti();
    void annullaDestinatario();
    void DbGCli_HeadClick(int colonna);

    // Pages 3 to 6: the delivery options.
    void caricaMittenteFax();
    void ChkMittDef_Click();
    void chkFSpz_Click();
    void cmbDataInvio_Click();
    void TxtOraInv_LostFocus();
    void ChkMail_Click();
    void PulsAll_Click(int i);
    void PulsPath_Click(int i);
    void txtBaseNome_Change();
    void PulsSetupPrinter_Click();
    void OptAtt_Click();

    // Page 6: the runs. While one runs, the other buttons and the close box only ask it to stop.
    void PulsMerge_Click();
    void InviaMail_Click();
    void MnInviati_Click();
    ModelloInvio modelloCorrente() const;
    AndamentoInvio andamento();
    bool richiestaDuranteInvio();

    db::Database* m_db = nullptr;
    db::Database DbLavoro;

    QFrame* m_frmHide = nullptr;
    QLabel* m_lTit = nullptr;
    QLabel* m_lHelp = nullptr;
    QStackedWidget* m_ssTab = nullptr;
    std::array<QPushButton*, 3> m_pulsGen{};

    // Page 1.
    ui::BoundGrid* m_dbgDoc = nullptr;
    db::DataSource* m_dtDoc = nullptr;
    std::array<QLineEdit*, 2> m_txtDoc{};
    QComboBox* m_dbCmbCat = nullptr;
    QComboBox* m_cmbTipoDoc = nullptr;
    QPushButton* m_btSfoglia = nullptr;
    std::array<QPushButton*, 4> m_pulsDoc{};
    bool m_nuovoModello = false;
    std::unique_ptr<wordproc::EditedDocument> m_word;  // WApp and WDoc

    // Page 2.
    ui::BoundGrid* m_dbgCli = nullptr;
    db::DataSource* m_dtCli = nullptr;
    QComboBox* m_cmbTipoOp = nullptr;
    QLabel* m_lnCli = nullptr;
    std::array<QPushButton*, 5> m_pulsCli{};
    QWidget* m_frmDettCli = nullptr;
    std::array<QLineEdit*, 14> m_txtFldCli{};
    bool m_nuovoDestinatario = false;

    // Page 3.
    std::array<QWidget*, 6> m_txtDati{};
    QCheckBox* m_chkMittDef = nullptr;
    QCheckBox* m_chkFSpz = nullptr;
    QLineEdit* m_txtFspz = nullptr;
    std::array<QPushButton*, 2> m_pulsPath{};
    QComboBox* m_cmbDataInvio = nullptr;
    QLineEdit* m_txtOraInv = nullptr;

    // Page 4.
    QLineEdit* m_mailMit = nullptr;
    QLineEdit* m_txSmtp = nullptr;
    QLineEdit* m_oggetto = nullptr;      // txtMail(0)
    QPlainTextEdit* m_messaggio = nullptr;  // txtMail(1)
    QLineEdit* m_allegato = nullptr;     // txtMail(2)
    QString m_tagMessaggio;              // txtMail(1)'s tag: the text before the last untick
    QCheckBox* m_chkMail = nullptr;
    QListWidget* m_lstAll = nullptr;
    std::array<QPushButton*, 2> m_pulsAll{};

    // Page 5.
    QLineEdit* m_txtPath = nullptr;
    QLabel* m_lPath = nullptr;
    QLineEdit* m_txtBaseNome = nullptr;
    std::array<QRadioButton*, 3> m_optNomeFile{};

    // Page 6.
    QPushButton* m_pulsMerge = nullptr;
    QPushButton* m_pulsInterompi = nullptr;
    QPushButton* m_inviaMail = nullptr;
    QProgressBar* m_pBar = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_txtWait = nullptr;
    QWidget* m_rigaAttesa = nullptr;
    QMenu* m_mnInvii = nullptr;
    bool m_inEsecuzione = false;  // a run is going: nothing else may start, move or close
    QWidget* m_rigaStampante = nullptr;
    QLabel* m_lPrinter = nullptr;
    std::unique_ptr<QPrinter> m_stampante;  // the print run's printer, "Cambia" chooses it
    QCheckBox* m_chkAttivita = nullptr;
    QGroupBox* m_frmAttivita = nullptr;
    std::array<QRadioButton*, 2> m_optAtt{};
    std::array<QComboBox*, 3> m_dbCmbAtt{};
    QPlainTextEdit* m_txtAtt = nullptr;

    // Form state.
    int PassoCorrente = 0;
    int TipoOperazione = kInvioMail;
    int TipoModello = -1;
    bool ModificaModello = false;
    bool ModificaDestinatario = false;
    int ColonnaOrdModelli = 0;
    QString VersoOrdModelli = QStringLiteral("ASC");
    int ColonnaOrdDestinatari = 1;
    QString VersoOrdDestinatari = QStringLiteral("ASC");
    bool ElaborazioneAttiva = false;
    QString PercorsoFilePdf;
    QString NomeFilePdf;
    ImpostazioniMail m_mail;
};

}  // namespace ordivo::correspondence
