# Tests of the document recalculation.
list(APPEND ENGINE_TESTS
  RecalcTestRows.h
  RecalcState_test.cpp
  RowPriceSteps_test.cpp
  RowAmountSteps_test.cpp
  RowCommissionSteps_test.cpp
  RicalcolaDocumento_test.cpp)
