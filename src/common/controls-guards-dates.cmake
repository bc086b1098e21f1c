# Input guards, date interval, period picker, currency converter, form rescaling.
list(APPEND COMMON_SOURCES
  IntervDataLogic.h IntervDataLogic.cpp
  ctlSelDateLogic.h ctlSelDateLogic.cpp)
