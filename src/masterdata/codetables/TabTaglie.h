// The size table: size types edited in place in a grid; in request mode the size type the grid
// stands on when the window closes is handed back.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class TabTaglie : public QDialog {
    Q_OBJECT
public:
    explicit TabTaglie(db::Database* database = nullptr, QWidget* parent = nullptr);
    static TabTaglie& instance();

    // Plain editing, from the menu and the product card's tables.
    void Apri();
    // The IDTAGLIA of the row current when the window closes; empty without one.
    QString RichiestaTaglia();

protected:
    void done(int result) override;

private:
    db::Database& db();
    void carica();
    void collegaGriglia();
    void mostraPosizione();

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizione = nullptr;
    bool m_richiesta = false;
    QString m_restituito;
};

}  // namespace ordivo::masterdata
