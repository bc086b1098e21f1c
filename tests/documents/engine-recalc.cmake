# Tests of the document recalculation.
list(APPEND DOCUMENTS_TESTS)
