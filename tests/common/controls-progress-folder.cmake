# Window tests of the progress window and the folder picker (offscreen, GUI test binary).
list(APPEND COMMON_WINDOW_TESTS
  Wait_test.cpp
  DirSelector_test.cpp)
