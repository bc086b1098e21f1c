# Main window's working area: dashboard, calendar and agenda, notepad.
list(APPEND SHELL_SOURCES
  AAMainDashboardLogic.h AAMainDashboardLogic.cpp
  AAMainPagesLogic.h AAMainPagesLogic.cpp
  AAMainPagesModel.h AAMainPagesModel.cpp
  AAMainPagesPlanning.h AAMainPagesPlanning.cpp
  AAMainPagesCalendario.h AAMainPagesCalendario.cpp
  AAMainPages.h AAMainPages.cpp)
list(APPEND SHELL_LIBS ordivo_planning ordivo_reports ordivo_clients ordivo_clientgroups ordivo_firms ordivo_agents ordivo_agency)
