# qvr_library(): declares the library of the current folder with its tests, benchmarks and fuzzers.
#
#   qvr_library(
#     DEPS        <targets>...   # linked PUBLIC by the library (other folders, imported targets)
#     TEST_DEPS   <targets>...   # extra links of the test executable
#     BENCH_DEPS  <targets>...   # extra links of the benchmark executable
#     FUZZ_DEPS   <targets>...   # extra links of the fuzz targets
#     SOURCES     <files>...     # extra (generated) sources of the library
#   )
#
# By convention, for the folder a/b (library a_b):
#   a/b/*.cpp                 the library (an INTERFACE library when there is none)
#   a/b/*_test.cpp            GoogleTest tests, one executable a_b_tests, discovered by CTest
#   bench/a_b/*.cpp           Google Benchmark benchmarks, one executable bench_a_b (label bench)
#   fuzz/a_b/<name>.cpp       one libFuzzer target fuzz_<name> per file; its seed corpus
#   fuzz/a_b/corpus/<name>/   runs as an ordinary test (label fuzz) when QVR_FUZZ is off
#
# Build time (scripts/build-times reports it; keep new folders to its budget):
# - The standard headers, and for tests GoogleTest with them, are compiled once per build tree
#   into precompiled headers that every library and test executable reuses instead of parsing
#   them again in each file; those that link the message catalogue reuse one that holds it as
#   well (GCC; clang builds parse as usual). QVR_PCH=OFF turns this off.
# - In builds with debug information (dev, ci), test files, generated sources (SOURCES in the
#   build tree) and the sources of benchmarks and fuzz targets compile at -Og: test code is
#   assertions and fixtures, generated code tables and the special members of records, and those
#   builds only smoke-run the benchmarks and replay the fuzz seeds (benchmarks are measured in
#   the bench preset); their optimisation buys little there while it costs most of their build
#   at -O2, under the sanitizers above all. The libraries keep the build type's optimisation,
#   full debug information, and every sanitizer stays on. Test, generated, benchmark and fuzz
#   sources carry line tables only (a fifth of a test file's build): failures, backtraces and
#   breakpoints by line work in them, their local variables are not shown.
option(QVR_PCH "Reuse precompiled standard and GoogleTest headers" ON)
set(QVR_TEST_COMPILE_OPTIONS)
set(QVR_GENERATED_COMPILE_OPTIONS)
if(CMAKE_BUILD_TYPE MATCHES "Deb")
  set(QVR_TEST_COMPILE_OPTIONS -Og -g1)
  set(QVR_GENERATED_COMPILE_OPTIONS -Og -g1)
endif()
set(QVR_PCH_STD_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque>
  <exception> <filesystem> <functional> <limits> <map> <memory> <optional> <span> <stdexcept>
  <string> <string_view> <type_traits> <unordered_map> <utility> <vector>)
