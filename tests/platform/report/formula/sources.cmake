# Tests of the formula language, relative to tests/platform/report.
set(ORDIVO_REPORT_FORMULA_TEST_SOURCES
  formula/FormulaTestRecord.h
  formula/Formula_test.cpp
  formula/FormulaSet_test.cpp
  formula/SqlWhere_test.cpp)
