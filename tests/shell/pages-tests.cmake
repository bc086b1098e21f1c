# The main window's working area: dashboard lists, notepad, calendar; logic without windows.
ordivo_add_tests(shell_pages_logic
  SOURCES
    AAMainDashboardLogic_test.cpp
  LIBS ordivo_shell ordivo_testarchive ordivo_testmain
  BOTH_BACKENDS)
target_compile_definitions(shell_pages_logic_tests PRIVATE
  ORDIVO_SAMPLE_DATA="${PROJECT_SOURCE_DIR}/resources/sample/esempio.sql")

# The dashboard's query plans on a generated archive.
ordivo_add_tests(shell_pages_plans
  SOURCES DashboardPlans_test.cpp
  LIBS ordivo_shell ordivo_benchgen ordivo_testarchive ordivo_testmain
  BOTH_BACKENDS)

# The working area's windows, offscreen.
ordivo_add_tests(shell_pages
  SOURCES
    AAMainPages_test.cpp
  LIBS ordivo_shell ordivo_testarchive ordivo_testmain_gui Qt6::Test
  BOTH_BACKENDS)
target_compile_definitions(shell_pages_tests PRIVATE ORDIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
