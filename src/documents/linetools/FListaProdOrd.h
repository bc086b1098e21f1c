// "Elenco articoli precedentemente ordinati": one client's purchase history, sorted, pruned row
// by row or by the date of the last purchase.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::documents {

class FListaProdOrd : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit FListaProdOrd(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FListaProdOrd& instance();

    // Modal, for the client pcodcli; returns when the window closes.
    void Apri(const QString& pcodcli);
    void Caricadati();

private:
    db::Database& db();
    void onHeader(int column);
    void cancellaRiga();
    void esegui();
    void mostraPeriodo(bool shown);

    db::Database* m_db = nullptr;
    QString m_codCli;
    int m_sortColumn = 0;
    bool m_descending = false;
    QTableView* DbgProd = nullptr;
    db::RecordsetModel* m_model = nullptr;
    std::array<QPushButton*, 3> Puls{};
    QGroupBox* FramePul = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QDateEdit* DTPicker1 = nullptr;
};

}  // namespace ordivo::documents
