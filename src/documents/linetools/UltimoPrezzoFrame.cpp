// The frame stays open on a date it cannot read, so the lookup never runs on a wrong date.
#include "documents/linetools/UltimoPrezzoFrame.h"

#include "documents/linetools/ListProducts.h"

#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

UltimoPrezzoFrame::UltimoPrezzoFrame(QWidget* parent) : QGroupBox(parent) {
    setObjectName("FUltPrez");
    setTitle("Utilizza ultimo prezzo");
    auto* caption = new QLabel(QString::fromUtf8("Utilizza ultimo prezzo solo se è succesivo "
                                                 "alla data del"), this);
    DataUltFat = new QLineEdit(this);
    DataUltFat->setObjectName("DataUltFat");
    OkUltFat = new QPushButton("Ok", this);
    OkUltFat->setObjectName("OkUltFat");
    auto* row = new QHBoxLayout;
    row->addWidget(DataUltFat);
    row->addWidget(OkUltFat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(row);
    connect(OkUltFat, &QPushButton::clicked, this, [this] {
        const QString refusal = controllaDataUltimoPrezzo(DataUltFat->text());
        if (refusal.isEmpty()) hide();
        else ui::prompter().msgBox(refusal, ui::vbOKOnly, QString());
    });
    hide();  // opened by the last-price switches
}

}  // namespace ordivo::documents
