// The correspondence list of a client, a firm or an agent: its documents by date, added,
// deleted, dated and titled in the grid, and opened in the text editor.
#pragma once

#include "common/CorrespondenceHooks.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class OffCli : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit OffCli(db::Database* database = nullptr, QWidget* parent = nullptr);
    // RsDest positioned on the owner, TipoDest "C", "F" or "A"; shows the list modally and
    // returns when it closes. An owner recordset with no current row shows nothing.
    void Apri(db::Recordset& RsDest, const QString& TipoDest);

protected:
    void done(int result) override;

private:
    db::Database& db();
    void creaToolbar();
    QHBoxLayout* creaNavigatore();
    void Toolbar1_ButtonClick(const QString& chiave);
    void aggiungi();
    void elimina();
    void gestTesto();
    void aggiornaPosizione();
    bool haCorrente();

    db::Database* m_db = nullptr;
    common::CorrespondenceOwner m_owner;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizione = nullptr;
    QAction* m_gestTesto = nullptr;
};

}  // namespace ordivo::masterdata
