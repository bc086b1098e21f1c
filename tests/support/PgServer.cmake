# The throwaway PostgreSQL server, for tests and for the benchmarks of the server back end.
add_library(ordivo_pgserver STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PgServer.h ${CMAKE_CURRENT_LIST_DIR}/PgServer.cpp)
target_include_directories(ordivo_pgserver PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(ordivo_pgserver PUBLIC Qt6::Core PostgreSQL::PostgreSQL)
