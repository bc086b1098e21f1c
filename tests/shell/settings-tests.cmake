# The general settings dialog: logic without windows.
ordivo_add_tests(shell_settings_logic
  SOURCES
    ShellFolders.h
    ParamgenLogic_test.cpp
    ParamgenLogicOpAuto_test.cpp
  LIBS ordivo_shell ordivo_testarchive ordivo_testmain
  BOTH_BACKENDS)

# The general settings dialog offscreen.
ordivo_add_tests(shell_settings
  SOURCES
    ShellFolders.h
    Paramgen_test.cpp
  LIBS ordivo_shell ordivo_testarchive ordivo_testmain_gui
  BOTH_BACKENDS)
