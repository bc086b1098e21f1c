// The client groups window: the groups in a grid edited in place, the head client of the
// current one, and the toolbar that adds and deletes groups.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class Insegne : public QWidget {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit Insegne(db::Database* database = nullptr, QWidget* parent = nullptr);
    static Insegne& instance(db::Database* database = nullptr);
    // Shows the shared instance modeless (made on the given database when it is not loaded).
    static void Mostra(db::Database* database = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    db::Database& db();
    void creaToolbar(QWidget* barra);
    void collegaGriglia();
    void Toolbar1_ButtonClick(const QString& chiave);
    void Data1_Reposition();
    void aggiungi();
    void elimina();

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    db::Recordset m_capigruppo;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizione = nullptr;
    QLineEdit* m_capogruppo = nullptr;
};

}  // namespace ordivo::masterdata
