// The report window's logic: report files, table pointing, settings members and file export.
#include "FpreviewReportLogic.h"

#include "common/LeggiParametroComando.h"
#include "platform/report/GroupCondition.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExport.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::reports {

// Opens report files, points their tables at a database, changes their layout on request and
// writes them out in the formats of this table. Apri stores the opened document in Rpt, and the
// setters reach it through report(), which puts an empty document there when none is open.
// Settings therefore belong between Apri and Chiudi. Export takes its document as an argument:
// EsportaFile checks the folder and adds the extension, then EseguiEsportazione renders the report
// and picks the writer by the format's position in this table.
const std::array<ExportFormat, 7> kFormatiExport = {{
    {"Ritch Text Format", ".rtf", ".rtf"},
    {"Portable Document Format", ".pdf", ".pdf"},
    {"Portable Document Format compresso", ".pdf", ".zip"},
    {"Documento Word con grafica", ".doc", ".doc"},
    {"Documento Word senza grafica", ".doc", ".doc"},
    {"Documento Excel 2000", ".xls", ".xls"},
    {"Documento Csv (Utilizzabile per Excel versioni xlsx)", ".csv", ".csv"},
}};

QString FpreviewReportLogic::percorsoReport(const QString& nomeReport)
{
    if (nomeReport.contains('\\') || nomeReport.contains('/'))
        return nomeReport;
    return common::RicavaPercorsoStampa(nomeReport, QString());
}

QString FpreviewReportLogic::nomeExport(const QString& percorso)
{
    // Only the last point counts: a file called ordine.v2.rpt proposes ordine.v2, and a name
    // without a point is proposed whole.
    const QString name = common::EstraiNomeFile(percorso);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}

QString FpreviewReportLogic::percorsoScript(const QString& percorso)
{
    // The cut keeps the point itself, so reports/ordine.rpt gives reports/ordine.ovj.
    const qsizetype dot = percorso.lastIndexOf('.');
    return (dot < 0 ? QString() : percorso.left(dot + 1)) + "ovj";
}

QString FpreviewReportLogic::scratchDatabase()
{
    return settings::PathLocale + "/stampe.db";
}

std::shared_ptr<report::ReportDocument> FpreviewReportLogic::Apri(
    const QString& pNomeReport, const QString& strTabStampe, bool pIsOrder, db::Database& db,
    ui::Prompter& prompter)
{
    // The wait cursor is switched off by hand on both ways out, so a new early return needs its
    // own call.
    ui::ImpostaClessidra(true);
    // These two members are set before the open is tried. After a failure they describe the report
    // that was asked for, while Rpt and IsOrdine still belong to the earlier one.
    TabelleStampe = strTabStampe;
    PercorsoReport = percorsoReport(pNomeReport);
    // Made at the first open and reused by later ones until Chiudi drops it.
    if (!CR)
        CR = std::make_shared<report::ReportApplication>();
    std::shared_ptr<report::ReportDocument> opened;
    try {
        opened = CR->openReport(PercorsoReport);
    } catch (const report::Error& e) {
        prompter.msgBox("Errore durante l'apertura del file stampa: " + PercorsoReport + "." +
                            "\rFile corrotto o non valido.\r" + QString::fromUtf8(e.what()),
                        ui::vbInformation);
        ui::ImpostaClessidra(false);
        return nullptr;
    }
    Rpt = opened;
    try {
        PuntaTabelleReport(*Rpt, strTabStampe, db);
    } catch (const ordivo::Error&) {
        // Tables that could not be pointed keep the file's locations; the print says more.
    }
    ui::ImpostaClessidra(false);
    IsOrdine = pIsOrder;
    return Rpt;
}

void FpreviewReportLogic::PuntaTabelleReport(report::ReportDocument& rpt, const QString& lista,
                                             db::Database& db)
{
    for (report::LayoutTable& t : rpt.tables())
        t.location = lista.contains(t.name + "|") ? scratchDatabase() : db.name();
    // Comes after the loop because the tables must have their new locations before their fields
    // are read; Rpt_GetField searches those fields later.
    rpt.verifyDatabase(db.name());
}

void FpreviewReportLogic::AgganciaSottoReport(const QString& NmSubRpt,
                                              const QString& strTabStampe, db::Database& db)
{
    // Tests Rpt directly instead of calling report(), so that having no open report ends here and
    // does not create an empty document.
    if (!Rpt)
        return;
    try {
        PuntaTabelleReport(*Rpt->openSubreport(NmSubRpt), strTabStampe, db);
    } catch (const ordivo::Error&) {
        // An absent sub-report, or tables that cannot be pointed: nothing is reported here.
    }
}

void FpreviewReportLogic::Chiudi()
{
    // Releases only this object's shares: a caller still holding the pointer returned by Apri
    // keeps the document alive. TabelleStampe, EstensioneExport, IdDocumento and IsOrdine keep
    // their values.
    CR.reset();
    Rpt.reset();
    PercorsoReport.clear();
    TitoloReport.clear();
    CodCli.clear();
    CodDit.clear();
    ClientEmail = 0;
}

