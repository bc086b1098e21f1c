// The activity list's repeat tab: one activity every few days between two dates for the
// window's client, read as one sentence.
#pragma once

#include "planning/FPianif_DETTLogicRepeat.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>

namespace ordivo::common { struct LoginState; }

namespace ordivo::planning {

class FPianif_DETTRipetizioni : public QWidget {
    Q_OBJECT
public:
    explicit FPianif_DETTRipetizioni(QWidget* parent = nullptr);

    void caricaPicker(db::Database& db, const common::LoginState& login);
    // Today to the 31st of December.
    void proponi(const QDate& oggi);
    Ripetizione ripetizione() const;
    std::function<void()> Command1_Click;
    // A type picked here moves the shared type lookup.
    std::function<void(const QString& codice)> tipoScelto;

private:
    QLineEdit* m_dataIni = nullptr;
    QLineEdit* m_dataFin = nullptr;
    QLineEdit* m_giorni = nullptr;
    QLineEdit* m_ore = nullptr;
    QComboBox* m_tipo = nullptr;
    QComboBox* m_agente = nullptr;
    QCheckBox* m_check1[2] = {};
};

}  // namespace ordivo::planning
