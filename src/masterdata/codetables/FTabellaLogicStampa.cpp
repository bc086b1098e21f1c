// Legacy positions were twips on a report section; our layouts are millimetres.
#include "masterdata/codetables/FTabellaLogicStampa.h"

#include "common/PulisciTestoSQL.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/report/ReportLayout.h"

#include <cmath>

namespace ordivo::masterdata {

namespace {

// An inch is 1440 twips or 25.4 mm, so 100 twips are about 1.76 mm.
constexpr double kMmPerTwip = 25.4 / 1440.0;
double mm(double twips) { return twips * kMmPerTwip; }

report::ReportObject oggetto(report::ObjectKind kind, const QRectF& rect) {
    report::ReportObject o;
    o.kind = kind;
    o.rect = rect;
    o.fontFamily = "Arial";
    o.fontSize = 8;
    return o;
}

// A line runs from the rect's top-left to its bottom-right corner.
report::ReportObject linea(double x1, double y1, double x2, double y2) {
    return oggetto(report::ObjectKind::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

}  // namespace

// One INSERT ... SELECT runs on the main database and writes straight into the print file through
// the IN clause, so no row passes through the program. CONFIG is emptied first, so rows of an
// earlier print cannot appear in this one.
void PreparaDatiStampa(db::Database& principale, const QString& fileStampe,
                       const QString& tabella, const QStringList& campi,
                       const QString& condizione, const QVariantList& parametri) {
    common::SvuotaTabella(fileStampe, "CONFIG");
    QStringList destinazioni, valori;
    for (int i = 0; i < campi.size() && i < kColonneStampabili; ++i) {
        destinazioni << QStringLiteral("TESTO%1").arg(i + 1);
        // CSTR fails on a null, so nulls are tested first and stay null; other values become text
        // cut to the print field's width.
        valori << QStringLiteral("IIF(ISNULL(%1), NULL, LEFT(CSTR(%1), %2))")
                      .arg(campi[i])
                      .arg(kLarghezzaTestoStampa);
    }
    if (destinazioni.isEmpty()) return;
    // The four texts are put in by a single arg call, so a percent sign inside one of them is not
    // taken for a placeholder.
    QString sql = QStringLiteral("INSERT INTO CONFIG IN %2 (%1) SELECT %3 FROM %4")
                      .arg(destinazioni.join(", "), db::jetText(fileStampe), valori.join(", "),
                           tabella);
    // Question marks in the condition are filled from parametri, in their order.
    if (!condizione.isEmpty()) sql += QStringLiteral(" WHERE ") + condizione;
    principale.execute(sql, db::ExecuteMode::FailOnError, parametri);
}

// Adds the table's drawing to the layout it is given: heading band, row fields, separators and
// closing line. Call it once per loaded layout, since each call adds the objects again.
void ImpaginaStampaTabella(report::Layout& layout, const QStringList& intestazioni) {
    const int n = int(std::min<qsizetype>(intestazioni.size(), kColonneStampabili));
    if (n == 0) return;
    const double larghezza = layout.page.width() - layout.page.marginLeft - layout.page.marginRight;
    const double sinistra = larghezza * 0.05;
    const double destra = larghezza - sinistra;
    const double spazio = mm(100);
    // The frame's width less the gaps is shared equally. With 200 mm between the margins and three
    // columns, the frame runs from 10 to 190, two gaps take 3.53 and each column gets about 58.8
    // mm.
    const double colonna = (destra - (spazio * (n - 1) + sinistra)) / n;
    report::Section* testata = layout.area("PH");
    report::Section* righe = layout.area("D");
    report::Section* chiusura = layout.area("RF");
    // All three sections are checked before the first change, so a layout lacking one is left
    // untouched.
    if (!testata || !righe || !chiusura) return;
    const double cima = mm(100), fondoBanda = mm(400);
    // The header only grows: it must hold the band and a little room below it, 450 twips or about
    // 7.9 mm.
    testata->height = std::max(testata->height, fondoBanda + mm(50));
    // The heading band, and the frame's sides, with a separator between columns, on each row.
    testata->objects.push_back(
        oggetto(report::ObjectKind::Box, QRectF(QPointF(sinistra, cima), QPointF(destra, fondoBanda))));
    // The side lines span the row's full height, so those of consecutive rows join into one.
    righe->objects.push_back(linea(sinistra, 0, sinistra, righe->height));
    righe->objects.push_back(linea(destra, 0, destra, righe->height));
    for (int i = 0; i < n; ++i) {
        // Each column starts half a gap, 50 twips, to the right of its separator or of the frame's
        // left side.
        const double x = sinistra + mm(50) + i * (colonna + spazio);
        report::ReportObject campo = oggetto(report::ObjectKind::Field,
                                             QRectF(x, mm(10), colonna, righe->height - mm(10)));
        campo.source = QStringLiteral("{CONFIG.TESTO%1}").arg(i + 1);
        righe->objects.push_back(campo);
        report::ReportObject titolo =
            oggetto(report::ObjectKind::Text, QRectF(x, cima, colonna, fondoBanda - cima));
        titolo.text = intestazioni[i];
        titolo.bold = true;
        testata->objects.push_back(titolo);
        // The first column needs no separator, because the frame's left side already bounds it.
        if (i > 0) {
            const double separatore = x - mm(50);
            testata->objects.push_back(linea(separatore, cima, separatore, fondoBanda));
            righe->objects.push_back(linea(separatore, 0, separatore, righe->height));
        }
    }
    // The line at the top of the report footer closes the frame below the last row.
    chiusura->objects.push_back(linea(sinistra, 0, destra, 0));
}

// The title is the user's own text: an apostrophe in it ("Unita' di misura") must stay text.
QString FormulaTitolo(const QString& titolo) { return common::FormulaTextLiteral("Tabella " + titolo); }

}  // namespace ordivo::masterdata
