// The automatic-copy settings window.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::maintenance {

class FCopieautom : public QDialog {
    Q_OBJECT

public:
    explicit FCopieautom(QWidget* parent = nullptr);

    // Shows the window modally; it writes the settings as it closes.
    static void Apri();

    // Every way of closing (Chiudi, the close box, Escape) goes through the same check.
    void reject() override;

private:
    void Form_Load();
    void abilita(bool on);
    void btSfoglia_Click();

    QCheckBox* Check1 = nullptr;
    QLineEdit* TxtPercorso = nullptr;
    QPushButton* btSfoglia = nullptr;
    QRadioButton* Option1[3] = {};
    QString m_intervallo = QStringLiteral("1");
};

}  // namespace ordivo::maintenance
