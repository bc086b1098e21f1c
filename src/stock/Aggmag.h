// "Aggiornamento giacenze di magazzino": posts the stock rows of a period into the products.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::stock {

class Aggmag : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit Aggmag(db::Database* database = nullptr, QWidget* parent = nullptr);
    // A new window over the archive, shown modally; returns when it closes.
    static void Apri(db::Database* database = nullptr, QWidget* parent = nullptr);

private:
    void ok();
    db::Database& db();

    db::Database* m_db = nullptr;
    common::IntervData* m_intervData = nullptr;
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace ordivo::stock
