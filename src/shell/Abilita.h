// The login window: one password box for administrators and plain users.
#pragma once

#include "shell/AbilitaLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::shell {

class Abilita : public QDialog {
    Q_OBJECT
public:
    Abilita(const LoginData& data, QWidget* parent = nullptr);

    // Checks the marker, shows the window modally and returns "/", "NAME/AGENT" or "" (refused
    // or closed); sets AmministratoreRidotto.
    static QString Ingresso(const LoginData& data, bool ctrlMod, const QString& markerFile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdClose_Click();

    LoginAttempts m_attempts;
    QString m_result;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdClose = nullptr;
};

}  // namespace ordivo::shell
