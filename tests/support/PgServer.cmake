# The throwaway PostgreSQL server, for tests and for the benchmarks of the server back end.
add_library(ordivo_pgserver STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PgServer.h ${CMAKE_CURRENT_LIST_DIR}/PgServer.cpp)
target_include_directories(ordivo_pgserver PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(ordivo_pgserver PUBLIC Qt6::Core PostgreSQL::PostgreSQL)
# The run's shared server (started by CTest's fixture) is found in this folder.
target_compile_definitions(ordivo_pgserver PRIVATE ORDIVO_TEST_PGHOST="${ORDIVO_TEST_PGHOST}")
