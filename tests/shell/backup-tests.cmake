# Backup and restore entries of the main window: logic with real archives, then the windows.
ordivo_add_tests(shell_backup_logic
  SOURCES
    AAMainCopieLogic_test.cpp
  LIBS ordivo_shell ordivo_testarchive ordivo_testmain
  BOTH_BACKENDS)


ordivo_add_tests(shell_backup
  SOURCES
    AAMainCopie_test.cpp
  LIBS ordivo_shell ordivo_testarchive ordivo_testmain_gui Qt6::Test
  BOTH_BACKENDS)
