// The activity list's print tab: the print type, the four free columns, the title and which
// activities print.
#pragma once

#include "planning/FPianif_DETTLogicStampa.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>

namespace ordivo::planning {

class FPianif_DETTStampa : public QWidget {
    Q_OBJECT
public:
    explicit FPianif_DETTStampa(QWidget* parent = nullptr);

    // What an opening sets: "Giornaliero", all activities, the mode's columns and the caption.
    void imposta(const std::array<int, 4>& colonne, const QString& titolo);
    // The choices; the list kind is the window's.
    RichiestaStampa richiesta() const;
    std::function<void()> PulsStampa_Click;

private:
    void CmbData_Click();

    QComboBox* m_cmbData = nullptr;
    QComboBox* m_cmbSt[4] = {};
    QLineEdit* m_txtTit = nullptr;
    QRadioButton* m_option1[3] = {};
    QPushButton* m_pulsStampa = nullptr;
};

}  // namespace ordivo::planning
