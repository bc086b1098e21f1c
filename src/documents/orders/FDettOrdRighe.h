// Tab "Dettaglio Articoli": the row grid and the row commands beside it.
#pragma once

#include <QList>

#include <array>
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

class FDettOrdUltOrd;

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
    FDettOrdUltOrd* UltOrd;     // the product's last conditions
    QPushButton* Command1;      // "Refresh dati"
    QPushButton* RunRicalc_0;   // "Aggiorna"
    QPushButton* PulsMenu;      // ">>": the grid's columns
    QPushButton* PulsPromo_0;   // "Promozioni"
    QPushButton* PulsPromo_1;   // "<<": the promotions menu
    QGroupBox* FrmNoteDett;     // the current row's note
    QLabel* LRigaNota;
    QLabel* LCodNota;
    QLabel* LDescrNota;
    QLineEdit* TxtNoteDett;
    QGroupBox* Postit;          // the client-firm terms' note
    QLabel* Label30;
    QPushButton* btOkPostit;
    QGroupBox* FrameEsp;        // "Esposizione cliente"
    std::array<QLabel*, 6> LabelEsp{};
    QPushButton* btChiudiEsp;
};

}  // namespace ordivo::documents
