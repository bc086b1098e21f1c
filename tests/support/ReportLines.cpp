/*
 * Puts a print's settings on the opened layout first and renders once, so page 0 comes back as
 * text with the scratch tables, selection and formulas in effect.
 */
#include "support/ReportLines.h"

#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"

namespace ordivo::test {

QStringList firstPageLines(db::Database& db, const QString& layoutFile, const QString& scratchFile,
                           const QStringList& scratch, const QString& selection,
                           const std::map<QString, QString>& formulas)
{
    auto rpt = report::ReportDocument::open(layoutFile);
    for (const QString& t : scratch) rpt->layout().table(t)->location = scratchFile;
    rpt->verifyDatabase(db.name());
    rpt->layout().selectionFormula = selection;
    for (const auto& [name, text] : formulas) rpt->layout().formula(name)->text = text;
    QStringList lines = rpt->render(db).pageLines(0);
    // Matches the start of any line, case-sensitively: "Pagina 1" goes, and so would a body line
    // "Paginazione".
    lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("Pagina")); });
    return lines;
}

}  // namespace ordivo::test
