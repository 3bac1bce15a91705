# Ten minutes of game time with the vitals on: the run ends normally and every snapshot's
# vitals stay within 0..100.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P TenMinutes.cmake
include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")
# No error is logged, on either stream.
play_script(input-ten-minutes.txt STDERR_LACKS "[Error]" OUT out)
lacks("${out}" "[Error]")
string(REGEX MATCHALL "\"vitals\":{[^}]*}" fields "${out}")
string(REGEX MATCHALL "\"(health|stamina|hunger|thirst)\":[-0-9.e]+" values "${fields}")
list(LENGTH values count)
if(count LESS 12)
  message(FATAL_ERROR "ten minutes: expected three snapshots with four vitals each\nstdout: ${out}")
endif()
foreach(entry ${values})
  string(REGEX REPLACE ".*:" "" value "${entry}")
  if(value LESS 0 OR value GREATER 100)
    message(FATAL_ERROR "ten minutes: ${entry} is outside 0..100")
  endif()
endforeach()
message(STATUS "ten minutes: ${values}")
