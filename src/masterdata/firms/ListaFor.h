// "Lista Ditte Mandanti": the firms in a grid, a picker that hands back the code current when it
// closes; a firm may be added in its last row.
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

class ListaFor : public QDialog {
    Q_OBJECT
public:
    // Sorted by pCmpOrd, on pCodFor (the first firm when not found); closed by "Chiudi", a double
    // click or the close box alike: the current firm's code, empty on the new-row line.
    static QString RichiestaCodice(const QString& pCmpOrd, const QString& pCodFor,
                                   db::Database* database = nullptr);

private:
    ListaFor(db::Database& db, const QString& campoOrd, const QString& codice);
    QString codiceCorrente() const;

    db::Database& m_db;
    db::DataSource m_dataL;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_navigatore = nullptr;
};

}  // namespace ordivo::masterdata
