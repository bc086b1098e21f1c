// The invoice management tab's controls.
#include "documents/invoices/FDettFatGestione.h"

#include "documents/invoices/FDettFatLogicFinestra.h"
#include "documents/orders/FDettOrdWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTreeWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

FDettFatGestione::FDettFatGestione(QWidget* parent) : QWidget(parent) {
    ChkDatNum = named<QCheckBox>(this, "ChkDatNum");
    ChkDatNum->setText("Verifica congruenza data/numero fattura");
    btFattEl = named<QPushButton>(this, "btFattEl");
    btFattEl->setText(kCaptionFattEl);
    btFattEl->setEnabled(false);  // the e-invoice panel comes with the e-invoice export
    Panfatt = named<QGroupBox>(this, "Panfatt");
    Panfatt->setTitle("Ordini collegati");
    LstDoc = named<QTreeWidget>(Panfatt, "LstDoc");
    LstDoc->setRootIsDecorated(false);
    LstDoc->setHeaderLabels({"Num.", "Data", "Ditta", ""});
    LstDoc->hideColumn(3);
    PulsDocCollegato = named<QPushButton>(Panfatt, "PulsDocCollegato");
    PulsDocCollegato->setText("Visualizza");
    auto* panel = new QVBoxLayout(Panfatt);
    panel->addWidget(LstDoc);
    panel->addWidget(PulsDocCollegato);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ChkDatNum);
    layout->addWidget(btFattEl);
    layout->addWidget(Panfatt);
    layout->addStretch(1);
}

}  // namespace ordivo::documents
