# Tests of commission classes and invoice due dates.
list(APPEND ENGINE_TESTS
  ApplicaClassiProvvigione_test.cpp
  GeneraScadenzeFattura_test.cpp)
