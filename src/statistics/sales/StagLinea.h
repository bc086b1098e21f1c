// "Statistiche di vendita": goods ordered (opening mode 0) or invoiced in a date range, by
// season, product line and firm, in a chosen currency.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::statistics {

class FiltroLista;

class StagLinea : public QDialog {
    Q_OBJECT
public:
    StagLinea();
    static StagLinea& instance();
    // Shows the window modally for the kind ModoApertura holds.
    static void Apri();

private:
    void Form_Load();
    void StampaStagLinea();

    QLabel* Label1 = nullptr;
    common::IntervData* IntData = nullptr;
    QCheckBox* SelSta = nullptr;
    QComboBox* DBCombo1 = nullptr;
    FiltroLista* m_linea = nullptr;
    FiltroLista* m_ditta = nullptr;
    QComboBox* DbCmbVal = nullptr;
};

}  // namespace ordivo::statistics
