// "Trasferimento dati da iPad a PC fisso": what an agent did on the iPad taken back, modal.
#pragma once

#include "exchange/ipad/FinestraIPad.h"

namespace ordivo::exchange::ipad {

class iPadImport : public FinestraIPad {
    Q_OBJECT
public:
    // portaFtp: the exchange server's port, 0 for the standard one.
    explicit iPadImport(int portaFtp = 0, QWidget* parent = nullptr);
    ~iPadImport() override;
    // Shows the shared window modally.
    static void Apri();

private:
    void btEsegui_Click();
};

}  // namespace ordivo::exchange::ipad
