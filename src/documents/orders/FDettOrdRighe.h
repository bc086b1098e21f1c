// Tab "Dettaglio Articoli": the row grid and the row commands beside it.
#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ordivo::ui {
class BoundGrid;
struct GridColumn;
}  // namespace ordivo::ui

namespace ordivo::documents {

// The 41 columns of the row grid, numbered as the window refers to them.
QList<ui::GridColumn> colonneRighe();

class FDettOrdRighe : public QWidget {
    Q_OBJECT
public:
    explicit FDettOrdRighe(QWidget* parent = nullptr);

    ui::BoundGrid* DBGrid1;
    QPushButton* PulsNewProd;
    QPushButton* Cancella;
    QCheckBox* ChkListProd;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QCheckBox* ChkScFisso;
    QLineEdit* ScFisso;
    QCheckBox* ChkNoteDett;
    QLabel* LModManuale;
    QPushButton* btSel;
    QComboBox* Tipoconf;
    QGroupBox* UltOrd;
};

}  // namespace ordivo::documents
