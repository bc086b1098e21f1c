# Tests of the contact-action button.
list(APPEND COMMON_ROUTINE_TESTS
  UcTxtAutoCallLogic_test.cpp
  OpenOnDesktop_test.cpp
  ApriGuida_test.cpp)
list(APPEND COMMON_WINDOW_TESTS
  UcTxtAutoCall_test.cpp)
