// The pickers' grid: code, description and a "Scegli" cell per row, over a list held in memory
// by the window; a click on the "Scegli" cell asks the window to flip the pick.
#pragma once

#include "masterdata/products/FVariantiLogic.h"

#include <QTableWidget>


#include <functional>


namespace ordivo::masterdata {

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
