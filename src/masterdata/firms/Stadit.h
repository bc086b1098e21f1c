// "Stampa ditte mandanti": the firms whose company name or town lies between two bounds, as a
// list or one card each.
#pragma once

#include "reports/FinestraStampaElenco.h"

namespace ordivo::masterdata {

class Stadit : public reports::FinestraStampaElenco {
    Q_OBJECT
public:
    explicit Stadit(QWidget* parent = nullptr);
};

}  // namespace ordivo::masterdata
