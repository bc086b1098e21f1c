// The header controls the order and the invoice windows both show, made under the names the
// windows' code finds them by and with the same captions; each window lays them out itself.
#pragma once

#include "platform/ui/Forward.h"

#include <span>
#include <utility>

namespace ordivo::documents {

struct HeaderPickerBoxes;

struct HeaderControls {
    QComboBox* DbCmbCli = nullptr;
    QComboBox* CmbTipoDoc = nullptr;
    QComboBox* DbCmbDit = nullptr;
    QLabel* LMultiDitta = nullptr;
    QComboBox* DbCmbVal = nullptr;
    QCheckBox* ChkMultiDitta = nullptr;
    QComboBox* DbCmbAgenzia = nullptr;
    QComboBox* DbCmbAge = nullptr;
    QLineEdit* TxtNum = nullptr;
    QLineEdit* TxtCodCliDit = nullptr;
    QCheckBox* ChkDest = nullptr;
    QComboBox* DbCmbDest = nullptr;
    QComboBox* DbCmbList = nullptr;
    QComboBox* DbCmbStag = nullptr;
    QLabel* NoIva = nullptr;
    QLabel* LInd = nullptr;  // the delivery address: the destination's, else the client's
    QLabel* LLoc = nullptr;
    QLabel* LPr = nullptr;
    QLabel* LLibera = nullptr;
    QLineEdit* TxtCmpLibero = nullptr;
    QPushButton* PulsRelDitte = nullptr;
    QCheckBox* ChkMod = nullptr;
    QPushButton* PulsAnnulla = nullptr;

    // The header's pickers with the payment picker of the conditions tab.
    HeaderPickerBoxes pickerBoxes(QComboBox* modPag) const;

protected:
    // Each makes its controls in this order, which is the tab order.
    // Firm, "Varie" of a multi-firm document, currency, multi-firm tick, agency and agent.
    void makeFirmControls(QWidget* parent);
    // "Cliente esente IVA" and the address lines.
    void makeAddressLabels(QWidget* parent);
    void makeRelButton(QWidget* parent);
};

// The conditions tab's two choices, in the order condEcEntry and calcEntry read them:
// "CmbCondEc", where the economic conditions come from (`none` captions entry 0), and "CmbCalc",
// how commissions are worked out.
QComboBox* makeCondEcBox(QWidget* parent, const char* none = "-");
QComboBox* makeCalcBox(QWidget* parent);

// Caption and control side by side, three pairs a row from the grid's top; the rows taken.
int addLabelledCells(QGridLayout* grid, QWidget* parent,
                     std::span<const std::pair<const char*, QWidget*>> cells);

}  // namespace ordivo::documents
