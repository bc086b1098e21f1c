# General settings dialog with its automatic-operations page.
list(APPEND SHELL_SOURCES
  ParamgenLogic.h ParamgenLogic.cpp
  ParamgenLogicOpAuto.h ParamgenLogicOpAuto.cpp
  ParamgenPagine.h ParamgenPagine.cpp
  ParamgenOpAuto.h ParamgenOpAuto.cpp
  Paramgen.h Paramgen.cpp)
list(APPEND SHELL_LIBS ordivo_statistics_orderreports)
