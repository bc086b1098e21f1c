// The invoice's bottom bar controls.
#include "documents/invoices/FDettFatTotali.h"

#include "documents/orders/FDettOrdWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::documents {

FDettFatTotali::FDettFatTotali(QWidget* parent) : QWidget(parent) {
    ChkProv = named<QCheckBox>(this, "ChkProv");
    Label16_4 = named<QLabel>(this, "Label16_4");
    Label16_4->setText("Provv.agenzia:");
    Label16_5 = named<QLabel>(this, "Label16_5");
    Label16_5->setText("Provv.sub-ag.:");
    TxtPAgz = named<QLineEdit>(this, "TxtPAgz");
    TxtPAge = named<QLineEdit>(this, "TxtPAge");
    LMediaA = named<QLabel>(this, "LMediaA");
    LMediaS = named<QLabel>(this, "LMediaS");
    TxtNettoMerce = named<QLineEdit>(this, "TxtNettoMerce");
    for (QLineEdit* e : {TxtPAgz, TxtPAge, TxtNettoMerce}) e->setReadOnly(true);
    PulsOk = named<QPushButton>(this, "PulsOk");
    PulsOk->setText("&Chiudi");
    PulsOk->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{ChkProv, Label16_4, TxtPAgz, LMediaA,
                                                      Label16_5, TxtPAge, LMediaS})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(new QLabel("Netto merce", this));
    row->addWidget(TxtNettoMerce);
    row->addWidget(PulsOk);
}

}  // namespace ordivo::documents
