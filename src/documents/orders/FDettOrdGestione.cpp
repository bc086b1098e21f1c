// The document-operations tab's controls; the operations themselves come with their own work.
#include "documents/orders/FDettOrdGestione.h"

#include "documents/orders/FDettOrdWidgets.h"

#include <QGroupBox>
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
    layout->addWidget(new QLabel("Documenti collegati", this));
    LstDoc = named<QListWidget>(this, "LstDoc");
    layout->addWidget(LstDoc);
    LDescrOff = named<QLabel>(this, "LDescrOff");
    layout->addWidget(LDescrOff);
    LvwOffOrd = named<QListWidget>(this, "LvwOffOrd");
    layout->addWidget(LvwOffOrd);
}

}  // namespace ordivo::documents
