include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/CoreLayers.cmake)

# The test environment is pinned so that results never depend on the machine's
# time zone, locale or display.
set(VELTRANO_TEST_ENVIRONMENT "TZ=UTC" "LC_ALL=C" "LANG=C" "QT_QPA_PLATFORM=offscreen")

# Qt's runtime folder (XDG_RUNTIME_DIR) is this build's own, private to its
# user, instead of one Qt would make in the shared temporary folder. Made
# here, and made again by every test program that finds it gone
# (tests/support/TestRuntimeFolder.cpp, which also gives it to a program run
# without the pinned environment, as test discovery runs them).
set(VELTRANO_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/test-runtime")
file(MAKE_DIRECTORY "${VELTRANO_TEST_RUNTIME_DIR}")
file(CHMOD "${VELTRANO_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
list(APPEND VELTRANO_TEST_ENVIRONMENT "XDG_RUNTIME_DIR=${VELTRANO_TEST_RUNTIME_DIR}")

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

# The test programs' own sources are compiled without optimisation: they
# call into the optimised libraries, which do the work a test measures, and
# at -O2 they took twice as long to compile and made up forty per cent of a
# clean build (on two cores, the build was four fifths of the test command).
set(VELTRANO_TEST_OPTIMISATION "-O0" CACHE STRING "Optimisation of the test programs' own sources")

# veltrano_add_gtest(<name> SOURCES <files...> LIBS <libs...> [OWN_MAIN] [LOCALE <locale>] [FIRST])
# Builds one GoogleTest executable and registers its cases with CTest.
# OWN_MAIN: the sources bring their own main() (Qt tests that need an application object).
# LOCALE: the cases run with LC_ALL and LANG set to this locale in place of the
# pinned "C" (a test that the program does not follow the locale).
# FIRST: the program holds a case that runs for half a minute or more on two
# cores; ctest starts its cases before the others (a COST above theirs), so
# that such a case never starts near the end of a run and holds it up while
# the other cores have nothing left. A build folder's first run has no times
# of its own to order by; later runs order by the times they measured.
# Every test program hashes passwords with the minimum limits
# (tests/support/MinimumPasswordLimits.cpp).
function(veltrano_add_gtest name)
  cmake_parse_arguments(ARG "OWN_MAIN;FIRST" "LOCALE" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VELTRANO_TEST_OPTIMISATION})
  # Every test source parses the test framework and the standard headers it
  # pulls in; the programs share one precompiled header for them per set of
  # flags. Deferred to the end of the folder, when the program links all it
  # will, which decides the flags.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _veltrano_share_pch ${name} test)")
  # Most of a test source's compile time goes to parsing the headers it shares
  # with its neighbours; compiling the sources of a program in batches parses
  # them once per batch.
  if(VELTRANO_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELTRANO_UNITY_TESTS_BATCH_SIZE})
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
  set(cost)
  if(ARG_FIRST)
    set(cost COST 1000)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED veltrano_pg ${cost})
endfunction()

# veltrano_precompile(<target>)
# Precompiles the headers most sources of a library include, so that each
# source stops reparsing them. A library that links Qt itself holds screens
# and gets the Qt widget headers too; one that does not gets the standard
# headers only (a Qt precompiled header costs more to load than it saves in
# a source that includes no Qt). Libraries compiled with the same flags
# share one precompiled header: it is built once, by a small target of its
# own per kind and set of Qt modules (the modules decide the definitions and
# include folders, which must match for the compiler to take it; CMake
# compiles with -Winvalid-pch, so a header the compiler refuses shows as a
# warning rather than only as a slower build).
set(VELTRANO_PRECOMPILED_STANDARD_HEADERS
  <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
  <span> <string> <string_view> <utility> <vector>)
set(VELTRANO_PRECOMPILED_QT_HEADERS
  <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QKeyEvent> <QLabel>
  <QLineEdit> <QPushButton> <QString> <QVBoxLayout> <QWidget>)

