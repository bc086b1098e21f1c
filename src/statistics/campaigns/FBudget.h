// The sales campaign window: campaigns by period, the objectives of the current one in a grid or
// one at a time, their criteria and measure, and the deletion of a range of them.
#pragma once

#include "statistics/campaigns/FBudgetLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QPixmap>

class QMimeData;

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class IntervData; }

namespace ordivo::statistics {

class FBudget : public QDialog {
    Q_OBJECT
public:
    FBudget();
    static FBudget& instance();
    // Shows the window modally; every campaign is shown whatever the client given.
    static void Apri(const QString& pcodcli);

    void AggiornaOrdivo();
    // Writes the work tables of the analysis: the sentences (0) or with the rows counted (1), of
    // every objective or only the current one.
    bool Analisi(int TipoAnalisi, bool SoloCorrente);
    void StampaReport(int TipoAnalisi, bool SoloCorrente);
    // The drag data of the current objective, as the grid starts it.
    QMimeData* DatiTrascinamento() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void DataCamp_Reposition();
    void DataOrdivo_Reposition();
    void MostraElencoObiettivi(bool pElenco);
    void EvidenziaEtichetta(int pIndice);
    void ImpostaModificaObiettivo(bool pModifica);
    void ImpostaModificaCampagna(bool pModifica);
    void ChkOrdivo_Click(int i);
    void DbCmbDescr_Click(int i, int row);
    void PulsCamp_Click(int index);
    void PulsAddEl_Click(int index);
    void PulsEliminaObiettivi_Click();
    void PulsSud_Click(int index);
    void TxtEl_Change(int index);
    void UpDown_Click(int index, int passo);
    void TxtOvdCod_Change(int i);
    void CercaCodice(int i);
    void PulsUD_Click(int index);
    void LOvd_Click(int i);
    void PulseNoteOb_Click();
    bool ConfermaObiettivo();
    void SalvaCampagna();
    void MostraCriterio(int i, const QString& valore);
    void PosizionaCampagna(const QString& codice);
    void PosizionaObiettivo(int posizione);
    QString codiceCampagna() const;
    bool campagnaCorrente() const;
    bool obiettivoCorrente() const;
    void coloraCampi(bool modifica);

    db::DataSource* m_dataCamp = nullptr;
    db::DataSource* m_dataOrdivo = nullptr;
    db::DataSource* m_dataodv[kCriteri] = {};
    ui::BoundGrid* m_dbGridCamp = nullptr;
    ui::BoundGrid* m_dbGrdOvd = nullptr;

    QGroupBox* m_frmCampagne = nullptr;
    QPushButton* m_pulsCamp[3] = {};
    QPushButton* m_pulsStCamp[2] = {};
    QCheckBox* m_chkDett = nullptr;

    QGroupBox* m_frmInsCamp = nullptr;
    QLineEdit* m_txtCod = nullptr;
    QLineEdit* m_txtDescr = nullptr;
    common::IntervData* m_intData = nullptr;
    QRadioButton* m_optMod[2] = {};
    QPlainTextEdit* m_txtNote = nullptr;

    QGroupBox* m_frmOb = nullptr;
    QPushButton* m_pulsAddEl[5] = {};
    QStackedWidget* m_modificaConferma = nullptr;
    QPushButton* m_pulsUD[2] = {};
    QLabel* m_lOvd[5] = {};
    QPushButton* m_pulsDettOvd = nullptr;
    QWidget* m_frmObGen = nullptr;
    QGroupBox* m_frmOvd = nullptr;
    QCheckBox* m_chkOrdivo[kCriteri] = {};
    QLineEdit* m_txtOvdCod[kCriteriConCodice] = {};
    QComboBox* m_dbCmbDescr[kCriteri] = {};
    QStackedWidget* m_valoriNote = nullptr;
    QGroupBox* m_frmValOb = nullptr;
    QRadioButton* m_optTipoCalc[3] = {};
    QButtonGroup* m_tipoCalc = nullptr;
    QLineEdit* m_txtValOvd = nullptr;
    QLineEdit* m_txtUnMis = nullptr;
    QLineEdit* m_txtConv = nullptr;
    QPushButton* m_pulseNoteOb = nullptr;
    QPlainTextEdit* m_txtNoteOb = nullptr;
    QFrame* m_frmGlobOrdivo[2] = {};
    QPushButton* m_pulsSud[2] = {};
    QLineEdit* m_txtEl[2] = {};
    QToolButton* m_upDown1[2][2] = {};
    QPushButton* m_pulsEliminaObiettivi = nullptr;
    QPushButton* m_pulsChiudi = nullptr;
    QFrame* m_frmAttesa = nullptr;
    QProgressBar* m_pBar = nullptr;
    QLabel* m_lDescrAttesa = nullptr;
    QPixmap m_imgDrag[3];

    bool InModificaCampagna = false;
    bool InModificaObiettivo = false;
    bool ElaborazioneInCorso = false;
    int EtichettaEvidenziata = -1;
    bool VistaElenco = false;
    int NumObiettivi = 0;

    // The campaign the card changes; empty for a new one.
    QString m_codicePrecedente;
    // The firm of the product the lookup or the list found last.
    QString m_dittaProdotto;
    bool m_correggendoIntervallo = false;
    bool m_chiuso = false;
};

}  // namespace ordivo::statistics
