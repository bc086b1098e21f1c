// The document-operations tab's controls; the operations themselves come with their own work.
#include "documents/orders/FDettOrdGestione.h"

#include "documents/orders/FDettOrdWidgets.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::documents {

// Builds the tab top to bottom: operation choices, invoicing panel, linked invoices, buttons and
// the offer/order list. No signal is connected here, so the widgets do nothing until their owner
// wires them. The invoicing and conversion groups start hidden and the operations start disabled;
// whoever uses the tab must show and enable them to suit the document.
FDettOrdGestione::FDettOrdGestione(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    const char* const captions[] = {"Fatturazione", "Offerta --> Ordine"};
    // The loop bound, the captions and the size of OptOperazioni must stay at the same number.
    for (int i = 0; i < 2; ++i) {
        OptOperazioni[i] = named<QRadioButton>(this, QString("OptOperazioni_%1").arg(i));
        OptOperazioni[i]->setText(QString::fromUtf8(captions[i]));
        OptOperazioni[i]->setEnabled(false);  // enabled for the documents they apply to
        layout->addWidget(OptOperazioni[i]);
    }
    Panfatt = named<QGroupBox>(this, "Panfatt");
    Panfatt->setTitle("Nuova Fattura");
    Panfatt->hide();
    FattNum = named<QLineEdit>(Panfatt, "FattNum");
    FatDate = named<QDateEdit>(Panfatt, "FatDate");
    FatDate->setCalendarPopup(true);
    FatDate->setDisplayFormat("dd/MM/yyyy");
    // All and Onlyc sit inside Panfatt, and Qt makes radio buttons exclusive per parent. Choosing
    // between them therefore leaves the two operation buttons outside the panel untouched.
    All = named<QRadioButton>(Panfatt, "All");
    All->setText(QString::fromUtf8("Tutti i prodotti con q.tà consegnata minore di quella "
                                   "ordinata (ordinata - già fatturata)"));
    All->setChecked(true);
    Onlyc = named<QRadioButton>(Panfatt, "Onlyc");
    Onlyc->setText(QString::fromUtf8("Seleziona manuale di prodotti e quantità da fatturare"));
    auto* pannello = new QFormLayout(Panfatt);
    pannello->addRow("Numero:", FattNum);
    pannello->addRow("In data:", FatDate);
    pannello->addRow(All);
    pannello->addRow(Onlyc);
    layout->addWidget(Panfatt);
    FrmConvOff = named<QGroupBox>(this, "FrmConvOff");
    FrmConvOff->hide();
    layout->addWidget(FrmConvOff);
    layout->addWidget(new QLabel("Fatture collegate", this));
    LstDoc = named<QTreeWidget>(this, "LstDoc");
    // Four labels give the tree its four columns, which must exist before column 3, the key, can
    // be hidden.
    LstDoc->setHeaderLabels({QString::fromUtf8("Num."), "Data", "Ditta", QString()});
    LstDoc->setColumnHidden(3, true);
    LstDoc->setRootIsDecorated(false);
    layout->addWidget(LstDoc);
    PulsDocCollegato = named<QPushButton>(this, "PulsDocCollegato");
    PulsDocCollegato->setText("Visualizza");
    // The button belongs to the tab and not to Panfatt, so hiding the panel does not hide it;
    // being disabled is what keeps it from being used.
    OkFatt = named<QPushButton>(this, "OkFatt");
    OkFatt->setText("Crea");
    OkFatt->setEnabled(false);  // until the invoicing operation is chosen on an open order
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PulsDocCollegato);
    buttons->addWidget(OkFatt);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    LDescrOff = named<QLabel>(this, "LDescrOff");
    layout->addWidget(LDescrOff);
    LvwOffOrd = named<QListWidget>(this, "LvwOffOrd");
    layout->addWidget(LvwOffOrd);
}

}  // namespace ordivo::documents
