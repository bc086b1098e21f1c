# Main window's menus, toolbar and dispatch: the rules without windows.
ordivo_add_tests(shell_menus_logic
  SOURCES
    MenuUsers.h
    AAMainLogicMenu_test.cpp
    AAMainLogicDispatch_test.cpp
  LIBS ordivo_shell ordivo_testmain)

# The main window itself, offscreen: menus, toolbar, every enabled entry opened and closed.
ordivo_add_tests(shell_menus
  SOURCES
    ShellFolders.h
    AAMain_test.cpp
  LIBS ordivo_shell ordivo_promotions ordivo_statistics_campaigns ordivo_testarchive ordivo_testmain_gui Qt6::Test
  BOTH_BACKENDS)
add_dependencies(shell_menus_tests ordivo_archives)
target_compile_definitions(shell_menus_tests PRIVATE
  ORDIVO_SHIPPED_FOLDER="${ORDIVO_SHIPPED_DIR}")

# The toolbar's drawn pictures, offscreen.
ordivo_add_tests(shell_icons
  SOURCES AAMainIcone_test.cpp
  LIBS ordivo_shell ordivo_testmain_gui)
