// "Aggiornamento dati Ordivo WebStat": the customer code and the build of the web-statistics
// copy into the program folder. Modal.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::exchange::webstats {

class InvioOWebStat : public QDialog {
    Q_OBJECT
public:
    explicit InvioOWebStat(QWidget* parent = nullptr);
    // Shows the shared window modally; returns when it closes.
    static void Apri();

private:
    void Form_Load();
    void btInvio_Click();
    void done(int result) override;

    QLineEdit* m_codCli = nullptr;
    QLabel* m_label3 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    QPushButton* m_btInvio = nullptr;
    QPushButton* m_btClose = nullptr;
};

}  // namespace ordivo::exchange::webstats
