// The agent list "Lista agenti": the card's agents in the card's order as a grid, cells edited
// in place (not the code of a stored agent), new agents typed into the last row.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class BoundGrid;
}

namespace ordivo::masterdata {

class Listage : public QDialog {
    Q_OBJECT
public:
    // campoOrd: the card's order; codice: the agent the list starts on.
    Listage(db::Database& db, const QString& campoOrd, const QString& codice,
            QWidget* parent = nullptr);

    // The agent the list stands on, for the card to show; empty on the new-row line.
    QString codiceCorrente() const;
    ui::BoundGrid* griglia() const { return m_griglia; }

private:

    db::Database& m_db;
    db::DataSource m_dataL;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_navigatore = nullptr;
};

}  // namespace ordivo::masterdata
