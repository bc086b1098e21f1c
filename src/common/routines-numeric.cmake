# Reading loosely typed values as numbers.
list(APPEND COMMON_SOURCES
  LeggiValoreNumerico.h LeggiValoreNumerico.cpp)
