// The activity plans window "Pianificazione attività da svolgere sui clienti": the plans by
// description, a detail frame to add and change one, and the activity list of one plan or of
// all of them.
#pragma once

#include "common/CodeWindowEditing.h"
#include "platform/ui/Forward.h"

namespace ordivo::planning {

class FPianificazione : public common::CodeWindow {
    Q_OBJECT
public:
    explicit FPianificazione(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FPianificazione& instance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisciFrame();
    void caricaPicker(QComboBox* picker, const QString& sql, const QVariantList& parametri,
                      const QString& campoCodice, const QString& campoTesto);
    db::Recordset openList() override;
    void afterOpen() override;
    void setBoxesEditing(bool editing) override;
    void showRow(db::Recordset& rs) override;
    void clearForNew() override;
    void otherKey(const QString& chiave) override;
    bool deleteRow(db::Recordset& rs) override;
    void conferma() override;
    void annulla() override;
    void OptSel_Click();
    void dettaglio();
    bool tuttiIPiani() const;

    QRadioButton* m_optSel[2] = {};
    QComboBox* m_dbCmbAtt = nullptr;
    QComboBox* m_dbCmbAge = nullptr;
    bool m_agenteUnico = false;
};

}  // namespace ordivo::planning
