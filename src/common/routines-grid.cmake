# Setting up one column of a bound grid.
list(APPEND COMMON_SOURCES
  ImpostaColonnaGriglia.h ImpostaColonnaGriglia.cpp)
