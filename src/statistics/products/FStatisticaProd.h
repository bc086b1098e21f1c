// "Riepilogo per prodotti": offered ("P"), ordered ("O") or invoiced ("F") goods grouped on up to
// three levels, filtered, with two free report columns.
#pragma once

#include "statistics/products/FStatisticaProdLogicStampa.h"

#include "statistics/frame/StatisticsFrame.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <memory>

namespace ordivo::common {
class clsCampiRagg;
class ctlSelDate;
class ctlSelExtra;
}  // namespace ordivo::common

namespace ordivo::statistics {

class FStatisticaProd : public QDialog {
    Q_OBJECT
public:
    FStatisticaProd();
    static FStatisticaProd& instance();
    // Tells a restricted user of the implicit agent filter, loads the window and shows it
    // modally.
    static void Apri(const QString& pTipoDoc);

    void done(int r) override;
    // The print of the choices as they stand; false when the report could not be built, the
    // reason in the error description.
    bool StampaRpt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void InizializzaSelezioni();
    void CmbGrp_Click(int n);
    void DbCmbFiltro_Click(int n);
    void AggiornaTick();
    void DBCombo1_Click(int riga);
    void Stampa_Click();
    SceltaStampaProd scelta() const;
    void apriElenco(db::DataSource& sorgente, QComboBox* combo, const QString& sql,
                    const QString& campo, const QVariantList& parametri = {});

    QString TipoDoc = QStringLiteral("O");
    QString m_errore;
    std::shared_ptr<common::clsCampiRagg> ElencoGruppi;
    std::shared_ptr<common::clsCampiRagg> ElencoRiepilogo;
    QList<ColonnaPers> ColonnePers;

    QLabel* Label1 = nullptr;
    common::ctlSelDate* SelDate = nullptr;
    QComboBox* CmbLivDett = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* cmbRiep = nullptr;
    QCheckBox* ChkDettPro = nullptr;
    QCheckBox* ChkRiep = nullptr;
    RigheLivelli Livelli;
    std::array<QComboBox*, 3>& CmbGrp = Livelli.CmbGrp;
    std::array<QCheckBox*, 2>& ChkGrp = Livelli.ChkGrp;
    std::array<QCheckBox*, 3>& ChkSel = Livelli.ChkSel;
    std::array<QComboBox*, 3>& DbCmbFiltro = Livelli.DbCmbFiltro;
    std::array<QCheckBox*, 3>& ChkTot = Livelli.ChkTot;
    std::array<db::DataSource, 3> DataFat;
    QCheckBox* ChkIntPage = nullptr;
    QCheckBox* ChkTotGen = nullptr;
    QCheckBox* ChkIntCod = nullptr;
    std::array<QLineEdit*, 2> TxtIntCod{};
    QPushButton* btCercaProd = nullptr;
    QGroupBox* FrCercaProd = nullptr;
    QComboBox* DBCombo1 = nullptr;
    db::DataSource DataProd;
    QCheckBox* ChkCampi = nullptr;
    QFrame* FrmCampi = nullptr;
    std::array<QComboBox*, 2> cmbCampiPers{};
    QComboBox* DbCmbVal = nullptr;
    common::ctlSelExtra* SelExtra = nullptr;
};

}  // namespace ordivo::statistics
