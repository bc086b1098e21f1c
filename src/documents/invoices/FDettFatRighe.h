// Tab "Dettaglio Articoli" of the invoice: the row grid and the row commands beside it.
#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ordivo::ui {
class BoundGrid;
struct GridColumn;
}  // namespace ordivo::ui

namespace ordivo::documents {

class UltimoPrezzoFrame;

// The 33 columns of the invoice's row grid, numbered as the window refers to them.
QList<ui::GridColumn> colonneRigheFattura();

class FDettFatRighe : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatRighe(QWidget* parent = nullptr);

    ui::BoundGrid* DBGrid1;
    QPushButton* PulsNewProd;
    QPushButton* Cancella;
    QPushButton* PulsOrd2Fat;
    QCheckBox* ChkListProd;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QCheckBox* ChkScFisso;
    QLineEdit* ScFisso;
    QPushButton* PulsMenu;
    QLabel* LModManuale;
    UltimoPrezzoFrame* FUltPrez;  // the last-price date, shown by the last-price options
    QWidget* PesoTot;                // "Variazione rapida quantità in base al peso totale"
    QLabel* LblPesoTot;
    QLineEdit* TxTPesoVero;
    QPushButton* btEndUltOrd;        // "Chiudi"
};

}  // namespace ordivo::documents
