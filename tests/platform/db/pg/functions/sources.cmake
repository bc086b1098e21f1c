# Tests of the run time's functions on a server archive (included from tests/platform/db).
ordivo_add_tests(platform_db_pg_functions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PgSession.h ${CMAKE_CURRENT_LIST_DIR}/PgSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FunctionTable.h ${CMAKE_CURRENT_LIST_DIR}/FunctionTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FunctionOutcome.h ${CMAKE_CURRENT_LIST_DIR}/FunctionOutcome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JetFunctionsConformance_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JetFunctionsInstall_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JetFunctionsResolution_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JetAggregates_test.cpp
  LIBS ordivo_db ordivo_testmain PostgreSQL::PostgreSQL
  PG)
