# Backup and restore entries of the main window: logic with real archives, then the windows.
ordivo_add_tests(shell_backup_logic
  SOURCES
    AAMainCopieLogic_test.cpp
  LIBS ordivo_shell ordivo_testarchive ordivo_testmain
  BOTH_BACKENDS)
target_compile_definitions(shell_backup_logic_tests PRIVATE
  ORDIVO_LEGACY_MDB="${ORDIVO_LEGACY_MDB_DIR}")


ordivo_add_tests(shell_backup
  SOURCES
    AAMainCopie_test.cpp
  LIBS ordivo_shell ordivo_testarchive ordivo_testmain_gui Qt6::Test
  BOTH_BACKENDS)
