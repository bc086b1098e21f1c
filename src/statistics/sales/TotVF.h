// A client's monthly totals of one firm and of all firms over three years, shown in the window.
#pragma once

#include "statistics/sales/TotVFLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::statistics {

class FiltroLista;

class TotVF : public QDialog {
    Q_OBJECT
public:
    TotVF();
    static TotVF& instance();
    // pValuta is taken and unused: the figures are always in the reference currency.
    static void Apri(const QString& pTipoDoc, const QString& pValuta, const QString& pcodcli);

private:
    void Form_Load();
    void CalcolaTotali();
    void MostraTotali();

    QString m_tipo;
    QString m_codcli;
    int m_anno = 0;
    TotaliTotVF m_totali;
    QLabel* m_label[6] = {};
    QComboBox* m_combo = nullptr;
    QRadioButton* m_option[2] = {};
    FiltroLista* m_ditta = nullptr;
    // Columns left to right; rows 0-11 the months, 12 the totals.
    QLineEdit* m_celle[10][13] = {};
};

}  // namespace ordivo::statistics
