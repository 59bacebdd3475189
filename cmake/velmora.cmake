# Helpers that keep every folder's CMakeLists.txt a few lines long.
include(GoogleTest)

if(VELMORA_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
endif()

# Precompiled headers: the common standard headers and (for tests) GoogleTest are
# parsed once per preset into two donor targets, and every library and test
# reuses their .gch instead of parsing ~100k lines per file. All targets of a
# preset share one set of flags, which a reused header needs. Off, or under a
# compiler other than GCC or clang, each file parses its headers as before.
option(VELMORA_PCH "Reuse one precompiled header per preset in every library and test" ON)
# Only what most files include anyway: a bigger header costs every file that
# loads it (json or <filesystem> would add more load time than they save, and
# so did <ranges>, <thread>, <memory_resource> and <charconv>). The second line
# is what the engine's rx, tasks and scene headers bring into most files.
set(VELMORA_PCH_HEADERS
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <span> <stdexcept>
  <string> <string_view> <typeinfo> <utility> <variant> <vector>
  <array> <atomic> <chrono> <cmath> <compare> <concepts> <coroutine> <exception> <iterator> <mutex>
  <unordered_map>)
set(_velmora_pch OFF)
if(VELMORA_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  set(_velmora_pch ON)
  add_library(velmora_pch_library OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
  target_precompile_headers(velmora_pch_library PRIVATE ${VELMORA_PCH_HEADERS})
  if(VELMORA_BUILD_TESTS)
    add_library(velmora_pch_test OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
    # Same usage requirements as a test executable, so the flags match.
    target_link_libraries(velmora_pch_test PRIVATE GTest::gmock GTest::gtest_main)
    target_precompile_headers(velmora_pch_test PRIVATE ${VELMORA_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang compiles CMake's generated header as a main file and warns of its pragma;
    # without a timestamp in the header, ccache can cache the files that load it.
    add_compile_options(-Wno-pragma-system-header-outside-header "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# True when `target` links, directly or through its dependencies, a library that
# adds compile flags of its own (the desktop front end's SDL adds -D_DEFAULT_SOURCE),
# which a reused header cannot take.
function(_velmora_has_own_flags target out)
  set(todo ${target})
  set(seen)
  set(found FALSE)
  while(todo)
    list(POP_FRONT todo item)
    # GoogleTest's own flags are in the test header already.
    if(item IN_LIST seen OR NOT TARGET ${item} OR item MATCHES "^GTest::")
      continue()
    endif()
    list(APPEND seen ${item})
    # pkg-config targets carry their defines as raw options.
    get_target_property(opts ${item} INTERFACE_COMPILE_OPTIONS)
    if(opts MATCHES "-D|-pthread")
      set(found TRUE)
      break()
    endif()
    get_target_property(type ${item} TYPE)
    get_target_property(deps ${item} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(APPEND todo ${deps})
    endif()
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${item} LINK_LIBRARIES)
      if(deps)
        list(APPEND todo ${deps})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# velmora_use_pch(target [TEST]): lets a hand-made target (a tool, a benchmark)
# reuse the preset's precompiled header; a target with flags of its own gets a
# header of its own instead.
function(velmora_use_pch target)
  if(NOT _velmora_pch)
    return()
  endif()
  _velmora_has_own_flags(${target} own)
  if(own)
    if("TEST" IN_LIST ARGN)
      target_precompile_headers(${target} PRIVATE ${VELMORA_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
    else()
      target_precompile_headers(${target} PRIVATE ${VELMORA_PCH_HEADERS})
    endif()
    return()
  endif()
  if("TEST" IN_LIST ARGN AND TARGET velmora_pch_test)
    target_precompile_headers(${target} REUSE_FROM velmora_pch_test)
  else()
    target_precompile_headers(${target} REUSE_FROM velmora_pch_library)
  endif()
endfunction()

# CI compiles a library's files together, four to a file, so they parse their headers and
# make their shared instantiations once: a clean build's libraries cost about a fifth
# less. Four is about as cheap as eight and keeps the last compiles of a build short;
# all of a library in one file costs more. A library's files therefore never define the
# same file-local name, and headers name a top-level namespace from the root
# (`::User::`) where a nested one of that name exists.
option(VELMORA_UNITY_LIBRARIES "Compile each library's files together" OFF)
set(VELMORA_UNITY_LIBRARIES_BATCH 4 CACHE STRING "Library files compiled to one file when VELMORA_UNITY_LIBRARIES is on (0: all)")

# velmora_library(name SOURCES ... DEPS ...): one library per folder; a folder
# without sources becomes an interface library.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VELMORA_LINKING_TARGETS ${name})
  if(ARG_SOURCES)
    add_library(${name} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    velmora_use_pch(${name})
    if(VELMORA_UNITY_LIBRARIES)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_LIBRARIES_BATCH})
      # GCC takes a source included by the unity file for a header, and warns of a
      # file-local type inside a coroutine frame or a class as if several files could
      # see it; each source is still included once.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

option(VELMORA_UNITY_TESTS "Compile each test target's files together" OFF)
set(VELMORA_UNITY_TESTS_BATCH 8 CACHE STRING "Test files compiled to one file when VELMORA_UNITY_TESTS is on (0: all)")
set(VELMORA_UNITY_TESTS_EXCLUDED velmora_engine_di_test)

# velmora_test(name SOURCES ... DEPS ... [LABELS ...]): one GoogleTest executable per library; its
# tests carry the labels given ("window": a program in a window under Xvfb).
function(velmora_test name)
  if(NOT VELMORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY VELMORA_LINKING_TARGETS ${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  velmora_use_pch(${name} TEST)
  # CI compiles sibling test files together, eight to a file, so they share their kits'
  # instantiations. Sibling test files therefore keep their helpers' names apart (a helper
  # two files need goes in the folder's test kit; where many names repeat, each file's
  # helpers sit in a namespace named after the file). The listed target's files still
  # reuse names and stay one file each.
  if(VELMORA_UNITY_TESTS AND NOT name IN_LIST VELMORA_UNITY_TESTS_EXCLUDED)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_TESTS_BATCH})
  endif()
  set(labels)
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    # One variable per property: the discovered tests' properties are written one
    # list item per argument, so "A=1;B=2" would set A alone.
    PROPERTIES ENVIRONMENT "VELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "VELMORA_BUILD_DIR=set:${PROJECT_BINARY_DIR}"
               ${labels})
endfunction()

# velmora_add_subfolders([EXCLUDE name...]): adds every direct sub-folder that
# has a CMakeLists.txt, in name order, less the excluded ones. Aggregating
# folders (board/, foundations/, tools/, bench/) use it so each sub-folder owns
# its own build file.
function(velmora_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(child IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# velmora_check_links(): every velmora_* name that a library or test links is a
# target of this configure. Otherwise CMake passes the name to the linker as a
# system library, and a narrower VELMORA_MODULES that leaves a needed folder out
# would fail at link time without saying which folder. It also writes
# velmora_targets.txt (each target's folder, sources and direct links), from
# which tools/layer_check holds every library to linking what it includes.
function(velmora_check_links)
  get_property(targets GLOBAL PROPERTY VELMORA_LINKING_TARGETS)
  set(lines)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    list(APPEND lines "target ${target} ${type} ${folder}")
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(deps ${target} LINK_LIBRARIES)
      get_target_property(sources ${target} SOURCES)
      foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
        list(APPEND lines "source ${target} ${path}")
      endforeach()
    endif()
    foreach(dep IN LISTS deps)
      if(NOT dep MATCHES "^velmora_")
        continue()
      endif()
      if(NOT TARGET ${dep})
        message(FATAL_ERROR "${target} links ${dep}, which no configured folder declares: "
                            "add its folder to VELMORA_MODULES")
      endif()
      list(APPEND lines "link ${target} ${dep}")
    endforeach()
  endforeach()
  list(JOIN lines "\n" text)
  file(WRITE ${PROJECT_BINARY_DIR}/velmora_targets.txt "${text}\n")
endfunction()
