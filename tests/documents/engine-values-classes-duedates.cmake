# Tests of numeric value reading, commission classes and invoice due dates.
list(APPEND DOCUMENTS_TESTS)
