// "Importazione dati formato Excel": the modal window that imports one worksheet into one
// table through the merge.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>
#include <QString>

namespace ordivo::exchange {

class FTrasfExcel : public QDialog {
    Q_OBJECT
public:
    // The table pNmTab from a sheet the user picks; pFlag the import flags (bit 2: merge).
    static void Apri(const QString& pNmTab, int pFlag);

private:
    FTrasfExcel(const QString& tabella, int flag);
    void Form_Load();
    void AbilitaControlli(bool abilita);
    bool ControllaFoglio();
    void PulsSfoglia();
    void Importa();

    QString m_nomeTabella;
    int m_flagImport = 0;
    QLineEdit* m_txtPath = nullptr;
    QPushButton* m_pulsSfoglia = nullptr;
    QComboBox* m_cmbVers = nullptr;
    QComboBox* m_cmbFoglio = nullptr;
    QPushButton* m_puls[2] = {};
};

}  // namespace ordivo::exchange
