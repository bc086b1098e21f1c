# Main window's working area: dashboard, calendar and agenda, notepad.
list(APPEND SHELL_SOURCES
  AAMainDashboardLogic.h AAMainDashboardLogic.cpp
  AAMainPages.h AAMainPages.cpp)
