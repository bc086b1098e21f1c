// The agent list print window: bounds on the company name or the town, list or one card each.
#pragma once

#include "reports/FinestraStampaElenco.h"

namespace ordivo::masterdata {

class StaAge : public reports::FinestraStampaElenco {
    Q_OBJECT
public:
    explicit StaAge(QWidget* parent = nullptr);
};

}  // namespace ordivo::masterdata
