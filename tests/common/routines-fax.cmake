# Tests of the fax hand-over routines.
list(APPEND COMMON_ROUTINE_TESTS
  FaxRoutinesFixture.h
  ScriviListaFax_test.cpp
  AvviaMonitorFax_test.cpp)