# Sets <out> to the Qt targets in the link closure of <target>, sorted.
function(_veltrano_qt_modules target out)
  set(queue "${target}")
  set(seen "${target}")
  set(modules)
  while(queue)
    list(POP_FRONT queue current)
    _veltrano_direct_links(${current} items)
    foreach(item IN LISTS items)
      # Qt's own targets are followed too (Widgets brings Gui and Core),
      # so that the same modules always read the same.
      if(item MATCHES "^Qt[0-9]*::")
        list(APPEND modules "${item}")
      endif()
      if(TARGET "${item}" AND NOT item IN_LIST seen)
        list(APPEND seen "${item}")
        list(APPEND queue "${item}")
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES modules)
  list(SORT modules)
  set(${out} "${modules}" PARENT_SCOPE)
endfunction()

# veltrano_unity(<target>)
# Compiles a library's sources in batches. At -O2 a library source spends
# much of its time on the inline functions and templates of the headers it
# shares with its neighbours (the strings, containers and Qt classes each of
# them instantiates and optimises again); a batch does that once. The
# database, report and widget libraries, all of whose sources are batched,
# compiled in about two thirds of the time.
# The sources of cmake/UnityAlone.cmake, whose file-local names another source
# of their library shares, are compiled alone.
include(${CMAKE_CURRENT_LIST_DIR}/UnityAlone.cmake)
function(veltrano_unity target)
  if(NOT VELTRANO_UNITY_LIBRARIES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELTRANO_UNITY_LIBRARIES_BATCH_SIZE})
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(alone)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    if(relative IN_LIST VELTRANO_UNITY_ALONE)
      list(APPEND alone "${path}")
    endif()
  endforeach()
  if(alone)
    set_source_files_properties(${alone} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

function(veltrano_precompile target)
  if(NOT VELTRANO_PRECOMPILE_LIBRARIES)
    return()
  endif()
  set(kind standard)
  get_target_property(own_links ${target} LINK_LIBRARIES)
  foreach(item IN LISTS own_links)
    if(item MATCHES "^Qt[0-9]*::")
      set(kind qt)
      break()
    endif()
  endforeach()
  _veltrano_share_pch(${target} ${kind})
endfunction()

# Makes <target> use the precompiled header of <kind> (standard, qt or test)
# built for the Qt modules it links, adding the target that builds it on
# first use. The builder compiles like its users: a library's as position
# independent code, a test program's as an executable's, with the same
# definitions the modules bring.
function(_veltrano_share_pch target kind)
  _veltrano_qt_modules(${target} modules)
  # Qt's test module defines each program's own build folder
  # (QT_TESTCASE_BUILDDIR), which no precompiled header can match for all of
  # them; the shared one is built without the module, whose definitions the
  # headers in it never read.
  list(REMOVE_ITEM modules Qt6::Test)
  set(headers ${VELTRANO_PRECOMPILED_STANDARD_HEADERS})
  if(kind STREQUAL "qt")
    list(APPEND headers ${VELTRANO_PRECOMPILED_QT_HEADERS})
  elseif(kind STREQUAL "test")
    list(APPEND headers <gtest/gtest.h>)
    # A program that links the widgets drives screens: nearly every batch of
    # its sources parses the widget headers, which cost more than the test
    # framework does. The application header comes with them, as their
    # sources create or find the application object.
    if("Qt6::Widgets" IN_LIST modules)
      list(APPEND headers ${VELTRANO_PRECOMPILED_QT_HEADERS} <QApplication>)
    endif()
  endif()
  set(donor veltrano_pch_${kind})
  foreach(module IN LISTS modules)
    string(REGEX REPLACE "^Qt[0-9]*::" "" name "${module}")
    string(APPEND donor "_${name}")
  endforeach()
  if(NOT TARGET ${donor})
    set(source ${CMAKE_BINARY_DIR}/veltrano_pch/${donor}.cpp)
    if(kind STREQUAL "test")
      file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled header the test programs share.\nint main() { return 0; }\n")
      add_executable(${donor} ${source})
      target_link_libraries(${donor} PRIVATE ${modules} GTest::gtest)
      # The header is taken only by sources compiled as it was.
      target_compile_options(${donor} PRIVATE ${VELTRANO_TEST_OPTIMISATION})
    else()
      file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled header the libraries share.\n")
      add_library(${donor} OBJECT ${source})
      target_link_libraries(${donor} PRIVATE ${modules})
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
