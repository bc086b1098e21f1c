# Window tests of the progress window, the unloading of windows and the folder picker
# (offscreen, GUI test binary).
list(APPEND COMMON_WINDOW_TESTS
  Wait_test.cpp
  ScaricaFormAperte_test.cpp
  DirSelector_test.cpp)
