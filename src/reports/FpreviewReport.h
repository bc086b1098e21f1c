// The report window: every print is opened, set up and shown through its one shared instance.
#pragma once

#include "reports/FpreviewReportLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <memory>

namespace ordivo::script { class ScriptControl; }

namespace ordivo::reports {

// Puts the report window on screen as a modal dialog and gives callers and report scripts one
// surface for preparing a report. The inline Rpt_ members keep nothing here: they forward to the
// FpreviewReportLogic returned by state(), whose Rpt is the document they change. Open with Apri,
// then apply formulas, parameters, groups and sort fields, then call Mostra, because a later open
// replaces the document those settings were made on.
class ReportViewer;
struct RecipientMenus;

class FpreviewReport : public QDialog {
    Q_OBJECT
public:
    FpreviewReport();
    // The body has to sit where ScriptControl is a complete type, since destroying m_scriptCtl
    // deletes one. Defaulted here, it would not compile in files that see only the forward
    // declaration.
    ~FpreviewReport() override;

    static FpreviewReport& instance();
    // The stored values of the window; they outlive its widgets.
    static FpreviewReportLogic& state();

    std::shared_ptr<report::ReportDocument> Apri(const QString& pNomeReport,
                                                 const QString& strTabStampe = {},
                                                 bool pIsOrder = false);
    void AgganciaSottoReport(const QString& NmSubRpt, const QString& strTabStampe);
    void Chiudi();
    // Shows the report modally; returns when the window closes.
    void Mostra(const QString& CodDittaExp = {}, const QString& CodCliExp = {},
                qint32 pIdkey = 0, const QString& CodAgente = {},
                const QString& codagenzia = {});

    // Null until a document is stored and again after the logic's Chiudi. After an open that
    // failed in the logic it still gives the earlier document, so test the result of Apri and not
    // this.
    std::shared_ptr<report::ReportDocument> Rpt() const { return state().Rpt; }
    // Report scripts reach these two through Frm.
    Q_INVOKABLE void Rpt_Titolo(const QString& titolo) { state().Rpt_Titolo(titolo); }
    // Scripts find invokable methods by name at run time, so a changed name or parameter list
    // breaks them without a compile error.
    Q_INVOKABLE void Rpt_AssegnaFormula(const QString& NmFrm, const QString& Valore)
    {
        state().Rpt_AssegnaFormula(NmFrm, Valore);
    }
    // Not forwarded inline like its neighbours: the logic's version also wants a Prompter, for its
    // message on an unknown value type.
    void Rpt_AssegnaParametro(const QString& NmParametro, const vb::Variant& Valore);
    void Rpt_AssegnaGroupCondition(const QString& NmGruppo, const QString& CampoRagg,
                                   int Condizione, int Direzione)
    {
        state().Rpt_AssegnaGroupCondition(NmGruppo, CampoRagg, Condizione, Direzione);
    }
    void Rpt_CreaGruppo(const QString& NmGruppo, const QString& CampoRagg, int Condizione,
                        int Direzione)
    {
        state().Rpt_CreaGruppo(NmGruppo, CampoRagg, Condizione, Direzione);
    }
    void Rpt_AggiungiCampoOrdinamento(const QString& nm, int Tipo)
    {
        state().Rpt_AggiungiCampoOrdinamento(nm, Tipo);
    }
    std::optional<report::FieldRef> Rpt_GetField(const QString& n) { return state().Rpt_GetField(n); }
    // Points into the document's own tables, or is null when no name matches. Do not keep it past
    // the life of that document.
    report::LayoutTable* Rpt_GetTable(const QString& n) { return state().Rpt_GetTable(n); }
    report::FormulaDef* Rpt_GetFormula(const QString& n) { return state().Rpt_GetFormula(n); }

    ReportViewer* CrVW() const { return m_viewer; }
    void EsportaFile();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildExportPanel();
    void onFormat(int index);
    void onTab(int index);
    void onExportOk();
    void onExtra();
    bool sendMail();
    bool sendFax();
    void render();
    void showExportPanel(bool show);
    void onPrint();
    void onSetupPrinter();
    void onChooseFolder();
    void fillRecipients(const RecipientMenus& menus);
    db::Database database() const;

    ReportViewer* m_viewer = nullptr;
    QPushButton* m_puls = nullptr;
    QPushButton* m_pulsEsporta = nullptr;
    QPushButton* m_pulsExtra = nullptr;
    QLabel* m_lPrinter = nullptr;
    QFrame* m_frmExp = nullptr;
    QComboBox* m_cmbFmt = nullptr;
    QCheckBox* m_chkDocInviato = nullptr;
    QTabWidget* m_ssTab = nullptr;
    QLineEdit* m_txtPath = nullptr;
    QLineEdit* m_txtfile = nullptr;
    QLabel* m_lExt = nullptr;
    QLineEdit* m_txtMail[5] = {};
    QTextEdit* m_txtBody = nullptr;
    QLineEdit* m_txtFax = nullptr;
    QPushButton* m_menuButtons[5] = {};  // by the address box they fill; 2 = fax
    QPushButton* m_pulsExpOk = nullptr;
    QString m_printerName;
    std::unique_ptr<script::ScriptControl> m_scriptCtl;  // loaded at the first "Extra"
    bool m_scriptLoaded = false;
};

}  // namespace ordivo::reports
