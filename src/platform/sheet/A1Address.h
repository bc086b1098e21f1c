// Cell addresses in the A1 notation ("C5", "$C$5:$F$9", "$A$1:$B$2,$D$4"): parsed and written
// in this one place for the range pickers and the readers.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace ordivo::sheet {

inline constexpr int kMaxRows = 1048576;  // the workbook format's own limits
inline constexpr int kMaxColumns = 16384;

// Row and column from 0; the marks say whether each was written absolute ("$").
struct CellAddress {
    int row = 0;
    int column = 0;
    bool absoluteRow = false;
    bool absoluteColumn = false;
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

// One cell, or a block from first to last (a single cell has first == last).
struct CellArea {
    CellAddress first;
    CellAddress last;
    friend bool operator==(const CellArea&, const CellArea&) = default;
};

// "A" for 0, "Z" for 25, "AA" for 26; empty outside the format's columns.
QString columnName(int column);
// The column of "A".."XFD" (either case), -1 for anything else.
int columnIndex(QStringView letters);

// One address such as "c5" or "$C$5"; nothing for a text that is not one.
std::optional<CellAddress> parseCell(QStringView text);
QString formatCell(const CellAddress& cell);

// Areas joined by commas ("$A$1:$B$2,$D$4"), blanks around the parts allowed; nothing when any
// part is not an address. A block is kept as written (first need not be above last).
std::optional<QList<CellArea>> parseAreas(QStringView text);
// Upper-case letters, "$" where the address was absolute; a single cell without ":".
QString formatAreas(const QList<CellArea>& areas);

}  // namespace ordivo::sheet
