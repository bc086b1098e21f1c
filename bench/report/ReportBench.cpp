// A 10,000-row report with two group levels rendered to PDF, beside the floor: the same rows
// read sorted by raw SQLite and their lines painted straight into a PDF.
#include "platform/report/LanguageEvaluator.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportRenderer.h"

#include "platform/db/Database.h"
#include "GuiBenchMain.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace ordivo;

// Rows i take zone i % 7 and customer i % 113; as 7 and 113 share no factor, the rows fall into
// 791 zone and customer pairs of 12 or 13 rows, so the inner group breaks often.
constexpr int kRows = 10000;

// The two groups and the sort field give the same order as the floor's ORDER BY: ZONA, CLIENTE,
// NUMERO. A change to one must be made in the other.
const char* kLayout = R"(<report>
  <table name="MOV"/>
  <group field="{MOV.ZONA}"/><group field="{MOV.CLIENTE}"/><sort field="{MOV.NUMERO}"/>
  <section area="PH" height="6"><text w="40">Numero</text><text x="50" w="40">Importo</text></section>
  <section area="GH1" height="6"><field w="60" source="{MOV.ZONA}" bold="true"/></section>
  <section area="GH2" height="5"><field x="5" w="60" source="{MOV.CLIENTE}"/></section>
  <section area="D" height="4"><field x="10" w="30" source="{MOV.NUMERO}"/>
    <field x="50" w="30" source="{MOV.IMPORTO}" format="###,###,##0.00" align="right"/></section>
  <section area="GF2" height="5"><summary x="50" w="30" source="{MOV.IMPORTO}" group="2" format="###,###,##0.00" align="right"/></section>
  <section area="GF1" height="6"><summary x="50" w="30" source="{MOV.IMPORTO}" group="1" format="###,###,##0.00" align="right"/></section>
  <section area="RF" height="6"><summary x="50" w="30" source="{MOV.IMPORTO}" format="###,###,##0.00" align="right"/></section>
  <section area="PF" height="6"><field x="100" w="80" source="PageNofM" align="right"/></section>
</report>)";

// The folder holds the database and both PDFs, and is removed with this object at exit.
struct Archive {
    QTemporaryDir dir;
    QString path;
    Archive()
    {
        path = dir.filePath("bench.db");
        db::Database db = db::Database::create(path);
        db.execute("CREATE TABLE MOV (NUMERO LONG, ZONA TEXT(20), CLIENTE TEXT(40), IMPORTO CURRENCY)");
        // One transaction for the load: otherwise SQLite would commit 10,000 times.
        db.beginTrans();
        // NUMERO runs down from 10,000 to 1, against the order the report asks for. Amounts go
        // from 0 to 249.75 in quarters, which two decimals show exactly.
        for (int i = 0; i < kRows; ++i)
            db.execute("INSERT INTO MOV VALUES (?, ?, ?, ?)", db::ExecuteMode::FailOnError,
                       {kRows - i, QString("Zona %1").arg(i % 7),
                        QString("Cliente %1").arg(i % 113), (i % 1000) / 4.0});
        db.commitTrans();
    }
};

Archive& archive()
{
    // Built at the first call, which both benchmarks make before their loop, so the load is not
    // timed.
    static Archive a;
    return a;
}

void BM_ReportPdf_Ours(benchmark::State& state)
{
    const report::Layout layout = report::readLayout(kLayout);
    report::LanguageEvaluator eval;
    db::Database db = db::Database::open(archive().path);
    const QString out = archive().dir.filePath("report.pdf");
    for (auto _ : state) {
        // Made anew in the loop so that reading the rows is timed along with rendering.
        report::ReportData data(layout, eval);
        data.load(db);
        report::writePdf(report::renderReport(layout, data, db), out);
    }
}
BENCHMARK(BM_ReportPdf_Ours)->Unit(benchmark::kMillisecond);

void BM_ReportPdf_Raw(benchmark::State& state)
{
    const QString out = archive().dir.filePath("floor.pdf");
    for (auto _ : state) {
        sqlite3* raw = nullptr;
        sqlite3_open(archive().path.toUtf8().constData(), &raw);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT ZONA, CLIENTE, NUMERO, IMPORTO FROM MOV "
                                "ORDER BY ZONA, CLIENTE, NUMERO", -1, &st, nullptr);
        QPdfWriter writer(out);
        writer.setResolution(300);
        QPainter painter(&writer);
        // Dots per millimetre at the resolution set above: 20 mm comes to about 236 dots.
        const double k = 300 / 25.4;
        double y = 10;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Lines stand at 10, 14 and so on to 270 mm, 66 to a page, so 10,000 rows take 152
            // pages. Tested before drawing, so no blank page ends the file.
            if (y > 270) {
                writer.newPage();
                y = 10;
            }
            painter.drawText(QPointF(20 * k, y * k),
                             QString::fromUtf8(reinterpret_cast<const char*>(
                                 sqlite3_column_text(st, 2))));
            painter.drawText(QPointF(60 * k, y * k), QString::number(sqlite3_column_double(st, 3),
                                                                     'f', 2));
            y += 4;
        }
        // Ends the document while the clock runs, so the floor pays for finishing its PDF too.
        painter.end();
        // Before the close, which SQLite refuses while a statement is open.
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }
}
BENCHMARK(BM_ReportPdf_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ordivo::bench::runGuiBenchmarks(argc, argv); }
