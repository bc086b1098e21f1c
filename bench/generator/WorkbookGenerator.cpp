// Cell values follow the column: the column number modulo four picks text, amount, count, date.
#include "generator/WorkbookGenerator.h"

#include "platform/sheet/XlsxWriter.h"

#include <QFileInfo>
#include <QProcess>

namespace ordivo::bench {

void writeXlsxWorkbook(const QString& path, int rows, int columns)
{
    sheet::XlsxWriter writer(path, true);
    for (int c = 0; c < columns; ++c)
        writer.writeText(0, c, QStringLiteral("CAMPO%1").arg(c + 1));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Row 1 gives "Articolo 1-0" in column 0, 1 × 1.25 + 1 = 2.25 in column 1, 1 in column
            // 2 and day 45001 in column 3; column 4 starts the cycle again. Counts wrap at 1000
            // and days at 3000, so row 3000 holds 0 and 45000.
            switch (c % 4) {
            case 0: writer.writeText(r, c, QStringLiteral("Articolo %1-%2").arg(r).arg(c)); break;
            case 1: writer.writeNumber(r, c, r * 1.25 + c, QStringLiteral("#,##0.00")); break;
            case 2: writer.writeNumber(r, c, r % 1000); break;
            default: writer.writeNumber(r, c, 45000 + r % 3000, QStringLiteral("dd/mm/yyyy"));
            }
        }
    }
    writer.close();
}

QString writeXlsWorkbook(const QString& path, int rows, int columns)
{
    // The formulas repeat writeXlsxWorkbook's, so a change to one must be made to both or the two
    // formats stop holding the same cells. The text stays at the left margin because Python reads
    // indentation.
    const char* script = R"(
import sys, xlwt
rows, cols = int(sys.argv[2]), int(sys.argv[3])
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('Dati')
money = xlwt.easyxf(num_format_str='#,##0.00')
date = xlwt.easyxf(num_format_str='DD/MM/YYYY')
for c in range(cols):
    ws.write(0, c, 'CAMPO%d' % (c + 1))
for r in range(1, rows + 1):
    row = ws.row(r)
    for c in range(cols):
        k = c % 4
        if k == 0: row.write(c, 'Articolo %d-%d' % (r, c))
        elif k == 1: row.write(c, r * 1.25 + c, money)
        elif k == 2: row.write(c, r % 1000)
        else: row.write(c, 45000 + r % 3000, date)
    if r % 1000 == 0: ws.flush_row_data()
wb.save(sys.argv[1])
)";
    const QString system = QStringLiteral("/usr/bin/python3");
    QProcess python;
    // With -c Python puts "-c" in sys.argv[0], so path, rows and columns arrive as argv[1] to
    // argv[3].
    python.start(QFileInfo::exists(system) ? system : QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), path, QString::number(rows),
                  QString::number(columns)});
    // Waits at most 600,000 ms, ten minutes. A failed start or a timeout gives false, and the exit
    // code is then not consulted.
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return QString::fromUtf8(python.readAllStandardError());
    return {};
}

}  // namespace ordivo::bench
