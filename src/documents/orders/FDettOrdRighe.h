// Tab "Dettaglio Articoli": the row grid and the row commands beside it.
#pragma once

#include "documents/linetools/RowControls.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QWidget>

#include <array>

namespace ordivo::ui { struct GridColumn; }

namespace ordivo::documents {

class FDettOrdUltOrd;

// The 41 columns of the row grid, numbered as the window refers to them.
QList<ui::GridColumn> colonneRighe();

class FDettOrdRighe : public QWidget, public RowControls {
    Q_OBJECT
public:
    explicit FDettOrdRighe(QWidget* parent = nullptr);

    QCheckBox* ChkNoteDett;
    QPushButton* btSel;
    QComboBox* Tipoconf;
    FDettOrdUltOrd* UltOrd;     // the product's last conditions
    QPushButton* Command1;      // "Refresh dati"
    QPushButton* RunRicalc_0;   // "Aggiorna"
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
