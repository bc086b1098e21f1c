// What the document windows' row grids share: mouse presses handed to the window before the
// grid sees them, and the cursor put back on a row by its number after a recount.
#pragma once

#include <QObject>
#include <QVariant>

#include <functional>

class QMouseEvent;

namespace ordivo::db { class DataSource; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

class FiltroMouse : public QObject {
public:
    FiltroMouse(QObject* parent, std::function<void(QMouseEvent*)> handler);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QMouseEvent*)> m_handler;
};

// The first row whose RIGA is the number becomes current, in the given column.
void tornaSuRiga(db::DataSource& rows, ui::BoundGrid& grid, const QVariant& riga, int column);

}  // namespace ordivo::documents
