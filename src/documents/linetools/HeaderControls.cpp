/*
 * Creates the header widgets common to two document windows and stores them in shared pointers,
 * leaving their placement to the caller. The make functions must run before pickerBoxes, which
 * copies the pointers as they stand. Client and season boxes are not created here, so they stay
 * null until assigned elsewhere.
 */
#include "documents/linetools/HeaderControls.h"

#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace ordivo::documents {

HeaderPickerBoxes HeaderControls::pickerBoxes(QComboBox* modPag) const {
    // Filled by position: swapping two boxes would still compile but bind a picker to the wrong
    // list.
    return {DbCmbCli, DbCmbDit, DbCmbAge, DbCmbAgenzia, modPag, DbCmbVal, DbCmbStag};
}

void HeaderControls::makeFirmControls(QWidget* parent) {
    DbCmbDit = named<QComboBox>(parent, "DbCmbDit");
    LMultiDitta = named<QLabel>(parent, "LMultiDitta");
    LMultiDitta->setText("Varie");
    // An explicit hide outlasts the parent being shown, so the label appears only once shown
    // itself.
    LMultiDitta->hide();
    DbCmbVal = named<QComboBox>(parent, "DbCmbVal");
    ChkMultiDitta = named<QCheckBox>(parent, "ChkMultiDitta");
    ChkMultiDitta->setText("Consenti l'immissione di prodotti di piu' ditte");
    DbCmbAgenzia = named<QComboBox>(parent, "DbCmbAgenzia");
    DbCmbAge = named<QComboBox>(parent, "DbCmbAge");
}

void HeaderControls::makeAddressLabels(QWidget* parent) {
    NoIva = named<QLabel>(parent, "NoIva");
    NoIva->setText("Cliente esente IVA");
    NoIva->hide();
    LInd = named<QLabel>(parent, "LInd");
    LLoc = named<QLabel>(parent, "LLoc");
    LPr = named<QLabel>(parent, "LPr");
}

void HeaderControls::makeRelButton(QWidget* parent) {
    PulsRelDitte = named<QPushButton>(parent, "PulsRelDitte");
    PulsRelDitte->setText("Relazione Ditte");
    PulsRelDitte->setToolTip("Relazione Clienti - Ditte");
}

QComboBox* makeCondEcBox(QWidget* parent, const char* none) {
    auto* box = named<QComboBox>(parent, "CmbCondEc");
    box->addItems({none, "Dati Cliente", "Relazione Cliente-Ditta"});
    return box;
}

QComboBox* makeCalcBox(QWidget* parent) {
    auto* box = named<QComboBox>(parent, "CmbCalc");
    // Positions carry the meaning: "su Cliente" is entry 3, for which AggiornaProvv reads the
    // client card.
    box->addItems({"Standard", "su Classi Sconto", "su Cliente-Ditta", "su Cliente", "su Ditta",
                   "su Peso"});
    return box;
}

int addLabelledCells(QGridLayout* grid, QWidget* parent,
                     std::span<const std::pair<const char*, QWidget*>> cells) {
    int i = 0;
    for (const auto& [text, w] : cells) {
        // The fifth pair (i = 4) lands on row 1, caption in column 2, control in column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(text), parent), i / 3, (i % 3) * 2);
        grid->addWidget(w, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    // Rounds up: four pairs take two rows, none takes zero.
    return (i + 2) / 3;
}

}  // namespace ordivo::documents
