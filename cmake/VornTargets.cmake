# Precompiled headers: the standard library headers most sources include, for the window layers the
# Qt headers under them, and for the tests GoogleTest's. They halve the parsing a fresh build spends
# on every file. Each kind is made once, by a target of its own that every library or test program of
# that kind reuses: the target carries none of a program's own definitions (GCC takes a precompiled
# header only where each macro it was made with is defined alike), and compiles nothing else.
set(VORN_CORE_TARGETS platform_core model model_tool solver_engine report_builders options_engine)
function(vorn_precompiled_headers name kind)
  set(layer core)
  foreach(dep IN LISTS ARGN)
    if(NOT dep IN_LIST VORN_CORE_TARGETS)
      set(layer ui)
    endif()
  endforeach()
  set(owner vorn_headers_${kind}_${layer})
  if(NOT TARGET ${owner})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vorn_headers.cpp CONTENT "// The precompiled headers' own target compiles nothing else.\n")
    add_library(${owner} OBJECT ${CMAKE_BINARY_DIR}/vorn_headers.cpp)
    target_precompile_headers(${owner} PRIVATE <vector> <string> <string_view> <algorithm> <functional> <memory>
      <map> <set> <unordered_map> <optional> <cstdint>)
    if(layer STREQUAL "ui")
      target_link_libraries(${owner} PRIVATE Qt6::Widgets Qt6::PrintSupport)
      target_precompile_headers(${owner} PRIVATE <QString> <QImage> <QWidget> <QApplication>)
    endif()
    if(kind STREQUAL "tests")
      # The test bodies' own optimisation (see vorn_tests).
      target_compile_options(${owner} PRIVATE -O0)
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      target_precompile_headers(${owner} PRIVATE <gtest/gtest.h> <filesystem> <fstream>)
    endif()
  endif()
  target_precompile_headers(${name} REUSE_FROM ${owner})
endfunction()

# A unity build (CMAKE_UNITY_BUILD, on unless the build is configured without it) compiles a folder's
# sources a few at a time in one translation unit. The sources listed in UnitySkips.cmake keep helpers
# of the same name as a neighbour's in their anonymous namespaces, and are compiled on their own.
include(${CMAKE_CURRENT_LIST_DIR}/UnitySkips.cmake)
function(vorn_unity_skips)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(relative IN_LIST VORN_UNITY_SKIPS)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# vorn_library(name DEPS ...): a static library from every .cpp of the current folder.
function(vorn_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose sources have not come yet stands for its dependencies.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/locale)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  vorn_unity_skips(${sources})
  vorn_precompiled_headers(${name} library ${name} ${ARG_DEPS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/locale)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# vorn_tests(name [NO_MAIN] [EACH_CASE] DEPS ...): one test program from every .cpp of the current
# folder, registered with ctest a test per GoogleTest suite, its cases run in one process: starting a
# program that links Qt costs more than most of its cases. EACH_CASE: a test per case, for programs
# whose cases each take seconds, so that ctest spreads them over the cores. NO_MAIN: the folder brings
# its own main (window tests create the Qt application there) instead of GoogleTest's. Tests run in
# their source folder so fixtures beside them are found by relative path; VORN_SHARED_DIR names the
# shared fixtures.
# The shared fixtures sit beside the source tree; a worktree one folder further down finds them
# beside its parent folder.
set(VORN_SHARED_DIR "${CMAKE_SOURCE_DIR}/../shared")
if(NOT EXISTS "${VORN_SHARED_DIR}" AND EXISTS "${CMAKE_SOURCE_DIR}/../../shared")
  set(VORN_SHARED_DIR "${CMAKE_SOURCE_DIR}/../../shared")
endif()
function(vorn_tests name)
  cmake_parse_arguments(ARG "NO_MAIN;EACH_CASE" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  vorn_unity_skips(${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    VORN_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    VORN_SHARED_DIR="${VORN_SHARED_DIR}"
    VORN_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  # The test bodies are built unoptimised for a quick build (a quarter less processor time than at -O1,
  # for 3% more in the tests); the code they test keeps the build's optimisation.
  target_compile_options(${name} PRIVATE -O0)
  vorn_precompiled_headers(${name} tests ${ARG_DEPS})
  if(ARG_EACH_CASE)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=${name} -D EXECUTABLE=$<TARGET_FILE:${name}>
      -D WORKING_DIRECTORY=${CMAKE_CURRENT_SOURCE_DIR} -D OUTPUT=${suites}
      -P ${CMAKE_SOURCE_DIR}/cmake/VornSuiteTests.cmake
    BYPRODUCTS ${suites} VERBATIM)
  # ctest reads the suites once the program is built; until then it names the program as not built.
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE ${include}
    "if(EXISTS [==[${suites}]==])\n"
    "  include([==[${suites}]==])\n"
    "else()\n"
    "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
