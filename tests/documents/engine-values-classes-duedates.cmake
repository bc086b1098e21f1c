# Tests of commission classes and invoice due dates.
list(APPEND DOCUMENTS_TESTS
  GeneraScadenzeFattura_test.cpp)
