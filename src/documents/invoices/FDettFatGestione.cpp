// The invoice management tab's controls.
#include "documents/invoices/FDettFatGestione.h"

#include "documents/invoices/FDettFatLogicFinestra.h"
#include "documents/orders/FDettOrdWidgets.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

FDettFatGestione::FDettFatGestione(QWidget* parent) : QWidget(parent) {
    ChkDatNum = named<QCheckBox>(this, "ChkDatNum");
    ChkDatNum->setText("Verifica congruenza data/numero fattura");
    btFattEl = named<QPushButton>(this, "btFattEl");
    btFattEl->setText(kCaptionFattEl);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ChkDatNum);
    layout->addWidget(btFattEl);
    layout->addStretch(1);
}

}  // namespace ordivo::documents
