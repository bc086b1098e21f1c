# The run time's functions for a server archive, relative to src/platform/db. The script is
# compiled in: a source generated at configure time from the SQL files, joined in this order.
set(_jet_functions_parts
  JetFunctionsNumbers.sql JetFunctionsDates.sql JetFunctionsConvert.sql JetFunctionsText.sql
  JetFunctionsFormat.sql JetFunctions.sql)
set(ORDIVO_JET_FUNCTIONS_SQL "")
foreach(_part IN LISTS _jet_functions_parts)
  set(_path ${CMAKE_CURRENT_LIST_DIR}/${_part})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_path})
  file(READ ${_path} _text)
  string(APPEND ORDIVO_JET_FUNCTIONS_SQL "${_text}\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/JetFunctionsSql.cpp.in
  ${CMAKE_CURRENT_BINARY_DIR}/internal/pg/functions/JetFunctionsSql.cpp @ONLY)
set(ORDIVO_DB_PG_FUNCTIONS_SOURCES
  internal/pg/functions/JetFunctionsScript.h internal/pg/functions/JetFunctionsScript.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/internal/pg/functions/JetFunctionsSql.cpp
)
