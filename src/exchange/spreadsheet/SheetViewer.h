// The program's own view of a sheet held in memory: cells, fills, letters and row numbers,
// blocks of cells selected with the mouse or the keys.
#pragma once

#include <QTableView>

namespace ordivo::sheet {
class Worksheet;
}

namespace ordivo::exchange {

class SheetTableModel;

class SheetViewer : public QTableView {
    Q_OBJECT
public:
    explicit SheetViewer(sheet::Worksheet* sheet, QWidget* parent = nullptr);

    // The selection's absolute address ("$C$5:$F$9", blocks joined by commas).
    QString indirizzoSelezione() const;
    void refresh();

private:
    SheetTableModel* m_model;
};

}  // namespace ordivo::exchange
