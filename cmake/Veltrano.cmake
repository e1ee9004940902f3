include(GoogleTest)

# The test environment is pinned so that results never depend on the machine's
# time zone, locale or display.
set(VELTRANO_TEST_ENVIRONMENT "TZ=UTC" "LC_ALL=C" "LANG=C" "QT_QPA_PLATFORM=offscreen")

# veltrano_add_gtest(<name> SOURCES <files...> LIBS <libs...> [OWN_MAIN])
# Builds one GoogleTest executable and registers its cases with CTest.
# OWN_MAIN: the sources bring their own main() (Qt tests that need an application object).
function(veltrano_add_gtest name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${VELTRANO_TEST_ENVIRONMENT}")
endfunction()
