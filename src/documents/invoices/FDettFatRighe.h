// Tab "Dettaglio Articoli" of the invoice: the row grid and the row commands beside it.
#pragma once

#include "documents/linetools/RowControls.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QWidget>

namespace ordivo::ui { struct GridColumn; }

namespace ordivo::documents {

class UltimoPrezzoFrame;

// The 33 columns of the invoice's row grid, numbered as the window refers to them.
QList<ui::GridColumn> colonneRigheFattura();

class FDettFatRighe : public QWidget, public RowControls {
    Q_OBJECT
public:
    explicit FDettFatRighe(QWidget* parent = nullptr);

    QPushButton* PulsOrd2Fat;
    UltimoPrezzoFrame* FUltPrez;  // the last-price date, shown by the last-price options
    QWidget* PesoTot;                // "Variazione rapida quantità in base al peso totale"
    QLabel* LblPesoTot;
    QLineEdit* TxTPesoVero;
    QPushButton* btEndUltOrd;        // "Chiudi"
};

}  // namespace ordivo::documents
