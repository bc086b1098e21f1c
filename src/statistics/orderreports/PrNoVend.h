// "Statistiche di vendita": the products of one firm that no order, or no invoice, of a period
// names, optionally looking at one agent's documents only.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::statistics {

class FiltroLista;

class PrNoVend : public QDialog {
    Q_OBJECT
public:
    PrNoVend();
    static PrNoVend& instance();
    static void Apri();  // modal

private:
    void Form_Load();
    void Stampa();

    QComboBox* DBCombo1 = nullptr;
    QComboBox* DBCombo2 = nullptr;
    FiltroLista* m_ditta = nullptr;
    FiltroLista* m_agente = nullptr;
    QCheckBox* Check1 = nullptr;
    QRadioButton* Fatture = nullptr;
    common::IntervData* IntData = nullptr;
};

}  // namespace ordivo::statistics
