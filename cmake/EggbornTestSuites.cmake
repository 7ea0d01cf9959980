# cmake -D EXE=<test program> -D OUT=<file> -D ENV=<VAR=value|VAR=value...> -P EggbornTestSuites.cmake
# Writes OUT, read by CTest: one test per GoogleTest suite of the program, which runs the suite's cases
# in one process. The game's tests start a whole game each; the sounds it makes at start-up are made
# once per process, which was most of a short case's time when every case had a process of its own.
# A suite whose every case is disabled is listed as disabled (those run by hand, see the README).
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${_rc}):\n${_out}${_err}")
endif()
string(REPLACE "|" ";" _env "${ENV}")

# Suite lines start in the first column and end in a dot (a parameter comment may follow); case lines
# are indented under them.
string(REGEX REPLACE "\r?\n" ";" _lines "${_out}")
set(_suites "")
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    list(APPEND _suites "${_suite}")
    set(_enabled_${_suite} OFF)
    if(NOT _suite MATCHES "(^|/)DISABLED_")
      set(_disabled_suite_${_suite} OFF)
    else()
      set(_disabled_suite_${_suite} ON)
    endif()
  elseif(_suite AND _line MATCHES "^  ([^ ]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT _disabled_suite_${_suite})
      set(_enabled_${_suite} ON)
    endif()
  endif()
endforeach()

set(_text "")
foreach(_suite IN LISTS _suites)
  string(APPEND _text "add_test([==[${_suite}]==] [==[${EXE}]==] [==[--gtest_filter=${_suite}.*]==])\n")
  string(APPEND _text "set_tests_properties([==[${_suite}]==] PROPERTIES ENVIRONMENT [==[${_env}]==]")
  if(NOT _enabled_${_suite})
    string(APPEND _text " DISABLED TRUE")
  endif()
  string(APPEND _text ")\n")
endforeach()
file(WRITE "${OUT}" "${_text}")
