// What the report window does without its widgets: opening a report and pointing its tables,
// the settings members callers use, closing, and the export to files.
#pragma once

#include "platform/report/ReportDocument.h"

#include "platform/db/Database.h"
#include "platform/report/ReportLayout.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::reports {

struct ExportFormat {
    const char* text;       // the entry of the format list
    const char* extension;  // the file the export writes
    const char* shown;      // what the user sees after the file name
};
extern const std::array<ExportFormat, 7> kFormatiExport;
constexpr int kFormatoPdf = 1;

class FpreviewReportLogic {
public:
    // Stored values of the window (they outlive its widgets).
    std::shared_ptr<report::ReportApplication> CR;
    std::shared_ptr<report::ReportDocument> Rpt;
    QString CodCli, CodDit;
    QString PercorsoReport, TitoloReport, TabelleStampe;
    QString EstensioneExport = ".pdf";
    int ClientEmail = 0;
    qint32 IdDocumento = 0;
    bool IsOrdine = false;

    // A name holding a separator is used as it is; otherwise the customised copy in
    // Stampe_Personalizzate, else the program folder's, else the shipped one.
    static QString percorsoReport(const QString& nomeReport);
    // The default export name: the file name without its last extension.
    static QString nomeExport(const QString& percorso);
    // The report script beside a report file: its path up to the last point, then "ovj".
    static QString percorsoScript(const QString& percorso);

    // Opens the report; on failure shows the three-line message and returns nothing, keeping
    // Rpt. db is the main archive.
    std::shared_ptr<report::ReportDocument> Apri(const QString& pNomeReport,
                                                 const QString& strTabStampe, bool pIsOrder,
                                                 db::Database& db, ui::Prompter& prompter);
    void AgganciaSottoReport(const QString& NmSubRpt, const QString& strTabStampe,
                             db::Database& db);
    void Chiudi();
    // Points every table of a report at the scratch database (when the list names it followed
    // by "|") or at the main archive, then reads the tables' fields. Errors reach the caller.
    static void PuntaTabelleReport(report::ReportDocument& rpt, const QString& lista,
                                   db::Database& db);

    // Report settings.
    void Rpt_AssegnaFormula(const QString& NmFrm, const QString& Valore);
    void Rpt_Titolo(const QString& titolo) { TitoloReport = titolo; }
    void Rpt_AssegnaParametro(const QString& NmParametro, const vb::Variant& Valore,
                              ui::Prompter& prompter);
    void Rpt_AssegnaGroupCondition(const QString& NmGruppo, const QString& CampoRagg,
                                   int Condizione, int Direzione);
    void Rpt_CreaGruppo(const QString& NmGruppo, const QString& CampoRagg, int Condizione,
                        int Direzione);
    void Rpt_AggiungiCampoOrdinamento(const QString& nm, int Tipo);
    std::optional<report::FieldRef> Rpt_GetField(const QString& NmCmp);  // 5 without a "."
    report::LayoutTable* Rpt_GetTable(const QString& NmTab);
    report::FormulaDef* Rpt_GetFormula(const QString& NmCmp);

    // The report object, made empty when none is open.
    report::ReportDocument& report();

private:
    static QString scratchDatabase();
};

// Export to files.
struct ExportRequest {
    QString folder;     // as typed
    QString fileName;   // without extension, as typed
    int format = kFormatoPdf;
};

// The folder proposed for exports: [PathPrintOutput] PathPrintOutput of the settings file,
// else <program folder>/Export.
QString cartellaExportProposta();

// Writes the report in one format to folder + file name; pads a PDF, packs the compressed
// one. Asks whether to open the file and calls open with the path on Yes. Throws on errors.
bool EseguiEsportazione(report::ReportDocument& rpt, db::Database& db, const QString& folder,
                        const QString& fileName, int format, bool askOpen,
                        ui::Prompter& prompter,
                        const std::function<void(const QString&)>& open);

// The folder checks, the export and the folder written back to the settings file.
void EsportaFile(report::ReportDocument& rpt, db::Database& db, const ExportRequest& request,
                 ui::Prompter& prompter, const std::function<void(const QString&)>& open);

}  // namespace ordivo::reports
