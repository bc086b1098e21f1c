// A small sales archive for report tests: clients, orders and order rows in a real archive, a
// file or, on a run on the server, a server database.
#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace ordivo::test {

// Clients C1 "Alfa" (Roma) and C2 "Beta" (Milano), C3 "Gamma" (Roma); orders 1..4; rows with
// amounts. Totals: Roma 175.50 (C1 100.50 + C3 75), Milano 40; grand total 215.50. The file is
// path, unless it stands for the main archive on a run on the server: then a fresh server
// database, dropped after the test. A scratch database is a file on either run.
enum class SampleRole { MainArchive, Scratch };
db::Database createSalesSample(const QString& path, SampleRole role = SampleRole::MainArchive);

}  // namespace ordivo::test
