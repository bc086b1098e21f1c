// "Ultimi ordini": each client's last order by firm, or only the clients whose last order is
// older than a date.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::statistics {

class FiltroLista;

class FStaCliInatt : public QDialog {
    Q_OBJECT
public:
    FStaCliInatt();
    static FStaCliInatt& instance();
    // Loads the window afresh and shows it modally.
    static void Apri();

private:
    void Form_Load();
    void Stampa();
    void caricaDestinazioni();

    QCheckBox* m_chkAge = nullptr;
    QCheckBox* m_chkSub = nullptr;
    QCheckBox* m_chkDit = nullptr;
    QCheckBox* m_chkProv = nullptr;
    QCheckBox* m_chkLoc = nullptr;
    QCheckBox* m_chkCli = nullptr;
    QCheckBox* m_checkdest = nullptr;
    QCheckBox* m_chkSel = nullptr;
    FiltroLista* m_agenzia = nullptr;
    FiltroLista* m_agente = nullptr;
    FiltroLista* m_ditta = nullptr;
    FiltroLista* m_cliente = nullptr;
    FiltroLista* m_dest = nullptr;
    QComboBox* m_comboDest = nullptr;
    QLineEdit* m_prov = nullptr;
    QLineEdit* m_loc = nullptr;
    QLineEdit* m_data = nullptr;
};

}  // namespace ordivo::statistics
