// The activity types window "Definizione attività sui clienti": the list by description and a
// detail frame to add and change a type, with its default duration and cost.
#pragma once

#include "common/CodeWindowEditing.h"
#include "platform/ui/Forward.h"

namespace ordivo::planning {

class FTabAttivita : public common::CodeWindow {
    Q_OBJECT
public:
    explicit FTabAttivita(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FTabAttivita& instance();

private:
    void costruisciFrame();
    db::Recordset openList() override;
    void setBoxesEditing(bool editing) override;
    void showRow(db::Recordset& rs) override;
    void clearForNew() override;
    bool deleteRow(db::Recordset& rs) override;
    void conferma() override;
    void CmbDur_Click();
    void tornaA(db::Bookmark bookmark);

    QComboBox* m_cmbDur = nullptr;
};

}  // namespace ordivo::planning
