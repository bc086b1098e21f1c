# The run time's functions for a server archive, relative to src/platform/db. The script is
# compiled in: a source generated from JetFunctions.sql at configure time.
set(_jet_functions_sql ${CMAKE_CURRENT_LIST_DIR}/JetFunctions.sql)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_jet_functions_sql})
file(READ ${_jet_functions_sql} ORDIVO_JET_FUNCTIONS_SQL)
configure_file(${CMAKE_CURRENT_LIST_DIR}/JetFunctionsSql.cpp.in
  ${CMAKE_CURRENT_BINARY_DIR}/internal/pg/functions/JetFunctionsSql.cpp @ONLY)
set(ORDIVO_DB_PG_FUNCTIONS_SOURCES
  internal/pg/functions/JetFunctionsScript.h internal/pg/functions/JetFunctionsScript.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/internal/pg/functions/JetFunctionsSql.cpp
)
