// What the document windows' row grids share: mouse presses handed to the window before the
// grid sees them, and the cursor put back on a row by its number after a recount.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GridColumn.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <span>

namespace ordivo::ui {
class BoundGrid;
struct CellUpdate;
}  // namespace ordivo::ui

namespace ordivo::documents {

class FiltroMouse : public QObject {
public:
    FiltroMouse(QObject* parent, std::function<void(QMouseEvent*)> handler);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QMouseEvent*)> m_handler;
};

// What a document window does around a typed cell of its rows: the check before the cell is
// stored, what follows once it is, and the mouse presses over the rows, seen before the grid.
struct ControlloCelle {
    std::function<void(ui::CellUpdate&)> prima;
    std::function<void(int column)> dopo;
    std::function<void(QMouseEvent*)> mouse;
};
void collegaCelle(ui::BoundGrid& grid, ControlloCelle c);

struct CellaRiga;
// A typed cell through a window's check: refused, the edit is cancelled and stays open;
// accepted, the cell stores the text the check left.
void applicaControllo(ui::CellUpdate& u, const std::function<bool(CellaRiga&)>& controllo);

// One column of a document's row grid as its window's table lists it.
struct ColonnaGriglia {
    const char* caption;
    const char* field;
    const char* format;
};
// The grid's columns from the table; a hook may then mark buttons or locks.
QList<ui::GridColumn> colonneDa(std::span<const ColonnaGriglia> tabella);

// The price format on the grid's price columns and on the bonus and fixed-commission boxes (0 to
// 4) that hold a number.
void applicaFormatoPrezzi(ui::BoundGrid& grid, std::initializer_list<int> columns,
                          std::span<QLineEdit* const, 7> TxtProvv, const QString& formato);

// The first row whose RIGA is the number becomes current, in the given column.
void tornaSuRiga(db::DataSource& rows, ui::BoundGrid& grid, const QVariant& riga, int column);

}  // namespace ordivo::documents
