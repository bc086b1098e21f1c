// Which engine a test binary keeps its main archive on: a file (the default) or a database on
// the run's PostgreSQL server, chosen on the command line so one binary serves both runs.
#pragma once

#include <functional>

namespace ordivo::test {

// Reads and removes --ordivo-backend=sqlite|postgres from the command line (ORDIVO_TEST_ON_PG
// set in the environment also chooses the server, as for the database layer's own tests), and
// runs the clean-ups of afterCurrentTest once each test has ended. Call after InitGoogleTest.
void chooseBackend(int& argc, char** argv);

// Whether the main archives of this run live on the server.
bool archivesOnServer();

// Runs cleanup once the current test and its fixture are gone (or at the end of the program
// when no test is running): the place to drop the server databases a test was given.
void afterCurrentTest(std::function<void()> cleanup);

}  // namespace ordivo::test
