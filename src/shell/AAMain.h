// The main window: the frame of the program, its load, first activation and unload.
#pragma once

#include "shell/AAMainDispatch.h"
#include "shell/AAMainLogicMenu.h"
#include "platform/ui/Forward.h"

#include <QMainWindow>

namespace ordivo::shell {

class AAMainMenu;
class AAMainPages;

class AAMain : public QMainWindow, private DispatchHost {
    Q_OBJECT
public:
    AAMain();

    // Loads the shared instance and shows it; false when the load ended the program (the
    // window is unloaded again then).
    static bool Apri();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool Form_Load();
    void Form_Activate();
    void Exit_Click();
    void ImpostaMenu();
    void Inizializza();
    void creaBarraStato();

    // DispatchHost
    QWidget& finestra() override { return *this; }
    AAMainPages& pagine() override { return *m_pages; }
    void esci() override { Exit_Click(); }
    void mostraPagina(int pagina) override;
    void apriMenuVisualizzazione() override;
    schema::UpgradeHooks hooksAggiornamento() override;

    bool m_activated = false;
    bool m_fontSizeRead = false;  // the calendar's size came from the user's settings
    AAMainPages* m_pages = nullptr;
    AAMainMenu* m_menu = nullptr;
    QLabel* m_data = nullptr;
    QLabel* m_panelDate = nullptr;
    QLabel* m_simpleText = nullptr;
};

}  // namespace ordivo::shell
