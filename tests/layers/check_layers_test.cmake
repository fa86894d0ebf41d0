# The layers' include check (cmake/check_layer_includes.cmake) on small
# fixture trees, each a src/ root with one layer folder, and on the real src/.
#   cmake -DCMAKE_DIR=<cmake/> -DFIXTURES=<tests/layers> -DSOURCE_ROOT=<src> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_DIR}/layers.cmake)

set(failures 0)
# Counts a failed case in the caller's scope, which is the file's.
macro(fail text)
  message(NOTICE "FAILED: ${text}")
  math(EXPR failures "${failures} + 1")
  set(failures ${failures} PARENT_SCOPE)
endmacro()

function(run_check root layer)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DSOURCE_ROOT=${root} -P ${PELMORA_LAYER_CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The check passes the layer, and says nothing.
function(expect_accepted root layer)
  run_check(${root} ${layer})
  if(NOT result EQUAL 0 OR output MATCHES "error:")
    fail("src/${layer} of ${root} should pass the check, but it gave ${result}:\n${output}")
  endif()
endfunction()

# The check fails the layer, naming exactly the faults given (each the start
# of its line: file, line and rule) and no other.
function(expect_refused root layer)
  run_check(${root} ${layer})
  if(result EQUAL 0)
    fail("src/${layer} of ${root} should fail the check, but it passed:\n${output}")
  endif()
  foreach(fault IN LISTS ARGN)
    string(FIND "${output}" "\n${fault}" at)
    string(FIND "${output}" "${fault}" at_start)
    if(at EQUAL -1 AND NOT at_start EQUAL 0)
      fail("src/${layer} of ${root}: no line starting \"${fault}\" in:\n${output}")
    endif()
  endforeach()
  string(REGEX MATCHALL ": error: " named "${output}")
  list(LENGTH named named_count)
  list(LENGTH ARGN expected_count)
  if(NOT named_count EQUAL expected_count)
    fail("src/${layer} of ${root}: ${named_count} faults named, ${expected_count} expected:\n${output}")
  endif()
endfunction()

expect_refused(${FIXTURES}/upward board
  "upward/board/reads_the_run.h:9: error: src/board includes \"run/run.h\" from the higher layer src/run: a layer includes only its own headers and those of the layers below it (platform < board < solver < run < ui < win32)")
expect_refused(${FIXTURES}/top_layer ui
  "top_layer/ui/opens_a_window.h:4: error: src/ui includes \"win32/control_window.h\" from the higher layer src/win32")
expect_refused(${FIXTURES}/outside_root run
  "outside_root/run/reaches_around.cpp:2: error: src/run includes \"../ui/status_text.h\", which is no header of a layer named from the src/ root"
  "outside_root/run/reaches_around.cpp:3: error: src/run includes \"status_text.h\", which is no header of a layer named from the src/ root")
expect_refused(${FIXTURES}/os_header platform
  "os_header/platform/asks_windows.cpp:6: error: src/platform includes <windows.h>, but the portable core includes no OS header")
expect_accepted(${FIXTURES}/os_header win32)

foreach(layer IN LISTS PELMORA_LAYERS)
  expect_accepted(${SOURCE_ROOT} ${layer})
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the layers' include check failed")
endif()
message(STATUS "the layers' include check refuses every planted include and passes src/")
