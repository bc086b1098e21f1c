// The window that cleans the purchase history and the client-firm terms.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::maintenance {

class PulsTor : public QDialog {
    Q_OBJECT

public:
    explicit PulsTor(QWidget* parent = nullptr);

    // Shows the window modally.
    static void Apri();

private:
    void EseguiPuliziaStorico();
    void reject() override;

    QLineEdit* Text1 = nullptr;
    QLabel* Tabella = nullptr;
    QProgressBar* PB1 = nullptr;
    bool m_inCorso = false;
};

}  // namespace ordivo::maintenance
