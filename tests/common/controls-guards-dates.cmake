# Input guards, date interval, period picker, currency converter, form rescaling.
list(APPEND COMMON_ROUTINE_TESTS
  IntervDataLogic_test.cpp
  ctlSelDateLogic_test.cpp
  InputGuardsLogic_test.cpp
  FConvertitoreLogic_test.cpp
  ucRedimFinestreLogic_test.cpp)
list(APPEND COMMON_WINDOW_TESTS
  IntervData_test.cpp
  ctlSelDate_test.cpp
  InputGuards_test.cpp
  FConvertitore_test.cpp
  ucRedimFinestre_test.cpp)
