# The progress window and the folder picker.
list(APPEND COMMON_SOURCES
  Wait.h Wait.cpp
  DirSelector.h DirSelector.cpp)
