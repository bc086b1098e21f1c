// The activity list's first tab: the state boxes, the period with its year, month and week
// menu, and the four field rows; every change asks the window for a new list.
#pragma once

#include "planning/FPianif_DETTLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>

namespace ordivo::planning {

class FPianif_DETTFiltri : public QWidget {
    Q_OBJECT
public:
    explicit FPianif_DETTFiltri(QWidget* parent = nullptr);

    // The state at opening, on today; the value lists are read from db when a row asks.
    void carica(db::Database& db, const QDate& oggi);
    FiltriElenco filtri() const;
    void setInCaricamento(bool on) { m_inCaricamento = on; }
    QLabel* Label4() const { return m_label4; }
    QPushButton* Puls(int i) const { return m_puls[i]; }
    // The window rebuilds the list.
    std::function<void()> Caricadati;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* creaPeriodo();
    QWidget* creaRighe();
    void ricarica();
    void ChkVis_Click(int i);
    void ChkPer_Click(int i);
    void applicaPeriodo();
    void AggiornaData();
    void CmbCampo_Click(int k);
    void MnSett_Click(int i);
    void PulsPer_Click();

    db::Database* m_db = nullptr;
    QDate m_oggi;
    bool m_inCaricamento = false;
    QCheckBox* m_chkVis[7] = {};
    QGroupBox* m_frmPer = nullptr;
    QCheckBox* m_chkPer[3] = {};
    QString m_tagPer[3];
    StatoPeriodo m_periodo;
    QSpinBox* m_udAnno = nullptr;
    QLabel* m_lAnno = nullptr;
    QComboBox* m_cmbMese = nullptr;
    QLineEdit* m_txtData[2] = {};
    QPushButton* m_pulsPer = nullptr;
    QMenu* m_mnPu = nullptr;
    QComboBox* m_cmbCampo[4] = {};
    QLineEdit* m_txtSel[4] = {};
    QComboBox* m_dbCmbSel[4] = {};
    QLabel* m_label4 = nullptr;
    QPushButton* m_puls[3] = {};
};

}  // namespace ordivo::planning
