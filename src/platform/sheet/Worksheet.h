// One sheet of a workbook held in memory: its cells as read, the values and fill colours the
// program writes into it, and a copy of it saved as a new workbook.
#pragma once

#include "platform/sheet/Workbook.h"

#include <QHash>
#include <QString>

#include <vector>

namespace ordivo::sheet {

// The colour (0xRRGGBB) of an index of the format's default 56-colour palette; -1 outside 1..56.
int paletteColour(int index);

// A cell's value as the sheet shows it: numbers with the Italian comma, dates as "dd/mm/yyyy"
// (with the time when there is one), yes/no as "VERO"/"FALSO", texts and errors as they are.
QString cellText(const Cell& cell);

class Worksheet {
public:
    explicit Worksheet(QString name = {});

    // What a sheet read whole may hold: each row counts up to its last cell, as it is kept;
    // and the memory those cells take with their own texts, so long texts cannot fill it
    // either (4,000,000 cells of some 25 characters each fit).
    static constexpr qint64 kMaxCells = 4'000'000;
    static constexpr qint64 kMaxBytes = qint64(512) << 20;

    // The whole sheet of that index (rows and columns from 0). A sheet beyond maxCells or
    // maxBytes, or one memory runs out on, raises ordivo::Error (err::DamagedFile) naming file,
    // sheet, row and bound.
    static Worksheet read(WorkbookReader& reader, int index, qint64 maxCells = kMaxCells,
                          qint64 maxBytes = kMaxBytes);

    const QString& name() const { return m_name; }
    // One past the last row and column holding a cell or a fill.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }

    const Cell& cell(int row, int column) const;  // an empty cell outside what is held
    QString text(int row, int column) const { return cellText(cell(row, column)); }
    void setCell(int row, int column, Cell value);
    void setText(int row, int column, const QString& text);

    int fillColour(int row, int column) const;  // the palette index, 0 for none
    void setFillColour(int row, int column, int paletteIndex);

    // In characters; 0 is the default width.
    double columnWidth(int column) const { return m_widths.value(column, 0); }
    // Widens or narrows the column to its longest text.
    void autoFitColumn(int column);

    // Writes the sheet, its fills and widths into a new xlsx file; raises std::runtime_error
    // when it cannot. Returns how many places it went through: the cells held, each row up to
    // its last one, and the fills beyond them.
    qint64 saveAs(const QString& path) const;

private:
    void reach(int row, int column);

    QString m_name;
    std::vector<std::vector<Cell>> m_rows;
    QHash<qint64, int> m_fills;  // row << 16 | column -> palette index
    QHash<int, double> m_widths;
    int m_columns = 0;
};

}  // namespace ordivo::sheet
