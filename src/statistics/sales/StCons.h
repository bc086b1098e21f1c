// "Ordini consegna cliente": order rows against what was delivered, by client, firm, season,
// three kinds of date and delivery state, in a chosen currency.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class ctlSelDate; }

namespace ordivo::statistics {

class FiltroLista;

class StCons : public QDialog {
    Q_OBJECT
public:
    StCons();
    static StCons& instance();
    // Loads the window afresh and shows it modeless; an open one comes to the front.
    static void Apri();

private:
    void Form_Load();
    void StampaStatistica();
    void aggiornaPercentuale();

    QRadioButton* m_opStag = nullptr;
    QComboBox* m_comboStag = nullptr;
    QRadioButton* m_opDitta = nullptr;
    FiltroLista* m_ditta = nullptr;
    QListWidget* m_clienti = nullptr;
    QCheckBox* m_escludi = nullptr;
    QComboBox* m_stato = nullptr;
    QLineEdit* m_perc = nullptr;
    QLabel* m_percLabel = nullptr;
    QComboBox* m_valuta = nullptr;
    common::ctlSelDate* m_periodi = nullptr;
};

}  // namespace ordivo::statistics
