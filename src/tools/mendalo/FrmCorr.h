// The record-correction frame of the repair window: the problem rows of one data task in a
// lazy grid, the choice between deleting and relinking them, and the progress of the work.
#pragma once

#include "tools/mendalo/FrmRepairLogicCorrezioni.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QFrame>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::mendalo {

class FrmCorr : public QFrame {
    Q_OBJECT
public:
    explicit FrmCorr(QWidget* parent = nullptr);

    // Fills the frame for the task; descrizione is its list text.
    void prepara(db::Database& archivio, const DatiTask& task, const QString& descrizione);
    // Runs the correction of the task shown.
    EsitoCorrezione esegui(const ContestoCorrezione& ctx, const DatiTask& task);

private:
    void selezionaTutti();
    Correzione correzione() const;

    db::DataSource DtRow;
    QLabel* LDescr0 = nullptr;
    ui::BoundGrid* DBGrid1 = nullptr;
    QRadioButton* OptCorr[3] = {};
    QComboBox* DbCmb = nullptr;
    QPushButton* PulsSelAll = nullptr;
    QProgressBar* PBar = nullptr;
};

}  // namespace ordivo::mendalo
