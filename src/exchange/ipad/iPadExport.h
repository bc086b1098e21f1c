// "Trasferimento dati Agente verso iPad": one agent's data sent to the iPad app, modal.
#pragma once

#include "exchange/ipad/FinestraIPad.h"
#include "platform/ui/Forward.h"

namespace ordivo::exchange::ipad {

class iPadExport : public FinestraIPad {
    Q_OBJECT
public:
    // portaFtp: the exchange server's port, 0 for the standard one.
    explicit iPadExport(int portaFtp = 0, QWidget* parent = nullptr);
    ~iPadExport() override;
    // Shows the shared window modally.
    static void Apri();

private:
    void Form_Load();
    void CaricaListaMandanti();
    void btEsegui_Click();
    SceltaIPad scelta() const;

    QComboBox* m_combo1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QListWidget* m_list1 = nullptr;
    QPushButton* m_btAvanzate = nullptr;
};

}  // namespace ordivo::exchange::ipad
