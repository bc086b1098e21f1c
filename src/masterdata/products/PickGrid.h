// The pickers' grid: code, description and a "Scegli" cell per row, over a list held in memory
// by the window; a click on the "Scegli" cell asks the window to flip the pick.
#pragma once

#include "masterdata/products/FVariantiLogic.h"

#include <QTableWidget>

#include <initializer_list>

#include <functional>

class QToolBar;

namespace ordivo::masterdata {

// A toolbar key of the products' side windows: object name (the key), caption, tooltip.
struct ToolKey {
    const char* key;
    const char* caption;
    const char* tooltip;
};
// Adds the keys to the bar; a click hands the key to the command.
void addToolKeys(QToolBar* bar, std::initializer_list<ToolKey> keys,
                 const std::function<void(const QString&)>& command);

class PickGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit PickGrid(QWidget* parent = nullptr);

    void mostra(const ElencoScelte& elenco);
    // Called with the row whose "Scegli" cell was clicked.
    std::function<void(int riga)> onPick;
    // Called with the column whose heading was clicked.
    std::function<void(int colonna)> onHeading;
};

}  // namespace ordivo::masterdata
