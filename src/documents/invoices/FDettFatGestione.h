// Tab "Gestione Documento" of the invoice: the document's checks, the e-invoice button and the
// orders the invoice's rows came from.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::einvoice { class FrFattEl; }

namespace ordivo::documents {

class FDettFatGestione : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatGestione(QWidget* parent = nullptr);

    QCheckBox* ChkDatNum;
    // The operations: linked orders, due dates, delivery note, promotions, print, label.
    std::array<QRadioButton*, 6> OptOperazioni{};
    QPushButton* Command1;           // "Refresh dati"
    QPushButton* btFattEl;
    QGroupBox* Panfatt;              // "Ordini collegati"
    QTreeWidget* LstDoc;             // number, date, firm and the order's key (hidden)
    QPushButton* PulsDocCollegato;   // "Visualizza"
    QGroupBox* FrmPag;               // "Scadenze"
    ui::BoundGrid* DBGPag;
    std::array<QPushButton*, 2> PulsScad{};  // "Rigenera", "Pagamenti"
    einvoice::FrFattEl* FrFattEl;  // the e-invoice panel, shown by btFattEl
};

}  // namespace ordivo::documents
