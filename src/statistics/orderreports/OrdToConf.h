// "Statistiche di vendita": one firm's order rows whose ordered quantity the firm has not yet
// confirmed, by order, delivery and confirmation dates and season. Modeless.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class ctlSelDate; }

namespace ordivo::statistics {

class FiltroLista;

class OrdToConf : public QDialog {
    Q_OBJECT
public:
    OrdToConf();
    static OrdToConf& instance();
    static void Apri();

private:
    void Form_Load();
    void StampaOrdiniDaConfermare();

    common::ctlSelDate* m_periodi = nullptr;
    FiltroLista* m_ditta = nullptr;
    QComboBox* ComboStag = nullptr;
    QRadioButton* OpStag = nullptr;
    QComboBox* DbCmbVal = nullptr;
};

}  // namespace ordivo::statistics
