# Tests of setting up one column of a bound grid (offscreen: the grid is a widget).
list(APPEND COMMON_WINDOW_TESTS
  ImpostaColonnaGriglia_test.cpp)
