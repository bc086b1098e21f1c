// What a list print window hands the report window: the report, its record selection and the
// preview's title.
#pragma once

#include <QString>

namespace ordivo::reports {

struct StampaElenco {
    QString rpt, formula, titolo;
};

}  // namespace ordivo::reports
