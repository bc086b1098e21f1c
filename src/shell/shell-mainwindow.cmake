# Main window: frame, menus, toolbar and dispatch.
list(APPEND SHELL_SOURCES
  AAMainLogic.h AAMainLogic.cpp
  AAMainLogicMenu.h AAMainLogicMenu.cpp
  AAMainLogicDispatch.h AAMainLogicDispatch.cpp
  AAMainMenuTree.h AAMainMenuTree.cpp
  AAMainIcone.h AAMainIcone.cpp
  AAMainMenu.h AAMainMenu.cpp
  AAMainDispatch.h AAMainDispatch.cpp
  AAMain.h AAMain.cpp)
list(APPEND SHELL_LIBS ordivo_exchange_transfer ordivo_exchange_ipad ordivo_exchange_agents ordivo_stock ordivo_commissions ordivo_duedates ordivo_codetables ordivo_products ordivo_statistics_sales ordivo_statistics_orderreports ordivo_statistics_textile ordivo_statistics_products Qt6::PrintSupport ordivo_statistics_charts)
list(APPEND SHELL_LIBS ordivo_exchange_duedates)
list(APPEND SHELL_LIBS ordivo_exchange_device)
list(APPEND SHELL_LIBS ordivo_exchange_webstats)
list(APPEND SHELL_LIBS ordivo_exchange_spreadsheet)
list(APPEND SHELL_LIBS ordivo_exchange_catalogue)
