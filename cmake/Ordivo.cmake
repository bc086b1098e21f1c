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

# ordivo_add_tests(<folder-id> SOURCES ... LIBS ... [PG] [BOTH_BACKENDS])
# One test executable per folder, discovered by CTest, linked with the test support library.
# PG: its tests use the run's shared PostgreSQL server (test::PgServer::shared()).
# BOTH_BACKENDS: its tests run a second time with the main archive on that server, named
# <folder-id>.pg.<test> (the binary's --ordivo-backend=postgres).
function(ordivo_add_tests id)
  cmake_parse_arguments(ARG "PG;BOTH_BACKENDS" "" "SOURCES;LIBS" ${ARGN})
  set(pg_properties)
  if(ARG_PG)
    set(pg_properties FIXTURES_REQUIRED ordivo_pg)
  endif()
  set(target ${id}_tests)
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ordivo_testsupport GTest::gtest GTest::gmock)
  if(TARGET ordivo_leggixls_tests)
    add_dependencies(${target} ordivo_leggixls_tests)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    # One variable only: the discovered tests' properties are passed on as a flat list, which
    # splits a list of variables. The test mains pin the rest (time zone, locale, folders).
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ${pg_properties}
    TEST_PREFIX "${id}."
    TEST_LIST ${target}_SQLITE)
  if(ARG_BOTH_BACKENDS)
    gtest_discover_tests(${target}
      DISCOVERY_TIMEOUT 60
      NO_PRETTY_VALUES
      EXTRA_ARGS --ordivo-backend=postgres
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        FIXTURES_REQUIRED ordivo_pg
      TEST_PREFIX "${id}.pg."
      TEST_LIST ${target}_POSTGRES)
  endif()
endfunction()
