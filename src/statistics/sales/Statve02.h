// "Ordini in consegna": the open order rows still to deliver, by firm, agent, payment mode and
// three kinds of date, in a chosen currency.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class ctlSelDate; }

namespace ordivo::statistics {

class FiltroLista;

class Statve02 : public QDialog {
    Q_OBJECT
public:
    Statve02();
    static Statve02& instance();
    // Loads the window afresh and shows it modally.
    static void Apri();

private:
    void Form_Load();
    void StampaStatistica();

    QCheckBox* m_chkDitta = nullptr;
    QCheckBox* m_chkAgente = nullptr;
    QCheckBox* m_chkMP = nullptr;
    FiltroLista* m_ditta = nullptr;
    FiltroLista* m_agente = nullptr;
    FiltroLista* m_modPag = nullptr;
    QComboBox* m_valuta = nullptr;
    common::ctlSelDate* m_periodi = nullptr;
};

}  // namespace ordivo::statistics
