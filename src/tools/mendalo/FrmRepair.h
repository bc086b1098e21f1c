// The repair window: the task list, the run over the ticked checks, the results and the
// correction of a task's problem rows.
#pragma once

#include "tools/mendalo/FrmRepairLogicStruttura.h"
#include "tools/mendalo/FrmRepairLogicTask.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::mendalo {

class FrmCorr;
class GuardiaModifiche;

class FrmRepair : public QDialog {
    Q_OBJECT
public:
    FrmRepair(db::Database& archivio, db::Database& master, const QString& cartella,
              GuardiaModifiche& guardia, QWidget* parent = nullptr);
    ~FrmRepair() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void CreaLista();
    void CaricaTask();
    void ImpostaModo(int modo);
    void mostraRighe();   // the tree rebuilt from the rows
    void mostraStati();   // captions, icons and ticks of the rows shown
    int rigaSelezionata() const;
    void onPuls(int indice);
    void onAvviaControllo();
    void onControlla();
    void onDettagli();
    void onEsegui();
    void onMenu(const QPoint& pos);
    void StrutturaTabella(int riga);
    void AttivaCorrezioneStruttura();
    void mostraStruttura();

    db::Database& m_archivio;
    db::Database& m_master;
    QString m_cartella;
    GuardiaModifiche& m_guardia;
    ElencoTask m_elenco;
    int ModoFinestra = 0;
    bool InterrompiAnalisi = false;
    bool m_sync = false;

    QStackedWidget* m_area = nullptr;
    QTreeWidget* LstTask = nullptr;
    QWidget* FrmStruct = nullptr;
    QTreeWidget* LstStruct = nullptr;
    std::vector<RigaStruttura> m_struttura;
    int m_taskStruttura = 0;  // whose problems the structure list shows
    FrmCorr* m_frmCorr = nullptr;
    QWidget* FrmLog = nullptr;
    QLabel* LblStat = nullptr;
    QPlainTextEdit* TxtDett = nullptr;
    QPushButton* Puls[4] = {};
    QMenu* MnLst = nullptr;
};

}  // namespace ordivo::mendalo
