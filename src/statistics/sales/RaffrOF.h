// Orders against invoices: which sets to gather, their periods, and two grouping keys with
// optional limits to one name.
#pragma once

#include "statistics/sales/RaffrOFLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::statistics {

class FiltroLista;

class RaffrOF : public QDialog {
    Q_OBJECT
public:
    RaffrOF();
    static RaffrOF& instance();
    // Shows the window modeless.
    static void Apri();

    bool CaricaDatiinFiltroDoc();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void ChkSel_Click(int i);
    void ChkPer_Click(int i);
    void Tsgrp_Click(int k);
    void StampaStatistica();
    SceltaRaffrOF scelta() const;

    QCheckBox* m_chkSel[3] = {};
    QCheckBox* m_chkPer[2] = {};
    QLabel* m_lDescrPer[2] = {};
    common::IntervData* m_periodo[2] = {};
    QPushButton* m_pulsCpy[2] = {};
    QTabBar* m_tsgrp[2] = {};
    QRadioButton* m_optSel[4] = {};
    QComboBox* m_cmbSel[2] = {};
    FiltroLista* m_sel[2] = {};
    QFrame* m_frmWait = nullptr;
    QString m_chiaveCaricata;
};

}  // namespace ordivo::statistics
