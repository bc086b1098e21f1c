// A sheet held in memory, read whole from a workbook and saved as a new one.
#include "platform/sheet/Worksheet.h"

#include "platform/sheet/A1Address.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/sheet/internal/Damage.h"
#include "platform/vb/Convert.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <new>

namespace ordivo::sheet {

namespace {

// The format's default palette, indexes 1 to 56.
constexpr std::array<int, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Outlives the calls that hand it out: cell() returns a reference to it for places not held, and
// saveAs passes it for fills without a cell.
const Cell kEmpty;

// Row in the high bits, column in the low 16: row 2, column 3 gives 131075. The row is widened
// before the shift, as an int would overflow from row 32768 on, and the column must stay under
// 65536 to leave the row's bits alone.
qint64 fillKey(int row, int column) { return (qint64(row) << 16) | column; }

// Days since 30/12/1899 with the time as the fraction, as the format stores dates.
double dateSerial(const QDateTime& when) {
    // Day 0 is 30/12/1899, so 01/03/1900 at 18:00 gives 61.75.
    const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
    return double(days) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace

// Index 3 reads entry 2, 0xFF0000. The -1 is relied on elsewhere: setFillColour takes it as
// "remove the fill" and saveAs as "no fill".
int paletteColour(int index) {
    return index >= 1 && index <= int(kPalette.size()) ? kPalette[size_t(index - 1)] : -1;
}

// A date goes back to its serial first, since vb::dateText is given the day number. Empty gives an
// empty text, which autoFitColumn counts as length 0.
QString cellText(const Cell& cell) {
    switch (cell.type) {
    case CellType::Empty: return {};
    case CellType::Number: return vb::numberText(cell.value.toDouble());
    case CellType::Boolean:
        return cell.value.toBool() ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    case CellType::Date: return vb::dateText(dateSerial(cell.value.toDateTime()));
    case CellType::Text:
    case CellType::Error: return cell.value.toString();
    }
    return {};
}

Worksheet::Worksheet(QString name) : m_name(std::move(name)) {}

Worksheet Worksheet::read(WorkbookReader& reader, int index, qint64 maxCells,
                          qint64 maxBytes) {
    // An index out of range gives an empty name here and no failure; openSheet is the first to be
    // handed the index itself.
    Worksheet sheet(reader.sheetNames().value(index));
    // The row is out of scope in the handler below, so running out of memory is reported with the
    // sheet alone.
    const QString place = internal::sheetPlace(sheet.m_name, -1);
    try {
        reader.openSheet(index);
        SheetRow row;
        // Holds row by reference, so the message names the row being counted when the bound was
        // passed. It does not return: raiseDamaged throws, and that ends the loop.
        const auto refuse = [&](const QString& bound) {
            internal::raiseDamaged(
                reader.path(), internal::sheetPlace(sheet.m_name, row.index),
                QStringLiteral("il foglio supera %1 che si possono leggere").arg(bound));
        };
        qint64 held = 0;
        qint64 bytes = 0;
        while (reader.nextRow(row)) {
            // An empty row would hand reach() a last column of -1. Rows skipped here still exist
            // as empty vectors once a later row is kept.
            if (row.cells.empty()) continue;
            // Counted before the row is kept: a few far cells would otherwise fill memory.
            held += qint64(row.cells.size());
            // Cells lie by column from 0, so a row whose only cell is in column 100 counts 101.
            // With a bound of 10, rows of 6 and 5 cells are refused at the second, when held
            // becomes 11.
            if (held > maxCells) refuse(QStringLiteral("le %1 celle").arg(maxCells));
            for (const Cell& cell : row.cells) {
                // Added cell by cell and tested each time, so a row of long texts stops at the
                // cell that passes the bound.
                bytes += cellMemory(cell);
                if (bytes > maxBytes)
                    refuse(QStringLiteral("i %1 MB di celle").arg(maxBytes >> 20));
            }
            sheet.reach(row.index, int(row.cells.size()) - 1);
            sheet.m_rows[size_t(row.index)] = std::move(row.cells);
            // A moved-from vector has no promised content; clearing it gives the reader a known
            // empty row to fill again.
            row.cells.clear();
        }
    } catch (const std::bad_alloc&) {
        internal::raiseDamaged(reader.path(), place,
                               QStringLiteral("memoria insufficiente per leggere il foglio"));
    }
    return sheet;
}

// Makes room for a place before it is used: m_rows grows to hold the row and m_columns only ever
// rises. New rows have no cells, so rows differ in length. Since fills come through here too,
// saveAs can index m_rows by the row of any fill.
void Worksheet::reach(int row, int column) {
    Q_ASSERT(row >= 0 && column >= 0 && row < kMaxRows && column < kMaxColumns);
    if (row >= int(m_rows.size())) m_rows.resize(size_t(row) + 1);
    m_columns = std::max(m_columns, column + 1);
}

// Rows end at their own last cell: column 5 of a row holding 3 cells gives kEmpty. The reference
// is into the row itself, so a later setCell may leave it dangling.
const Cell& Worksheet::cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= int(m_rows.size())) return kEmpty;
    const auto& cells = m_rows[size_t(row)];
    return column < int(cells.size()) ? cells[size_t(column)] : kEmpty;
}

// reach() must come first, as it creates the row indexed next. Writing column 4 in a row of 2
// cells puts Empty cells in columns 2 and 3.
void Worksheet::setCell(int row, int column, Cell value) {
    reach(row, column);
    auto& cells = m_rows[size_t(row)];
    if (column >= int(cells.size())) cells.resize(size_t(column) + 1);
    cells[size_t(column)] = std::move(value);
}

// An empty text stores an Empty cell, so saveAs writes nothing there unless the place has a fill.
void Worksheet::setText(int row, int column, const QString& text) {
    setCell(row, column, text.isEmpty() ? Cell{} : Cell{CellType::Text, text});
}

int Worksheet::fillColour(int row, int column) const {
    return m_fills.value(fillKey(row, column), 0);
}

void Worksheet::setFillColour(int row, int column, int paletteIndex) {
    reach(row, column);
    // 0, 57 or any other index without a colour clears the fill, so m_fills holds only 1 to 56.
    if (paletteColour(paletteIndex) < 0)
        m_fills.remove(fillKey(row, column));
    else
        m_fills.insert(fillKey(row, column), paletteIndex);
}

// Measures the shown text, not the stored value, and leaves one character to spare: a longest text
// of 12 gives 13. A column with no text gets 0, which saveAs skips, leaving the default width.
void Worksheet::autoFitColumn(int column) {
    qsizetype longest = 0;
    for (int r = 0; r < rowCount(); ++r) longest = std::max(longest, text(r, column).size());
    m_widths.insert(column, longest == 0 ? 0.0 : double(longest) + 1.0);
}

// Cells held go first with their fills, then the fills lying past the end of their row, then the
// widths. Rows of 3 and 2 cells with one fill beyond them return 6, Empty cells included.
qint64 Worksheet::saveAs(const QString& path) const {
    XlsxWriter book(path);
    qint64 visited = 0;
    const auto write = [&book](int r, int c, const Cell& value, int fill) {
        const int look = fill < 0 ? XlsxWriter::kNoFill : fill;
        switch (value.type) {
        case CellType::Empty:
            if (fill >= 0) book.writeBlank(r, c, look);
            break;
        case CellType::Number: book.writeNumber(r, c, value.value.toDouble(), {}, look); break;
        case CellType::Boolean: book.writeBoolean(r, c, value.value.toBool(), look); break;
        case CellType::Date:
            // A date is stored as a plain number; only the number format makes it show as a date.
            book.writeNumber(r, c, dateSerial(value.value.toDateTime()),
                             QStringLiteral("dd/mm/yyyy"), look);
            break;
        case CellType::Text:
        case CellType::Error: book.writeText(r, c, value.value.toString(), false, look); break;
        }
    };
    // Only what is held: a sheet reaching far in rows and columns holds few cells.
    for (int r = 0; r < rowCount(); ++r) {
        const auto& cells = m_rows[size_t(r)];
        for (int c = 0; c < int(cells.size()); ++c, ++visited)
            write(r, c, cells[size_t(c)], paletteColour(fillColour(r, c)));
    }
    // A fill where no cell is held stands as a blank cell.
    for (auto it = m_fills.begin(); it != m_fills.end(); ++it) {
        // Undoes fillKey: 131075 gives row 2, column 3.
        const int r = int(it.key() >> 16);
        const int c = int(it.key() & 0xFFFF);
        // Already written with its cell above; a blank written now would replace the value.
        if (c < int(m_rows[size_t(r)].size())) continue;
        ++visited;
        write(r, c, kEmpty, paletteColour(it.value()));
    }
    for (auto it = m_widths.begin(); it != m_widths.end(); ++it)
        if (it.value() > 0) book.setColumnWidth(it.key(), it.key(), it.value());
    // Closed by hand because the destructor drops the result, and a failed save would go
    // unnoticed.
    book.close();
    return visited;
}

}  // namespace ordivo::sheet
