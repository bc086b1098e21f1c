// "Statistiche di vendita": the per-client summary of ordered ("O") or invoiced goods over a
// period, narrowed by extra conditions.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common {
class ctlSelDate;
class ctlSelExtra;
}  // namespace ordivo::common

namespace ordivo::statistics {

class RiepCli : public QDialog {
    Q_OBJECT
public:
    RiepCli();
    static RiepCli& instance();
    // Loads the window for the kind and shows it modally.
    static void Apri(const QString& pTipoDoc);

private:
    void Form_Load();
    void StampaRiepCli();

    QString TipoDoc = QStringLiteral("O");
    QLabel* Label1 = nullptr;
    common::ctlSelDate* SelDate = nullptr;
    common::ctlSelExtra* SelExtra = nullptr;
};

}  // namespace ordivo::statistics
