// The activity types window "Definizione attività sui clienti": the list by description and a
// detail frame to add and change a type, with its default duration and cost.
#pragma once

#include "common/CodeWindowEditing.h"

#include "platform/db/DataSource.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolBar;

namespace ordivo::db { class Database; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::planning {

class FTabAttivita : public QDialog {
    Q_OBJECT
public:
    explicit FTabAttivita(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FTabAttivita& instance();
    // Shows the window modally; returns when it closes.
    void Apri();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    db::Database& db();
    QGroupBox* costruisciFrame();
    void ImpostaModifica(bool modifica);
    void mostraRiga();
    void CmbDur_Click();
    void comando(const QString& chiave);
    void aggiungi();
    void conferma();
    void modifica();
    void annulla();
    void elimina();
    void tornaA(db::Bookmark bookmark);

    db::Database* m_db = nullptr;
    db::DataSource m_dtAtt;
    ui::BoundGrid* m_griglia = nullptr;
    QToolBar* m_toolbar = nullptr;
    QGroupBox* m_frmDett = nullptr;
    QLineEdit* m_txtFld[4] = {};
    QComboBox* m_cmbDur = nullptr;
    common::CodeWindowParts m_parti;
    bool m_inModifica = false;
    bool m_nuovo = false;
};

}  // namespace ordivo::planning
