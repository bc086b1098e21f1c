# Main window's working area: dashboard, calendar and agenda, notepad.
list(APPEND SHELL_SOURCES
  AAMainPages.h AAMainPages.cpp)
