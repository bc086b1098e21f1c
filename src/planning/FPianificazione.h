// The activity plans window "Pianificazione attività da svolgere sui clienti": the plans by
// description, a detail frame to add and change one, and the activity list of one plan or of
// all of them.
#pragma once

#include "common/CodeWindowEditing.h"

#include "platform/db/DataSource.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolBar;

namespace ordivo::db { class Database; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::planning {

class FPianificazione : public QDialog {
    Q_OBJECT
public:
    explicit FPianificazione(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FPianificazione& instance();
    // Shows the window modally; returns when it closes.
    void Apri();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    db::Database& db();
    QGroupBox* costruisciFrame();
    void caricaPicker(QComboBox* picker, const QString& sql, const QVariantList& parametri,
                      const QString& campoCodice, const QString& campoTesto);
    void ImpostaModifica(bool modifica);
    void OptSel_Click();
    void mostraRiga();
    void comando(const QString& chiave);
    void aggiungi();
    void conferma();
    void modifica();
    void annulla();
    void elimina();
    void dettaglio();
    bool tuttiIPiani() const;

    db::Database* m_db = nullptr;
    db::DataSource m_dtPiani;
    ui::BoundGrid* m_griglia = nullptr;
    QToolBar* m_toolbar = nullptr;
    QRadioButton* m_optSel[2] = {};
    QGroupBox* m_frmDett = nullptr;
    QLineEdit* m_txtFld[4] = {};
    QComboBox* m_dbCmbAtt = nullptr;
    QComboBox* m_dbCmbAge = nullptr;
    common::CodeWindowParts m_parti;
    bool m_inModifica = false;
    bool m_nuovo = false;
    bool m_agenteUnico = false;
};

}  // namespace ordivo::planning
