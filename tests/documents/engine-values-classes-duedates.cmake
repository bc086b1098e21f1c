# Tests of commission classes and invoice due dates.
list(APPEND DOCUMENTS_TESTS
  ApplicaClassiProvvigione_test.cpp
  GeneraScadenzeFattura_test.cpp)
