// "Statistiche di vendita": what one firm's orders of a period ordered against what the firm
// confirmed, per client or overall, by season and confirmation state. Modeless.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::statistics {

class FiltroLista;

class ROrdConf : public QDialog {
    Q_OBJECT
public:
    ROrdConf();
    static ROrdConf& instance();
    static void Apri();

private:
    void Form_Load();
    void StampaOrdinatoConfermato();

    common::IntervData* IntData = nullptr;
    FiltroLista* m_ditta = nullptr;
    FiltroLista* m_cliente = nullptr;
    QCheckBox* ChkSingolo = nullptr;
    QCheckBox* Chkcli = nullptr;
    QCheckBox* SSCheck1 = nullptr;
    QComboBox* DbCmbStag = nullptr;
    QComboBox* cmbFiltro = nullptr;
    QComboBox* DbCmbVal = nullptr;
};

}  // namespace ordivo::statistics
