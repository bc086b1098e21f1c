// The automatic-operations window: the reminder prints whose turn has come, printed on demand.
#pragma once

#include "platform/ui/Forward.h"

#include <QDate>
#include <QDialog>

namespace ordivo::statistics {

struct StampaOperazione;

class FOpAuto : public QDialog {
    Q_OBJECT
public:
    FOpAuto();
    static FOpAuto& instance();

    // The start-up run: with opauto.ini switched on, shows the window modeless when one of the
    // groups "S0", "S1", "S2" is due. Set as the upgrade's eseguiOperazioniAvvio hook.
    static void EseguiOperazioniAvvio();

    // Whether the group is due today; reads opauto.ini only, the window is not made.
    static bool OpDaEseguire(const QString& CodOp);
    // Prints the group's report over its period and records the run; false when the report
    // could not be opened (the report window told the user; the run is not recorded).
    bool EseguiOp(const QString& CodOp);
    bool StampaOrdCons(const QDate& DtIni, const QDate& DtFine);
    bool StampaScadPag(const QDate& DtIni, const QDate& DtFine);
    bool StampaClientiRicontattare(const QDate& DtIni, const QDate& DtFine);

private:
    void Form_Load();
    void Stampa_Click();
    bool stampa(const StampaOperazione& s);

    QTreeWidget* m_lstOp = nullptr;
    QPushButton* m_annulla = nullptr;
};

}  // namespace ordivo::statistics
