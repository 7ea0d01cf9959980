# eggborn_module(NAME <name> [DEPS <targets...>] [PUBLIC_DEPS <targets...>])
# Builds every .cpp of the calling folder (recursively) into the static library eggborn_<name>.
# Headers are included as "platform/prefs/PrefStore.h", "core/Messenger.h" and so on.
function(eggborn_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PUBLIC_DEPS" ${ARGN})
  # Every module is linked into the game executable.
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    # A header-only module is still a target others can link.
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(eggborn_${M_NAME} STATIC ${_src})
  target_include_directories(eggborn_${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(eggborn_${M_NAME} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_DEPS})
  target_compile_definitions(eggborn_${M_NAME} PUBLIC EGGBORN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(eggborn_main_deps INTERFACE eggborn_${M_NAME})
  eggborn_fast_build(eggborn_${M_NAME})
endfunction()

# eggborn_test(NAME <name> DEPS <targets...>)
# Builds every .cpp of the calling folder into the test program test_<name>, registered with CTest
# one suite at a time.
function(eggborn_test)
  cmake_parse_arguments(T "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    message(STATUS "test_${T_NAME}: no test sources yet")
    return()
  endif()
  add_executable(test_${T_NAME} ${_src})
  target_include_directories(test_${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  eggborn_fast_test_build(test_${T_NAME})
  # One CTest test per suite (see EggbornTestSuites.cmake), listed after each link.
  set(_suites ${CMAKE_CURRENT_BINARY_DIR}/test_${T_NAME}_suites.cmake)
  add_custom_command(TARGET test_${T_NAME} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:test_${T_NAME}> -D OUT=${_suites}
      "-DENV=SDL_VIDEODRIVER=offscreen|SDL_AUDIODRIVER=dummy|EGGBORN_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      -P ${CMAKE_SOURCE_DIR}/cmake/EggbornTestSuites.cmake
    VERBATIM)
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/test_${T_NAME}_include.cmake)
  file(WRITE ${_include} "if(EXISTS [==[${_suites}]==])\n  include([==[${_suites}]==])\nelse()\n"
    "  add_test(test_${T_NAME}_NOT_BUILT test_${T_NAME}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
