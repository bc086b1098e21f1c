// Address labels of the represented firms in a range of one field, with copies and contacts.
#pragma once

#include "statistics/sales/FEtichFornLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::statistics {

class FEtichForn : public QDialog {
    Q_OBJECT
public:
    FEtichForn();
    static FEtichForn& instance();
    // Shows the window modally.
    static void Apri();

    void Stampa();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OptSel_Click(int i);
    void limiteCambiato(int i);
    void coloraLimite(int i, bool sopra);
    SceltaEtichForn scelta() const;

    QString m_campo;
    QRadioButton* m_optSel[5] = {};
    QTableWidget* m_griglia = nullptr;
    QLineEdit* m_txtSel[2] = {};
    QLineEdit* m_txtNC = nullptr;
    QCheckBox* m_chkDest = nullptr;
    QCheckBox* m_chkPred = nullptr;
};

}  // namespace ordivo::statistics