report::ReportDocument& FpreviewReportLogic::report()
{
    // Lets setters and lookups run with no report open. Whatever is set on the empty document is
    // lost at the next successful Apri, which replaces Rpt.
    if (!Rpt)
        Rpt = report::ReportDocument::empty();
    return *Rpt;
}

void FpreviewReportLogic::Rpt_AssegnaFormula(const QString& NmFrm, const QString& Valore)
{
    // Compares the bare name with case respected, unlike Rpt_GetFormula, which takes the full name
    // in any case. An unknown name changes nothing.
    for (report::FormulaDef& f : report().layout().formulas)
        if (f.name == NmFrm) {
            f.text = Valore;
            report().checkFormula(Valore);  // its outcome is not looked at
            return;
        }
}

void FpreviewReportLogic::Rpt_AssegnaParametro(const QString& NmParametro,
                                               const vb::Variant& Valore,
                                               ui::Prompter& prompter)
{
    for (report::ParameterDef& p : report().layout().parameters) {
        if (p.name != NmParametro)
            continue;
        // The type number picks the conversion: 9 stores a Boolean, 12 a string and 7 an integer.
        // Values are appended, so two calls for one parameter leave it with two values. Any other
        // number shows the message and adds no value.
        switch (p.valueType) {
        case 9: p.values.push_back(vb::Variant(vb::CBool(Valore))); break;
        case 12: p.values.push_back(vb::Variant(vb::CStr(Valore))); break;
        case 7: p.values.push_back(vb::Variant::integer(vb::CInt(Valore))); break;
        default: prompter.msgBox("TIPO PARAMETRO NON TROVATO !!!!!!!!"); break;
        }
        p.falseText = vb::CStr(vb::Variant(false));
        return;
    }
}

void FpreviewReportLogic::Rpt_AssegnaGroupCondition(const QString& NmGruppo,
                                                    const QString& CampoRagg, int Condizione,
                                                    int Direzione)
{
    report::Section& area = report().area(NmGruppo);
    const auto field = Rpt_GetField(CampoRagg);
    // Groups count from 1. In a report with two groups, area.group 2 passes and 3 is refused. The
    // checks all stand before the assignment, so a refused call leaves the group as it was.
    if (area.kind != report::SectionKind::GroupHeader ||
        area.group > int(report().layout().groups.size()))
        throw report::Error(report::err::NoSuchArea,
                            ("Non è una sezione di gruppo: " + NmGruppo).toStdString());
    if (!field)
        throw report::Error(report::err::NoSuchField,
                            ("Campo di raggruppamento non trovato: " + CampoRagg).toStdString());
    // A bad condition is refused at the call, not later when the report is shown.
    if (!report::isGroupCondition(Condizione))
        throw report::Error(report::err::InvalidArgument,
                            ("Condizione di raggruppamento non valida: " +
                             QString::number(Condizione)).toStdString());
    // The area's number is one more than its index, so the first group header replaces groups[0],
    // with field, condition and direction together.
    report().layout().groups[area.group - 1] = {"{" + field->key() + "}", Condizione, Direzione};
}

void FpreviewReportLogic::Rpt_CreaGruppo(const QString& NmGruppo, const QString& CampoRagg,
                                         int Condizione, int Direzione)
{
    // Adds no group: the header named must already belong to a group of the report, otherwise the
    // call throws NoSuchArea.
    Rpt_AssegnaGroupCondition(NmGruppo, CampoRagg, Condizione, Direzione);
}

void FpreviewReportLogic::Rpt_AggiungiCampoOrdinamento(const QString& nm, int Tipo)
{
    // A formula is recognised by an @ in second place, as in {@Totale}. Written without the brace,
    // @Totale is taken for a field, and Rpt_GetField throws because it has no point. A well-formed
    // name that is not in the report adds no sort field.
    if (nm.mid(1, 1) == "@") {
        if (const report::FormulaDef* f = Rpt_GetFormula(nm))
            report().addSortField(f->fullName(), Tipo);
    } else if (const auto field = Rpt_GetField(nm)) {
        report().addSortField("{" + field->key() + "}", Tipo);
    }
}

std::optional<report::FieldRef> FpreviewReportLogic::Rpt_GetField(const QString& NmCmp)
{
    const report::FieldRef ref = report::parseFieldRef(NmCmp);
    // A name without a point is a caller's mistake and throws, while a well-formed name whose
    // table or field is not in the report returns nothing.
    if (!NmCmp.contains('.'))
        throw report::Error(report::err::InvalidArgument,
                            ("Nome di campo senza tabella: " + NmCmp).toStdString());
    const report::LayoutTable* t = Rpt_GetTable(ref.table);
    if (!t)
        return std::nullopt;
    // Only the report's side is put in capitals here, so a match relies on parseFieldRef giving
    // the field in capitals.
    for (const QString& f : t->fields)
        if (f.toUpper() == ref.field)
            return report::FieldRef{t->name.toUpper(), f.toUpper()};
    return std::nullopt;
}

