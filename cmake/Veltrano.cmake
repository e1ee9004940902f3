include(GoogleTest)

# The test environment is pinned so that results never depend on the machine's
# time zone, locale or display.
set(VELTRANO_TEST_ENVIRONMENT "TZ=UTC" "LC_ALL=C" "LANG=C" "QT_QPA_PLATFORM=offscreen")

# One PostgreSQL cluster serves a whole ctest run (tests/support: the
# pg_test_cluster fixture starts it, every test attaches to it). Its folder is
# under /tmp, named from this build folder, because a server running as the
# postgres user may not be able to enter a build tree under a home folder. The
# socket lives in that folder, so any port will do; it comes from the same hash.
string(MD5 _veltrano_build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_veltrano_build_hash}" 0 16 _veltrano_build_tag)
string(SUBSTRING "${_veltrano_build_hash}" 0 4 _veltrano_port_hex)
set(VELTRANO_TEST_PG_DIR "/tmp/veltrano-ctest-pg-${_veltrano_build_tag}")
math(EXPR VELTRANO_TEST_PG_PORT "0x${_veltrano_port_hex} % 30000 + 20000")
list(APPEND VELTRANO_TEST_ENVIRONMENT
  "VELTRANO_TEST_PG_HOST=${VELTRANO_TEST_PG_DIR}" "VELTRANO_TEST_PG_PORT=${VELTRANO_TEST_PG_PORT}")

# veltrano_add_gtest(<name> SOURCES <files...> LIBS <libs...> [OWN_MAIN] [LOCALE <locale>])
# Builds one GoogleTest executable and registers its cases with CTest.
# OWN_MAIN: the sources bring their own main() (Qt tests that need an application object).
# LOCALE: the cases run with LC_ALL and LANG set to this locale in place of the
# pinned "C" (a test that the program does not follow the locale).
# Every test program hashes passwords with the minimum limits
# (tests/support/MinimumPasswordLimits.cpp).
function(veltrano_add_gtest name)
  cmake_parse_arguments(ARG "OWN_MAIN" "LOCALE" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Every test source parses the test framework and the standard headers it
  # pulls in; a program of several sources parses them once. (For a single
  # source the precompiling would cost as much as it saves.)
  list(LENGTH ARG_SOURCES source_count)
  if(source_count GREATER 2)
    target_precompile_headers(${name} PRIVATE
      <gtest/gtest.h> <filesystem> <functional> <map> <memory> <optional> <string> <vector>)
  endif()
  # Most of a test source's compile time goes to parsing the headers it shares
  # with its neighbours; compiling the sources of a program in batches parses
  # them once per batch.
  if(VELTRANO_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} veltrano_test_program_setup GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(environment "${VELTRANO_TEST_ENVIRONMENT}")
  if(ARG_LOCALE)
    list(TRANSFORM environment REPLACE "^(LC_ALL|LANG)=C$" "\\1=${ARG_LOCALE}")
  endif()
  # gtest_discover_tests flattens PROPERTIES into one list and expands it
  # three times more before the tests file is written, so each semicolon of a
  # list value needs 2^3-1 backslashes, or only its first entry would reach
  # the ENVIRONMENT property (and the rest would be taken as property names).
  string(REPLACE ";" "\\\\\\\\\\\\\\;" environment "${environment}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED veltrano_pg)
endfunction()