set(qvr_use_pch OFF)
if(QVR_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(qvr_use_pch ON)
endif()

# A target that only compiles a precompiled header of `headers` for others to reuse.
function(qvr_pch_target target)
  cmake_parse_arguments(ARG "" "" "HEADERS;OPTIONS;LINK" ${ARGN})
  set(source "${CMAKE_BINARY_DIR}/qvr_pch/${target}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// The precompiled header's own translation unit.\n")
  add_library(${target} OBJECT "${source}")
  target_compile_options(${target} PRIVATE ${ARG_OPTIONS})
  target_link_libraries(${target} PRIVATE ${ARG_LINK})
  target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
endfunction()

# Most files of the player model and of the game code that talks to it include message headers:
# every message header together costs about 10 s to parse and instantiate and 4 s more of debug
# information, the larger ones a second or two each. These targets reuse a precompiled header
# that holds the whole catalogue as well (tests with GoogleMock and JSON), which costs about a
# second to load: libraries that are or directly link `player`, and the tests of libraries that
# are or directly link `player` or `net_dispatch`. Elsewhere most files include no message and
# the bigger header would cost more than it saves. What a target links is known once every
# folder is declared.
set(QVR_PCH_CATALOGUE_HEADERS [["net/messages/Messages.h"]])
if(qvr_use_pch)
  qvr_pch_target(qvr_pch_library HEADERS ${QVR_PCH_STD_HEADERS})
  qvr_pch_target(qvr_pch_catalogue_library HEADERS ${QVR_PCH_STD_HEADERS} ${QVR_PCH_CATALOGUE_HEADERS}
                 LINK net_messages)
  if(QVR_TESTS)
    qvr_pch_target(qvr_pch_test HEADERS ${QVR_PCH_STD_HEADERS} <gtest/gtest.h>
                   OPTIONS ${QVR_TEST_COMPILE_OPTIONS} LINK GTest::gtest)
    qvr_pch_target(qvr_pch_catalogue_test
                   HEADERS ${QVR_PCH_STD_HEADERS} <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
                           ${QVR_PCH_CATALOGUE_HEADERS}
                   OPTIONS ${QVR_TEST_COMPILE_OPTIONS}
                   LINK GTest::gmock GTest::gtest nlohmann_json::nlohmann_json net_messages)
  endif()
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL qvr_assign_pch)
endif()

# What `target` links directly, targets and outside libraries.
function(qvr_direct_links target out)
  set(links)
  get_target_property(type "${target}" TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own "${target}" LINK_LIBRARIES)
    if(own)
      list(APPEND links ${own})
    endif()
  endif()
  get_target_property(public "${target}" INTERFACE_LINK_LIBRARIES)
  if(public)
    list(APPEND links ${public})
  endif()
  list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# The precompiled header of each library and test executable of qvr_library.
function(qvr_assign_pch)
  foreach(role library test)
    get_property(targets GLOBAL PROPERTY QVR_PCH_${role}_TARGETS)
    foreach(target IN LISTS targets)
      if(role STREQUAL "test")
        string(REGEX REPLACE "_tests$" "" library ${target})
        set(keys player net_dispatch)
      else()
        set(library ${target})
        set(keys player)
      endif()
      qvr_direct_links(${library} links)
      list(APPEND links ${library})
      set(catalogue OFF)
      foreach(key IN LISTS keys)
        if(key IN_LIST links)
          set(catalogue ON)
        endif()
      endforeach()
      if(catalogue)
        set(pch qvr_pch_catalogue_${role})
      else()
        set(pch qvr_pch_${role})
      endif()
      set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${pch})
      add_dependencies(${target} ${pch})
    endforeach()
  endforeach()
endfunction()

