// The window that rebuilds the purchase history from the order rows.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::maintenance {

class RicStorcli : public QDialog {
    Q_OBJECT

public:
    explicit RicStorcli(QWidget* parent = nullptr);

    // Shows the window modally.
    static void Apri();

private:
    void btEsegui_Click();
    void reject() override;

    QLabel* Label1 = nullptr;
    QPushButton* btEsegui = nullptr;
    QPushButton* btEsci = nullptr;
    bool m_inCorso = false;
};

}  // namespace ordivo::maintenance
