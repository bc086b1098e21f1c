// The settings of the custom fields of offers, orders and invoices: name, on or off, and what
// a value already used by another document does.
#pragma once

#include "documents/linetools/CampiPersLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::documents {

class FCampiPers : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit FCampiPers(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FCampiPers& instance();

    // Modal; returns when the window closes.
    void Apri();

private:
    db::Database& db();
    void InizializzaLista();
    void CaricaLista();
    void mostraRiga();
    void applicaRiga();
    void onOk();

    db::Database* m_db = nullptr;
    QTreeWidget* LvwCampi = nullptr;
    QLineEdit* TxtFld = nullptr;
    std::array<QRadioButton*, 3> OptFld{};
    QPushButton* PulsAgg = nullptr;
};

}  // namespace ordivo::documents