function(qvr_library)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;BENCH_DEPS;FUZZ_DEPS;SOURCES" ${ARGN})

  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" name "${rel}")

  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  list(APPEND sources ${ARG_SOURCES})
  foreach(source IN LISTS ARG_SOURCES)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE generated)
    if(generated AND source MATCHES "\\.cpp$")
      set_source_files_properties("${source}" PROPERTIES COMPILE_OPTIONS
                                  "${QVR_GENERATED_COMPILE_OPTIONS}")
    endif()
  endforeach()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(qvr_use_pch)
      set_property(GLOBAL APPEND PROPERTY QVR_PCH_library_TARGETS ${name})  # qvr_assign_pch
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(QVR_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    set_target_properties(${name}_tests PROPERTIES QVR_ROLE test)  # for the layer check
    target_compile_definitions(${name}_tests PRIVATE
      QVR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      QVR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    target_compile_options(${name}_tests PRIVATE ${QVR_TEST_COMPILE_OPTIONS})
    if(qvr_use_pch)
      set_property(GLOBAL APPEND PROPERTY QVR_PCH_test_TARGETS ${name}_tests)  # qvr_assign_pch
    endif()
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      # One label, "unit:" and the program, for scripts/test: a list would not reach the tests.
      PROPERTIES LABELS "unit:${name}_tests")
  endif()

  file(GLOB benches CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/${name}/*.cpp")
  if(QVR_BENCH AND benches)
    add_executable(bench_${name} ${benches})
    target_link_libraries(bench_${name} PRIVATE ${name} ${ARG_BENCH_DEPS} qvr_bench_main)
    add_dependencies(benchmarks bench_${name})
    target_compile_options(bench_${name} PRIVATE ${QVR_TEST_COMPILE_OPTIONS})
    if(qvr_use_pch)
      target_precompile_headers(bench_${name} REUSE_FROM qvr_pch_library)
    endif()
    # A smoke run: every benchmark once with a minimal time; figures are reported, never asserted.
    add_test(NAME bench_${name} COMMAND bench_${name} --benchmark_min_time=0.001)
    set_tests_properties(bench_${name} PROPERTIES LABELS "bench;${name};bench_${name}")
  endif()

  file(GLOB fuzzers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/${name}/*.cpp")
  foreach(fuzzer IN LISTS fuzzers)
    get_filename_component(stem "${fuzzer}" NAME_WE)
    add_executable(fuzz_${stem} "${fuzzer}")
    target_link_libraries(fuzz_${stem} PRIVATE ${name} ${ARG_FUZZ_DEPS})
    if(qvr_use_pch)
      target_precompile_headers(fuzz_${stem} REUSE_FROM qvr_pch_library)
    endif()
    if(QVR_FUZZ)
      target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
    else()
      target_compile_options(fuzz_${stem} PRIVATE ${QVR_TEST_COMPILE_OPTIONS})
      target_link_libraries(fuzz_${stem} PRIVATE qvr_fuzz_corpus_main)
      if(QVR_TESTS)
        add_test(NAME fuzz_${stem}_corpus
          COMMAND fuzz_${stem} "${CMAKE_SOURCE_DIR}/fuzz/${name}/corpus/${stem}")
        set_tests_properties(fuzz_${stem}_corpus PROPERTIES LABELS "fuzz;${name};fuzz_${stem}")
      endif()
    endif()
  endforeach()
endfunction()

# qvr_test_kit(<Kit>_test.cpp [<more>_test.cpp...] DEPS <targets>...): after qvr_library, a test kit of
# the folder compiled once into <library>_testkit, which the folder's tests and other folders' tests link (TEST_DEPS),
# instead of compiling the kit's fakes and fixtures in every file that uses them. The file keeps its
# _test name for the layer check and leaves the folder's own test program. Benchmarks that drive a
# scene link it too (BENCH_DEPS): with the benchmarks on and the tests off it is built only for them.
function(qvr_test_kit source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(kit_sources ${source} ${ARG_UNPARSED_ARGUMENTS})  # a kit of several files lists them all first
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" name "${rel}")
  if(NOT TARGET ${name}_tests)
    if(QVR_BENCH)
      add_library(${name}_testkit STATIC EXCLUDE_FROM_ALL ${kit_sources})
      target_link_libraries(${name}_testkit PUBLIC ${name} ${ARG_DEPS} GTest::gmock)
      set_target_properties(${name}_testkit PROPERTIES QVR_ROLE test)
    endif()
    return()
  endif()
  add_library(${name}_testkit STATIC ${kit_sources})
  target_link_libraries(${name}_testkit PUBLIC ${name} ${ARG_DEPS} GTest::gmock)
  target_compile_options(${name}_testkit PRIVATE ${QVR_TEST_COMPILE_OPTIONS})
  set_target_properties(${name}_testkit PROPERTIES QVR_ROLE test)  # for the layer check
  if(qvr_use_pch)
    target_precompile_headers(${name}_testkit REUSE_FROM qvr_pch_catalogue_test)
  endif()
  get_target_property(tests ${name}_tests SOURCES)
  foreach(kit_source IN LISTS kit_sources)
    list(REMOVE_ITEM tests "${CMAKE_CURRENT_SOURCE_DIR}/${kit_source}")
  endforeach()
  set_target_properties(${name}_tests PROPERTIES SOURCES "${tests}")
  target_link_libraries(${name}_tests PRIVATE ${name}_testkit)
endfunction()
