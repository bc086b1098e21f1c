# Main window: backup and restore of the archives.
list(APPEND SHELL_SOURCES
  AAMainCopieLogic.h AAMainCopieLogic.cpp
  AAMainCopie.h AAMainCopie.cpp)
list(APPEND SHELL_LIBS ordivo_maintenance)
