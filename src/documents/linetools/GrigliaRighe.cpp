// The grid shares the rows' recordset: the search runs on a clone so the grid does not move
// while it looks.
#include "documents/linetools/GrigliaRighe.h"

#include "documents/linetools/ControllaCella.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace ordivo::documents {

// Connects a window's cell checks, mouse handling and column table to its row grid, and moves that
// grid to a row by its RIGA value. A window turns its table into columns with colonneDa and hands
// its callbacks to collegaCelle; its check before a cell is stored can go through
// applicaControllo, which writes the outcome back into the same CellUpdate. The remaining
// functions act on a grid whose columns and rows are already in place.
FiltroMouse::FiltroMouse(QObject* parent, std::function<void(QMouseEvent*)> handler)
    : QObject(parent), m_handler(std::move(handler)) {}

bool FiltroMouse::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) m_handler(static_cast<QMouseEvent*>(e));
    // False passes every event on, so a press the handler has seen still reaches the grid.
    return false;
}

void collegaCelle(ui::BoundGrid& grid, ControlloCelle c) {
    ui::GridHooks& h = grid.hooks();
    h.beforeColUpdate = std::move(c.prima);
    h.afterColUpdate = std::move(c.dopo);
    // The grid owns the filter, which is deleted with it. A second call would replace the two
    // hooks but add another filter beside the first.
    grid.viewport()->installEventFilter(new FiltroMouse(&grid, std::move(c.mouse)));
}

void applicaControllo(ui::CellUpdate& u, const std::function<bool(CellaRiga&)>& controllo) {
    // A Null value reaches the check as an empty string, and when accepted it is stored as the
    // text the check leaves, not as Null.
    CellaRiga cella{u.column, u.newValue.isNull() ? QString() : u.newValue.toString(), u.oldValue};
    if (!controllo(cella)) {
        u.cancel = true;
        return;
    }
    u.newValue = cella.testo;
}

void tornaSuRiga(db::DataSource& rows, ui::BoundGrid& grid, const QVariant& riga, int column) {
    if (riga.isNull() || !rows.isOpen()) return;
    db::Recordset copia = rows.recordset().clone();
    for (copia.moveFirst(); !copia.eof(); copia.moveNext()) {
        if (copia.value("RIGA") != riga) continue;
        // The clone's position serves both as the data source's position and as the model's row,
        // so all of them must count the rows in the same order.
        const int position = copia.absolutePosition();
        rows.setPosition(position);
        grid.setCurrentIndex(grid.model()->index(position, column));
        return;
    }
}

void applicaFormatoPrezzi(ui::BoundGrid& grid, std::initializer_list<int> columns,
                          std::span<QLineEdit* const, 7> TxtProvv, const QString& formato) {
    for (int column : columns) {
        ui::GridColumn c = grid.columns().at(column);
        c.numberFormat = formato;
        grid.setColumn(column, c);
    }
    // Boxes 5 and 6 are passed in but keep their text as it is.
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = TxtProvv[i];
        if (vb::IsNumeric(vb::Variant(box->text())))
            box->setText(vb::Format(vb::Variant(vb::CDbl(vb::Variant(box->text()))), formato));
    }
}

QList<ui::GridColumn> colonneDa(std::span<const ColonnaGriglia> tabella) {
    QList<ui::GridColumn> columns;
    for (const ColonnaGriglia& c : tabella) {
        ui::GridColumn col;
        col.caption = QString::fromUtf8(c.caption);
        col.field = QString::fromLatin1(c.field);
        col.numberFormat = QString::fromLatin1(c.format);
        columns << col;
    }
    return columns;
}

}  // namespace ordivo::documents