report::LayoutTable* FpreviewReportLogic::Rpt_GetTable(const QString& NmTab)
{
    QString name = NmTab.toUpper();
    // Braces are dropped so that {Ordini} and ordini both find the table ORDINI.
    name.remove('{').remove('}');
    for (report::LayoutTable& t : report().tables())
        if (t.name.toUpper() == name)
            return &t;
    return nullptr;
}

report::FormulaDef* FpreviewReportLogic::Rpt_GetFormula(const QString& NmCmp)
{
    for (report::FormulaDef& f : report().layout().formulas)
        if (f.fullName().toUpper() == NmCmp.toUpper())
            return &f;
    return nullptr;
}

QString cartellaExportProposta()
{
    const settings::ProfileFile ini(settings::FileIni);
    const QString stored =
        ini.readString("PathPrintOutput", "PathPrintOutput", QString(), 255).section(QChar(0), 0, 0)
            .trimmed();
    // PathProgramma is joined without a separator, so it has to end with one; PathLocale is used
    // the other way, with the slash added.
    return stored.isEmpty() ? settings::PathProgramma + "Export" : stored;
}

namespace {

void ComprimiPdf(const QString& folder, const QString& pdfName, ui::Prompter& prompter)
{
    // Must stay the same expression as the one that builds the path to open in EseguiEsportazione:
    // ordine.pdf becomes ordine.zip in both.
    const QString archive = folder + pdfName.section('.', 0, 0) + ".zip";
    // The PDF is deleted only once the archive is written. On failure it stays in the folder and
    // the user gets a message, not an exception.
    if (report::zipOneFile(archive, folder + pdfName))
        QFile::remove(folder + pdfName);
    else
        prompter.msgBox("Errore durante la compressione degli archivi", ui::vbCritical);
}

}  // namespace

bool EseguiEsportazione(report::ReportDocument& rpt, db::Database& db, const QString& folder,
                        const QString& fileName, int format, bool askOpen,
                        ui::Prompter& prompter,
                        const std::function<void(const QString&)>& open)
{
    // Plain joining: folder must already end with a separator, which EsportaFile sees to.
    const QString path = folder + fileName;
    // Rendering runs for every format, even 5 and 6, which write from lastData() and not from
    // these pages. Keep it ahead of the switch.
    const report::RenderedReport pages = rpt.render(db);
    // The numbers are positions in kFormatiExport. Reordering that table means changing these
    // cases, the tests on 1 and 2 below and kFormatoPdf.
    switch (format) {
    case 0:
    case 3: report::writeRtfFile(pages, path); break;
    case 1:
    case 2: report::writePdf(pages, path, rpt.layout().name); break;
    case 4: report::writePaginatedText(pages, path); break;
    case 5: report::writeXlsx(*rpt.lastData(), path); break;
    case 6: report::writeCsv(*rpt.lastData(), path); break;
    default: break;
    }
    // Only the plain PDF is padded; the one bound for the archive is packed as written.
    if (format == 1)
        report::padPdf(path, 24);
    if (format == 2)
        ComprimiPdf(folder, fileName, prompter);
    // The question appears even when no open function was given; Yes then does nothing.
    if (askOpen &&
        prompter.msgBox("Esportazione file correttamente effettuata.\r"
                        "Si desidera aprire il file generato ?",
                        ui::vbInformation + ui::vbYesNo) == ui::vbYes && open)
        open(format == 2 ? folder + fileName.section('.', 0, 0) + ".zip" : path);
    // The result carries no news of failure: errors leave as exceptions.
    return true;
}

void EsportaFile(report::ReportDocument& rpt, db::Database& db, const ExportRequest& request,
                 ui::Prompter& prompter, const std::function<void(const QString&)>& open)
{
    QString folder = request.folder.trimmed();
    if (folder.isEmpty()) {
        prompter.msgBox("Occorre specificare una cartella di destinazione.", ui::vbInformation);
        return;
    }
    // The slashes are changed in a copy for the test alone, so the folder keeps the form the user
    // typed.
    if (!QFileInfo(QString(folder).replace('\\', '/')).isDir()) {
        prompter.msgBox("Cartella di destinazione non valida.", ui::vbInformation);
        return;
    }
    try {
        if (!folder.endsWith('/') && !folder.endsWith('\\'))
            folder += "/";
        const int format = request.format;
        // An index outside the table gives an empty extension instead of reading past the array.
        const QString extension =
            format >= 0 && format < int(kFormatiExport.size()) ? kFormatiExport[format].extension
                                                               : "";
        EseguiEsportazione(rpt, db, folder, request.fileName + extension, format, true, prompter,
                           open);
        // Reached only when the export did not throw, so a failed one leaves the stored folder
        // alone. cartellaExportProposta reads this key back.
        settings::ProfileFile(settings::FileIni).writeString("PathPrintOutput", "PathPrintOutput",
                                                             folder);
    } catch (const ordivo::Error& e) {
        prompter.msgBox("Errore durante l'esportazione.\r" + QString::fromUtf8(e.what()),
                        ui::vbInformation);
    }
}

}  // namespace ordivo::reports
