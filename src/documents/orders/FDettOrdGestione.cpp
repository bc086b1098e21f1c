// The document-operations tab's controls; the operations themselves come with their own work.
#include "documents/orders/FDettOrdGestione.h"

#include "documents/orders/FDettOrdWidgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::documents {

FDettOrdGestione::FDettOrdGestione(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    const char* const captions[] = {"Fatturazione", "Offerta --> Ordine"};
    for (int i = 0; i < 2; ++i) {
        OptOperazioni[i] = named<QRadioButton>(this, QString("OptOperazioni_%1").arg(i));
        OptOperazioni[i]->setText(QString::fromUtf8(captions[i]));
        OptOperazioni[i]->setEnabled(false);  // their operations are not available yet
        layout->addWidget(OptOperazioni[i]);
    }
    FrmConvOff = named<QGroupBox>(this, "FrmConvOff");
    FrmConvOff->hide();
    layout->addWidget(FrmConvOff);
    layout->addWidget(new QLabel("Fatture collegate", this));
    LstDoc = named<QTreeWidget>(this, "LstDoc");
    LstDoc->setHeaderLabels({QString::fromUtf8("Num."), "Data", "Ditta", QString()});
    LstDoc->setColumnHidden(3, true);
    LstDoc->setRootIsDecorated(false);
    layout->addWidget(LstDoc);
    PulsDocCollegato = named<QPushButton>(this, "PulsDocCollegato");
    PulsDocCollegato->setText("Visualizza");
    OkFatt = named<QPushButton>(this, "OkFatt");
    OkFatt->setText("Crea");
    OkFatt->setEnabled(false);  // making the invoice from the order comes with the conversions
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
