# Helpers shared by the folder CMake files.

# ordivo_add_library(<name> SOURCES ... [LIBS ...] [QT])
# One static library per src folder; includes are written from src/ ("platform/db/Database.h").
function(ordivo_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# The test run's shared PostgreSQL server lives in a short folder of its own (a Unix socket path
# is limited to about 100 bytes), one per build tree.
string(MD5 _ordivo_build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_ordivo_build_hash}" 0 10 _ordivo_build_hash)
set(ORDIVO_TEST_PGHOST "/tmp/ordivo-pg-${_ordivo_build_hash}")

# ordivo_add_tests(<folder-id> SOURCES ... LIBS ... [PG])
# One test executable per folder, discovered by CTest, linked with the test support library.
# PG: its tests use the run's shared PostgreSQL server (test::PgServer::shared()).
function(ordivo_add_tests id)
  cmake_parse_arguments(ARG "PG" "" "SOURCES;LIBS" ${ARGN})
  set(pg_properties)
  if(ARG_PG)
    set(pg_properties FIXTURES_REQUIRED ordivo_pg)
  endif()
  set(target ${id}_tests)
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ordivo_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;TZ=Europe/Rome;LC_ALL=C.UTF-8;ORDIVO_TEST_PGHOST=${ORDIVO_TEST_PGHOST}"
      ${pg_properties}
    TEST_PREFIX "${id}.")
endfunction()
