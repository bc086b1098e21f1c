# Tests of reading loosely typed values as numbers.
list(APPEND COMMON_ROUTINE_TESTS
  LeggiValoreNumerico_test.cpp)
