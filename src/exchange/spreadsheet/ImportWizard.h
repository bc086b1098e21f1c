// The five-step frame of the spreadsheet import wizards: the window and its steps, the workbook,
// sheet and range of step 1, the link lists, the result column, the analysis and the final
// import. Each wizard derives from it and plugs its own procedures in.
#pragma once

#include "exchange/spreadsheet/ImportWizardLogic.h"
#include "exchange/spreadsheet/ImportWizardLogicLinks.h"
#include "exchange/spreadsheet/ImportWizardLogicStaging.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

namespace ordivo::exchange {

class LinkLists;

class ImportWizard : public QDialog, private WizardSteps {
    Q_OBJECT
protected:
    ImportWizard(WizardKind kind, LinkModel links, QWidget* parent = nullptr);
    // A wizard whose lists keep rules of their own.
    ImportWizard(WizardKind kind, std::unique_ptr<LinkModel> links, QWidget* parent = nullptr);
    ~ImportWizard() override;

    // One transfer of the final import: its label, its failure message and its work.
    struct Trasferimento {
        QString etichetta;
        QString problemi;
        std::function<bool()> esegui;
        // Added to the failure message when set: what stopped the transfer.
        std::function<QString()> dettaglio = {};
    };

    // Runs the load steps and shows step 0; the wizard's constructor calls it last.
    void carica(const QString& caption);

    // At load: fills the destination lists (the frame then fills CmbCol with "A" to "Z").
    virtual void PreparaListeCampi() = 0;
    // "Avvia Analisi": every data row of AreaExcel, outcomes through ScriviLog, counters kept,
    // proseguiAnalisi() after each row.
    virtual void Analisi() = 0;
    virtual QList<Trasferimento> trasferimenti() = 0;

    // For the analyses: lets the window work, and asks about a stop the user requested; false
    // when the analysis is to end.
    bool proseguiAnalisi();
    void ScriviLog(int riga, int colonna, const QString& tipo, const QString& messaggio);
    // What an analysis reads, with the progress bar and status set for it; and its progress
    // (counters shown, the window let work, a stop asked for confirmed).
    DatiAnalisi preparaAnalisi();
    AvanzamentoAnalisi avanzamento();
    void impostaContatore(int index, int value);
    int contatore(int index) const;
    QProgressBar* barraAnalisi() const { return m_pBar; }
    QLabel* statoAnalisi() const { return m_lStatoImp; }
    QProgressBar* barraTrasferimenti() const { return m_pBarDef; }
    QWidget* paginaOpzioni() const { return m_opzioni; }

    LinkModel& collegamenti() { return *m_links; }
    LinkLists* liste() const { return m_lists; }
    QWidget* pagina(int step) const;
    QPushButton* pulsanteAnalisi(int index) const { return m_pulsAnalisi[size_t(index)]; }
    QPushButton* pulsanteImportazione() const { return m_pulsImpDef; }
    QLabel* etichettaPasso(int n) const { return m_lStep.value(n); }
    QLabel* etichettaRisultato(int n) const { return m_lRisult.value(n); }
    void impostaAnalisiInCorso(bool on) { m_analisiInCorso = on; }
    void abilitaNavigazione(bool on);
    // "Avvia Analisi" and "Esegui importazione definitiva" of the price-list and client wizards.
    virtual void avviaAnalisi();
    virtual void PulsImpDef_Click();
    sheet::Worksheet* FoglioExcel() const { return m_foglio; }
    const SheetArea& AreaExcel() const { return m_area; }
    bool intestazioni() const;
    QString colonnaRisultati() const;
    int PassoCorrente() const { return m_flow.PassoCorrente(); }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The frame's steps.
    void CaricaCampiExcel() override;
    bool ControllaPasso1() override;
    bool ValidaAssociazioni() override;
    void CaricaListaRiepilogo() override;
    bool ControllaColonnaRisultati() override;
    void azzeraContatori() override;
    bool ValidaAnalisi() override;
    void mostraPasso(int step) override;

    void costruisci();
    QWidget* paginaIntroduzione();
    QWidget* paginaFoglio();
    QWidget* paginaRiepilogo();
    QWidget* paginaAnalisi();
    QWidget* paginaImportazione();

    void PulsFile_Click();
    void CmbFoglio_Click();
    void PulsGetRange_Click();
    // The range of step 1 from its address, with the result column proposed beside it.
    void impostaArea(const QString& address);
    void esci();
    bool confermaInterruzione();

    WizardKind m_kind;
    std::unique_ptr<LinkModel> m_links;
    WizardFlow m_flow;
    bool m_analisiInCorso = false;
    bool m_uscito = false;

    std::unique_ptr<OpenWorkbook> m_libro;
    sheet::Worksheet* m_foglio = nullptr;
    SheetArea m_area;

    QLabel* m_lTit = nullptr;
    QLabel* m_lHelp = nullptr;
    QStackedWidget* m_ssTab = nullptr;
    std::array<QPushButton*, 3> m_pulsGen{};
    QLineEdit* m_txtfile = nullptr;
    QComboBox* m_cmbFoglio = nullptr;
    QLineEdit* m_txtRange = nullptr;
    QCheckBox* m_chkIntest = nullptr;
    LinkLists* m_lists = nullptr;
    QWidget* m_opzioni = nullptr;
    QComboBox* m_cmbCol = nullptr;
    QTreeWidget* m_lvwRiep = nullptr;
    std::array<QPushButton*, 3> m_pulsAnalisi{};
    QProgressBar* m_pBar = nullptr;
    QLabel* m_lStatoImp = nullptr;
    std::array<QLabel*, 5> m_lStat{};
    QProgressBar* m_pBarDef = nullptr;
    QPushButton* m_pulsImpDef = nullptr;
    QList<QLabel*> m_lStep;
    QList<QLabel*> m_lRisult;
};

}  // namespace ordivo::exchange
