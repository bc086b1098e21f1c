# Main window: frame, menus, toolbar and dispatch.
list(APPEND SHELL_SOURCES
  AAMainLogic.h AAMainLogic.cpp
  AAMainLogicMenu.h AAMainLogicMenu.cpp
  AAMain.h AAMain.cpp)
