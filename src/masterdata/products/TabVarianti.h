// The base variants offered to every product, edited in place; a few characters are refused.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class TabVarianti : public QDialog {
    Q_OBJECT
public:
    explicit TabVarianti(db::Database* database = nullptr, QWidget* parent = nullptr);
    static TabVarianti& instance();

    void Apri();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    db::Database& db();
    void collegaGriglia();
    void mostraPosizione();

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizione = nullptr;
};

}  // namespace ordivo::masterdata
