// "Selezione grafici": operation, measure, grouping, period unit, document kind, period and
// firm, turned into a statement or the first N rows for the chart window.
#pragma once

#include "statistics/charts/FSelezioneGraficoLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common {
class ctlSelDate;
}

namespace ordivo::statistics {

class FiltroLista;

class FSelezioneGrafico : public QDialog {
    Q_OBJECT
public:
    FSelezioneGrafico();
    static FSelezioneGrafico& instance();
    // Loads the window and shows it modally.
    static void Apri();

private:
    void Form_Load();
    void CaricaOpzioni();
    void OptSel_Click();
    void CmbGrp_Click();
    void Toolbar1_ButtonClick(const QString& chiave);
    SceltaGrafico Scelta() const;
    ModoGrafico Modo() const;
    void GeneraGraficoIncrociato();
    void GeneraGraficoCronologico();
    void GeneraGraficoPrimiN();
    bool Conferma(const SceltaGrafico& s);

    QRadioButton* OptTipoDoc[3] = {};
    QRadioButton* OptSel[3] = {};
    QLabel* LDescr5 = nullptr;
    QComboBox* CmbTipoOp = nullptr;
    QComboBox* cmbGrandezza = nullptr;
    QComboBox* cmbRiep = nullptr;
    QComboBox* CmbGrp = nullptr;
    QLineEdit* txtNRec = nullptr;
    QSpinBox* udNRec = nullptr;
    QCheckBox* CheckDitta = nullptr;
    QComboBox* DBCombo1 = nullptr;
    FiltroLista* Ditta = nullptr;
    QLabel* Lstato = nullptr;
    common::ctlSelDate* SelDate = nullptr;
};

}  // namespace ordivo::statistics
