// The sheet as a table model, and the address of what a view selected.
#include "exchange/spreadsheet/SheetTableModel.h"

#include "platform/sheet/Worksheet.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace ordivo::exchange {

namespace {
// Room to see past the last cell, and the result column's letters.
constexpr int kExtraRows = 20;
// Lower bound for the column count: a sheet of 3 columns, or no sheet at all, still shows A to Z.
constexpr int kMinColumns = 26;
}  // namespace

SheetTableModel::SheetTableModel(sheet::Worksheet* sheet, QObject* parent)
    : QAbstractTableModel(parent), m_sheet(sheet) {
    refresh();
}

// Both sizes are cached here and nowhere else, so rows or columns the sheet gains later stay
// invisible until this runs again. The reset makes attached views drop their selection and current
// cell.
void SheetTableModel::refresh() {
    beginResetModel();
    // A sheet of 100 rows shows 120, and no sheet shows 20; the cap keeps the spare rows within
    // the sheet's limit.
    m_rows = std::min(sheet::kMaxRows, (m_sheet ? m_sheet->rowCount() : 0) + kExtraRows);
    m_columns = std::max(kMinColumns, m_sheet ? m_sheet->columnCount() + 1 : 0);
    endResetModel();
}

int SheetTableModel::rowCount(const QModelIndex& parent) const {
    // A table model has no children, so a valid parent must answer 0.
    return parent.isValid() ? 0 : m_rows;
}

int SheetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const {
    if (!m_sheet || !index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return m_sheet->text(index.row(), index.column());
    case Qt::BackgroundRole: {
        // A negative colour means no fill: the empty answer leaves the view its own background.
        const int rgb = sheet::paletteColour(m_sheet->fillColour(index.row(), index.column()));
        if (rgb < 0) return {};
        return QBrush(QColor::fromRgb(QRgb(rgb)));
    }
    case Qt::TextAlignmentRole: {
        const auto type = m_sheet->cell(index.row(), index.column()).type;
        const bool right = type == sheet::CellType::Number || type == sheet::CellType::Date;
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return {};
    }
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return sheet::columnName(section);
    // Sections count from 0, so section 0 is labelled "1".
    return QString::number(section + 1);
}

QString indirizzoSelezione(const QItemSelection& selection) {
    QList<sheet::CellArea> areas;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid()) continue;
        sheet::CellArea a;
        // The flags make row and column absolute: top 4, left 2, bottom 8, right 5 gives
        // "$C$5:$F$9".
        a.first = {range.top(), range.left(), true, true};
        a.last = {range.bottom(), range.right(), true, true};
        areas.append(a);
    }
    return sheet::formatAreas(areas);
}

}  // namespace ordivo::exchange
