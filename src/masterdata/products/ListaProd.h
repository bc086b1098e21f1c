// A firm's products in one grid, edited in place; browse and edit, not a chooser.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class ListaProd : public QDialog {
    Q_OBJECT
public:
    explicit ListaProd(db::Database* database = nullptr, QWidget* parent = nullptr);
    static ListaProd& instance();
    // The firm card passes an empty CdPro, its firm's code and an empty IdList.
    void Apri(const QString& CdPro, const QString& CdDitta, const QString& IdList);

protected:
    void done(int result) override;

private:
    db::Database& db();
    void ordina(int colonna);

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
};

}  // namespace ordivo::masterdata
