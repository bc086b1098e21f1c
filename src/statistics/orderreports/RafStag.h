// "Statistiche di vendita": two or three seasons compared on invoiced or ordered value and
// pieces, optionally for one firm, sub-agent and line, or detailed per client.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::common { class IntervData; }

namespace ordivo::statistics {

class FiltroLista;

class RafStag : public QDialog {
    Q_OBJECT
public:
    RafStag();
    static RafStag& instance();
    static void Apri();  // modal

private:
    void Form_Load();
    void StampaRaffronto();

    common::IntervData* IntData = nullptr;
    QComboBox* DbCmbVal = nullptr;
    std::array<QComboBox*, 3> DBStag{};
    QRadioButton* OpFat = nullptr;
    QRadioButton* Obtutag = nullptr;
    QRadioButton* Opagente = nullptr;
    QComboBox* ComboDitta = nullptr;
    QComboBox* ComboAgente = nullptr;
    QComboBox* dbCmbLinea = nullptr;
    FiltroLista* m_ditta = nullptr;
    FiltroLista* m_agente = nullptr;
    FiltroLista* m_linea = nullptr;
    QCheckBox* DettCli = nullptr;
};

}  // namespace ordivo::statistics
