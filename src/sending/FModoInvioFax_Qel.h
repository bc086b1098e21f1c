// The fax send-mode dialog: a prepared document faxed to a firm at once or at a set moment by
// the outside fax programs.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::sending {

class FModoInvioFax_Qel : public QDialog {
    Q_OBJECT
public:
    FModoInvioFax_Qel();
    // Shows the firm and the number and waits for the dialog to close.
    static void ScegliInvio(const QString& NmDitta, const QString& NumFax);

private:
    void onModo();
    void onOk();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* LNomeDitta = nullptr;
    QLabel* LNumFax = nullptr;
    std::array<QRadioButton*, 2> OptModoInvio{};
    QLineEdit* MskEData = nullptr;
    QLineEdit* MskEOra = nullptr;
    std::array<QPushButton*, 2> Puls{};
};

}  // namespace ordivo::sending
