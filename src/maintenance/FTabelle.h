// The table browser and SQL editor: a statement composed from a table, its fields and one
// condition, or typed by hand, run on the archive with its result in an editable grid.
#pragma once

#include "maintenance/FTabelleLogic.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::maintenance {

class FTabelle : public QDialog {
    Q_OBJECT

public:
    explicit FTabelle(QWidget* parent = nullptr);
    ~FTabelle() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    void CmbTab_Click();
    void LstCampi_Click();
    void ChkSel_Click();
    void ChkOp_Click(Operatore cliccato);
    void ComponiQuery();
    void PulsVal_Click();
    void PulsEsegui_Click();
    void mostraPosizione();
    SceltaQuery scelta() const;

    QListWidget* LstCampi = nullptr;
    QComboBox* CmbTab = nullptr;
    QCheckBox* ChkSel = nullptr;
    QComboBox* CmbSelCampo = nullptr;
    QCheckBox* ChkOp[4] = {};
    QComboBox* CmbVal = nullptr;
    QPushButton* PulsVal = nullptr;
    QPlainTextEdit* TxtQry = nullptr;
    QPushButton* PulsEsegui = nullptr;
    QLabel* DataTab = nullptr;
    ui::BoundGrid* Grid = nullptr;
    db::DataSource m_dati;
    QList<CampoTabella> m_campi;
    bool m_caricamento = false;
};

}  // namespace ordivo::maintenance
