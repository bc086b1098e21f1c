// The main window: the frame of the program, its load, first activation and unload.
#pragma once

#include "shell/AAMainLogicMenu.h"

#include <QMainWindow>

class QLabel;

namespace ordivo::shell {

class AAMain : public QMainWindow {
    Q_OBJECT
public:
    AAMain();

    // Loads the shared instance and shows it; false when the load ended the program (the
    // window is unloaded again then).
    static bool Apri();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool Form_Load();
    void Form_Activate();
    void Exit_Click();
    void creaBarraStato();

    bool m_activated = false;
    int m_indiceCarattereCalendario = 2;
    std::map<QString, MenuEntryState> m_menuState;  // applied to the menus as they are built
    QLabel* m_panelDate = nullptr;
    QLabel* m_simpleText = nullptr;
};

}  // namespace ordivo::shell
