// The administration of the access passwords: switches, administrator passwords, users.
#pragma once

#include "shell/FPassWord_QelLogic.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::shell {

// Edits a list of UserEdit rows held in memory, together with the password switches. A password
// typed here stays in clear in its row until salvaUtenti hashes it, and the stored hash travels
// beside it for users whose password is left alone.
class FPassWord_Qel : public QWidget {
    Q_OBJECT
public:
    FPassWord_Qel();

    // Opens the shared instance modeless.
    static FPassWord_Qel& Apri();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void ChkPwd_Click(bool showReminder);
    void ChkPwdUt_Click();
    void ChkMskPwd_Click();
    void riempiGriglia();
    void cellaCambiata(int row, int column);
    void aggiungi();
    void elimina();
    void sottoAgente(const QString& name, const QString& code);
    void salvaRighe();

    db::Database m_store;
    // A row may lack a name or a password while it is being edited; salvaUtenti leaves such a row
    // out.
    std::vector<UserEdit> m_rows;
    bool m_filling = false;
    QCheckBox* ChkPwd = nullptr;
    QCheckBox* ChkMskPwd = nullptr;
    QCheckBox* ChkPwdUt = nullptr;
    QCheckBox* ModWeb = nullptr;
    QLineEdit* TxtPwdAdmin = nullptr;
    QLineEdit* TxtPwdAdminLight = nullptr;
    QTableWidget* Grid = nullptr;
    QAction* m_aggiungi = nullptr;
    QAction* m_elimina = nullptr;
    QMenu* MnPu = nullptr;
    StoreSwitches m_stored;

};

}  // namespace ordivo::shell
