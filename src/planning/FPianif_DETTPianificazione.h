// The activity list's planning tab: the seven "Imposta" boxes with their values, applied to
// the selected activities or the whole list.
#pragma once

#include "planning/FPianif_DETTLogicBulk.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>

namespace ordivo::planning {

class FPianif_DETTPianificazione : public QWidget {
    Q_OBJECT
public:
    explicit FPianif_DETTPianificazione(QWidget* parent = nullptr);

    void caricaPicker(db::Database& db, const common::LoginState& login);
    // The agent box is off in an agent's list.
    void impostaModo(int modo);
    // The proposal of the list: start date and time, type and agent.
    void proponi(const DefaultPianificazione& p, const QString& tipo, const QString& agente);
    // The type lookup moved: its cost, unit and increment into the boxes.
    void caricaTipo(const QString& codice);
    ModificheMassa modifiche() const;
    std::function<void()> PulsMod_Click;

private:
    void ChkMod_Click(int i);
    void CmbDur_Click();
    void DbCmbImpAtt_Click();

    db::Database* m_db = nullptr;
    QCheckBox* m_chkMod[7] = {};
    QList<QWidget*> m_valori[7];
    QLineEdit* m_txtDataIni = nullptr;
    QLineEdit* m_txtOraIni = nullptr;
    QLineEdit* m_txtValIncr = nullptr;
    QComboBox* m_cmbDur = nullptr;
    QComboBox* m_tipo = nullptr;
    QComboBox* m_agente = nullptr;
    QLineEdit* m_txtCosto = nullptr;
    QCheckBox* m_chkImpStato = nullptr;
    QComboBox* m_prior = nullptr;
    QLineEdit* m_txtNote = nullptr;
};

}  // namespace ordivo::planning
