# Grouping-field list, extra-filter builder, grid-layout manager.
list(APPEND COMMON_ROUTINE_TESTS
  ctlSelExtraLogic_test.cpp
  FLGridLogic_test.cpp)
list(APPEND COMMON_WINDOW_TESTS
  ctlSelExtra_test.cpp
  FLGrid_test.cpp)
