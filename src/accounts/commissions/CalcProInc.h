// "Provvigioni su incassato": the print of the sub-agents' commissions on collected amounts,
// with its final run that marks them settled.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common {
// Declares a modal print dialog whose widgets have counterparts in SceltaProvvInc: scelta()
// returns the choices as one plain value, the form that the selection, print and marking functions
// take as input.
class IntervData;
}
namespace ordivo::db {
class Database;
}

namespace ordivo::accounts {

// The forward declaration is enough because scelta() is only declared here; code that calls it
// needs the full struct from CalcProIncLogic.h.
struct SceltaProvvInc;

class CalcProInc : public QDialog {
    Q_OBJECT
public:
    explicit CalcProInc(db::Database* database = nullptr, QWidget* parent = nullptr);
    static CalcProInc& instance();

    // Shows the window modally.
    void Apri();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Database& db();
    void creaControlli();
    void carica();
    void onTipoScad(int i);
    void onAgenti();
    SceltaProvvInc scelta();
    void StampaProvvigioni();
    void ApriManuale();

    // May be null, as the constructor's default shows; db() returns a reference, so use that
    // instead of dereferencing this pointer.
    db::Database* m_db = nullptr;
    bool m_controlloAccesso = false;
    QToolBar* Toolbar1 = nullptr;
    common::IntervData* IntData = nullptr;
    QLabel* LDescr = nullptr;
    QRadioButton* OptTipoScad[3] = {};
    QCheckBox* ChkPagAntic = nullptr;
    QComboBox* CmbProv = nullptr;
    QComboBox* DBCmbVal = nullptr;
    QCheckBox* ChkDitta = nullptr;
    QComboBox* ComboDitta = nullptr;
    QRadioButton* Obtutag = nullptr;
    QRadioButton* Opagente = nullptr;
    QComboBox* ComboAgente = nullptr;
    QCheckBox* ChAge = nullptr;
    QCheckBox* CheckDef = nullptr;
    QCheckBox* CheckRis = nullptr;
};

}  // namespace ordivo::accounts
