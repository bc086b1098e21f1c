# The progress window and the folder picker.
list(APPEND COMMON_SOURCES
  Wait.h Wait.cpp
  DirSelector.h DirSelector.cpp)
# Unloading the other windows before the archive closes.
list(APPEND COMMON_SOURCES
  ScaricaFormAperte.h ScaricaFormAperte.cpp)
