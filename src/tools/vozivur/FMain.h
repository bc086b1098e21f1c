// The program's hidden owner of the notification-area icon and its menu; without a
// notification area it shows the lookup window at once.
#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QObject>

#include <array>
#include <memory>

namespace ordivo::vozivur {

class FrmVozivur;

class FMain : public QObject {
    Q_OBJECT
public:
    // trayDisponibile: whether the desktop has a notification area.
    FMain(db::Database archivio, bool trayDisponibile, QObject* parent = nullptr);
    ~FMain() override;

    // The icon shown, or the lookup window where there is no icon.
    void Mostra();

    // The menu items MnOpz: "Apri", "Nascondi", separator, "Chiudi"; and the lookup window once
    // loaded (nullptr before the first "Apri").
    QMenu* MnPu() const { return m_menu.get(); }
    QSystemTrayIcon* icona() const { return m_icona; }
    FrmVozivur* finestra() const { return m_finestra.get(); }

signals:
    // "Chiudi" confirmed: nothing remains and the program ends.
    void chiuso();

private:
    void MnOpz(int indice);
    void apri();
    void nascondi();
    void chiudi();

    db::Database m_archivio;
    bool m_tray;
    std::unique_ptr<QMenu> m_menu;
    std::array<QAction*, 4> m_voci{};
    QSystemTrayIcon* m_icona = nullptr;
    std::unique_ptr<FrmVozivur> m_finestra;
};

}  // namespace ordivo::vozivur
