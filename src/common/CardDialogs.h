// The pieces the cards' small dialogs build alike: the grid list that adds rows in place, and
// the order-and-search box.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QString>

#include <functional>

namespace ordivo::ui {
class BoundGrid;
}

namespace ordivo::common {

// check's message, when not empty, is shown and refuses the row without the grid's own box.
void refuseRowsBy(ui::BoundGrid& grid, std::function<QString(db::Recordset& riga)> check);

// grid over the footer: the position "n/count" in "DataL", kept current, and "Chiudi"
// ("Command1") accepting the dialog. The list stands on the row whose codeField holds code,
// else on its first row.
QLabel* layOutGridList(QDialog& dialog, ui::BoundGrid* grid, db::DataSource& source,
                       const QString& codeField, const QString& code);

// The code of the list's current row; empty on the grid's new-row line.
QString currentListCode(db::DataSource& source, const ui::BoundGrid& grid,
                        const QString& codeField);

struct OrderChoice {
    const char* name;
    const char* caption;
    const char* field;
};

// "Frame3D1" (titled title) with one option per order above "Cerca:" ("Text1") and "Ok": the
// option of checkedField starts checked; chosen gets an option's field, ok the button.
QLineEdit* layOutOrderSearch(QDialog& dialog, const QString& title,
                             const QList<OrderChoice>& choices, const QString& checkedField,
                             const std::function<void(const QString& field)>& chosen,
                             const std::function<void()>& ok);

}  // namespace ordivo::common
