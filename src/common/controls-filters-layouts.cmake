# Grouping-field list, extra-filter builder, grid-layout manager.
list(APPEND COMMON_SOURCES
  clsTagGruppo.h
  clsCampiRagg.h clsCampiRagg.cpp
  ctlSelExtraLogic.h ctlSelExtraLogic.cpp
  ctlSelExtra.h ctlSelExtra.cpp
  FLGridLogic.h FLGridLogic.cpp
  FLGrid.h FLGrid.cpp)
