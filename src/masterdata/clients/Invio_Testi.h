// The recipients a text was mailed to: listed, printed and deleted by the text's file name.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class Invio_Testi : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit Invio_Testi(db::Database* database = nullptr, QWidget* parent = nullptr);
    // Lists the recipients of pNomefile and shows the window modally; returns when it closes.
    void Apri(const QString& pNomefile);

private:
    db::Database& db();
    void cancella();
    void stampa();

    db::Database* m_db = nullptr;
    QString m_nomefile;
    db::DataSource m_testi;
    ui::BoundGrid* m_griglia = nullptr;
};

}  // namespace ordivo::masterdata
