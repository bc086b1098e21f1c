// The invoice management tab's controls.
#include "documents/invoices/FDettFatGestione.h"

#include "documents/einvoice/FrFattEl.h"
#include "documents/linetools/DueDatesGrid.h"
#include "documents/linetools/InvoiceHeaderView.h"
#include "documents/linetools/NamedWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ordivo::documents {

// Builds the invoice's management tab: a column of operations on the left and, on the right, the
// panels for linked orders, due dates and the e-invoice. The constructor only creates, names and
// arranges the controls; their reactions are connected elsewhere through the public pointers. The
// three panels start hidden and share one column, where a hidden widget takes no room.
FDettFatGestione::FDettFatGestione(QWidget* parent) : QWidget(parent) {
    ChkDatNum = named<QCheckBox>(this, "ChkDatNum");
    ChkDatNum->setText("Verifica congruenza data/numero fattura");
    btFattEl = named<QPushButton>(this, "btFattEl");
    btFattEl->setText(kCaptionFattEl);
    // The order is binding: a caption's index is also its place in OptOperazioni and part of the
    // object name, so entry 2 is "Genera Bolla" and is named OptOperazioni_2.
    const char* const operazioni[] = {"Ordini Collegati", "Scadenze Pagamenti", "Genera Bolla",
                                      "Promozioni", "Stampa fattura", "Stampa etichetta"};
    auto* menu = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        OptOperazioni[size_t(i)] =
            named<QRadioButton>(this, QString("OptOperazioni_%1").arg(i).toUtf8().constData());
        OptOperazioni[size_t(i)]->setText(operazioni[i]);
        // Qt does not let the checked button of an exclusive group be unchecked.
        OptOperazioni[size_t(i)]->setAutoExclusive(false);  // an entry clears itself
        menu->addWidget(OptOperazioni[size_t(i)]);
    }
    OptOperazioni[2]->setEnabled(false);  // set at each opening, once the stock's window is plugged in
    Command1 = named<QPushButton>(this, "Command1");
    Command1->setText("Refresh dati");
    menu->addWidget(Command1);
    menu->addStretch(1);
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
    FrmPag = named<QGroupBox>(this, "FrmPag");
    FrmPag->setTitle("Scadenze");
    // The grid and its buttons are created inside FrmPag; only their pointers are copied here.
    const DueDatesGrid scadenze = buildDueDatesGrid(FrmPag);
    DBGPag = scadenze.DBGPag;
    PulsScad = scadenze.PulsScad;
    FrFattEl = new einvoice::FrFattEl(this);
    FrFattEl->hide();  // shown by btFattEl
    Panfatt->hide();
    FrmPag->hide();
    auto* layout = new QVBoxLayout;
    layout->addWidget(ChkDatNum);
    layout->addWidget(btFattEl);
    layout->addWidget(Panfatt);
    layout->addWidget(FrmPag);
    layout->addWidget(FrFattEl);
    // Built on this, the row becomes the tab's own layout and takes in the two nested ones.
    auto* row = new QHBoxLayout(this);
    row->addLayout(menu);
    row->addLayout(layout, 1);
    layout->addStretch(1);
}

}  // namespace ordivo::documents
