// "Causali di magazzino": the stock causals edited in place in one grid, modeless.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; struct CellUpdate; }

namespace ordivo::stock {

class Causmag : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit Causmag(db::Database* database = nullptr, QWidget* parent = nullptr);
    static Causmag& instance();
    // Shows the shared window modeless, loaded afresh when it was closed.
    static void Apri();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    db::Database& db();
    void carica();
    void mostraPosizione();
    void beforeColUpdate(ui::CellUpdate& cella);
    void beforeDelete(bool& cancel);
    void rigaNuova();
    void toolbar(const QString& chiave);

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizione = nullptr;
};

}  // namespace ordivo::stock
