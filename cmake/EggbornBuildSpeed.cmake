# What keeps a cold build short on a two-core machine (scripts/test on a clean clone):
# - one precompiled header of the standard library and glm that every library and program of the
#   game reuses, and one with GoogleTest besides for the test programs: parsing these headers was
#   half of each file's compile;
# - test programs compiled a few files at a time (unity batches) and at -O1: their code drives the
#   game, which is built as everywhere else;
# - the LLVM linker when it is there (a few dozen programs link the whole game).
# EGGBORN_FAST_BUILD=OFF builds every file on its own, as a check that each includes what it uses.
option(EGGBORN_FAST_BUILD "Precompiled headers, unity batches for the tests, the LLVM linker" ON)

set(EGGBORN_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <sstream> <stdexcept>
  <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>)

# The carriers' defines: glm's two, harmless where glm is not used.
set(_pch_defines GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
set(EGGBORN_TEST_BATCH 4 CACHE STRING "Test files compiled together (0: all of a test program)")
# Optimised builds compile the tests at -O1 (a debug build keeps its own level).
set(EGGBORN_TEST_OPT $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)

if(EGGBORN_FAST_BUILD)
  find_program(EGGBORN_LLD ld.lld)
  if(EGGBORN_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
  # A precompiled header is used only with the defines it was made with, so the two carriers below
  # have those of the game's libraries and of the tests.
  add_library(eggborn_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(eggborn_pch PRIVATE glm::glm)
  target_compile_definitions(eggborn_pch PRIVATE EGGBORN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ${_pch_defines})
  target_precompile_headers(eggborn_pch PRIVATE ${EGGBORN_PCH_HEADERS})

  add_library(eggborn_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(eggborn_test_pch PRIVATE glm::glm GTest::gtest)
  target_compile_definitions(eggborn_test_pch PRIVATE EGGBORN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ${_pch_defines})
  target_compile_options(eggborn_test_pch PRIVATE ${EGGBORN_TEST_OPT})
  target_precompile_headers(eggborn_test_pch PRIVATE ${EGGBORN_PCH_HEADERS} <gtest/gtest.h>)
endif()

# Whether `target` compiles with SDL's flags (its pkg-config defines differ from the carriers').
function(_eggborn_uses_sdl target out)
  get_target_property(_libs ${target} LINK_LIBRARIES)
  set(${out} OFF PARENT_SCOPE)
  foreach(_lib IN LISTS _libs)
    if(_lib MATCHES "^PkgConfig::SDL2")
      set(${out} ON PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# eggborn_fast_build(<target>): the game's shared precompiled header for a library or program (call it
# after the target's target_link_libraries). A library on SDL makes its own when it has many files.
function(eggborn_fast_build target)
  if(NOT EGGBORN_FAST_BUILD)
    return()
  endif()
  target_compile_definitions(${target} PRIVATE ${_pch_defines})
  _eggborn_uses_sdl(${target} _sdl)
  if(NOT _sdl)
    target_precompile_headers(${target} REUSE_FROM eggborn_pch)
  else()
    get_target_property(_src ${target} SOURCES)
    list(LENGTH _src _count)
    if(_count GREATER 8)
      target_precompile_headers(${target} PRIVATE ${EGGBORN_PCH_HEADERS})
    endif()
  endif()
endfunction()

# eggborn_fast_test_build(<target>): the tests' precompiled header, unity batches and -O1.
function(eggborn_fast_test_build target)
  if(NOT EGGBORN_FAST_BUILD)
    return()
  endif()
  target_compile_definitions(${target} PRIVATE ${_pch_defines})
  target_compile_options(${target} PRIVATE ${EGGBORN_TEST_OPT})
  # A file that brings a namespace in (`using namespace engine;`) would bring it into the files batched
  # after it, where names like Picture then mean two things: such a program compiles file by file.
  get_target_property(_src ${target} SOURCES)
  set(_unity ON)
  foreach(_file IN LISTS _src)
    file(STRINGS ${_file} _using REGEX "^using namespace ")
    if(_using)
      set(_unity OFF)
    endif()
  endforeach()
  if(_unity)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${EGGBORN_TEST_BATCH})
    # In a batch each test file is an included file to GCC, so a fixture in the file's anonymous
    # namespace reads to it as a header's type with internal linkage: harmless here, and loud.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  _eggborn_uses_sdl(${target} _sdl)
  if(NOT _sdl)
    target_precompile_headers(${target} REUSE_FROM eggborn_test_pch)
  endif()
endfunction()
