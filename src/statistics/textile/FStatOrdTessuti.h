// "Statistiche Ordinato - [Settore Tessuti]": the comparison of two seasons, the deliveries,
// the greige-fabric commitments and the analysis by request type, one tab each.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::statistics {

class FStatOrdTessuti : public QDialog {
    Q_OBJECT
public:
    FStatOrdTessuti();
    static FStatOrdTessuti& instance();
    // Opens the window modally from its presets.
    static void Apri();

    void Form_Load();
    void Sposta(int da, int a);
    void AggiornaRaggrArticolo();
    void Stampa();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CaricaTabelle();
    void ChkRic_Click(int i);
    void CmbRic_Click();
    void SSTab_Click();
    void PulsOrd_Click(int i);

    QTabWidget* SSTab = nullptr;
    std::array<QComboBox*, 5> DbCmbStag{};
    std::array<QCheckBox*, 2> ChkRic{};
    std::array<QComboBox*, 2> CmbRic{};
    std::array<QRadioButton*, 3> OptDtCons{};
    std::array<QRadioButton*, 3> OptDtSped{};
    std::array<QLineEdit*, 4> TxtData{};
    QListWidget* LstAtt = nullptr;
    QListWidget* LstGrp = nullptr;
    std::array<QCheckBox*, 2> ChkRaggr{};
    QCheckBox* ChkDett = nullptr;
    QCheckBox* ChkOpz = nullptr;
    QLabel* LDescr2 = nullptr;
    QComboBox* DbCmbVal = nullptr;
    std::array<QCheckBox*, 2> ChkSel{};
    std::array<QComboBox*, 2> DbCmbSel{};
};

}  // namespace ordivo::statistics
