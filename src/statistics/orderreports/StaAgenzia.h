// "Stampa dati agenzia": the record of the agency the agency card shows, with or without its
// banks. Modeless beside the card.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::statistics {

class StaAgenzia : public QDialog {
    Q_OBJECT
public:
    StaAgenzia();
    static StaAgenzia& instance();
    static void Apri();

private:
    void StampaAgenzia();

    QCheckBox* Check1 = nullptr;
};

}  // namespace ordivo::statistics
