// "Impegno di greggio da disporre": the twelve-line schedule of one commitment row, the metres
// already disposed, and the scheduled total written back as the row's quantity.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::documents {

class ImpGreg : public QDialog {
    Q_OBJECT
public:
    explicit ImpGreg(QWidget* parent = nullptr);

    // Loads the schedule of the row (created when it has none) into the boxes.
    void prepara(db::Database& main, db::Recordset& row);
    // The metres the client's dispositions drew from the row's commitment.
    QString RicavaDispOrdine() const;
    void AggiornaTotaliMetri();

    QLineEdit* TxMetri[12] = {};
    QLineEdit* TxEntro[12] = {};
    QLineEdit* TxCons[12] = {};
    QLabel* LabProd = nullptr;
    QLineEdit* MTot = nullptr;
    QLineEdit* MScar = nullptr;
    QLineEdit* Diff = nullptr;
    QPushButton* btOk = nullptr;

private:
    void onOk();

    db::Database* m_main = nullptr;
    db::Recordset* m_row = nullptr;
    db::Recordset m_impegno;  // DataIG
};

}  // namespace ordivo::documents
