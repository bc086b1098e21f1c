// A small sales archive for report tests: clients, orders and order rows in a real SQLite file.
#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace ordivo::test {

// Clients C1 "Alfa" (Roma) and C2 "Beta" (Milano), C3 "Gamma" (Roma); orders 1..4; rows with
// amounts. Totals: Roma 175.50 (C1 100.50 + C3 75), Milano 40; grand total 215.50.
db::Database createSalesSample(const QString& path);

}  // namespace ordivo::test
