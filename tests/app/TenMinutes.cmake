# Ten minutes of game time with the vitals on: the run ends normally and every snapshot's
# vitals stay within 0..100.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P TenMinutes.cmake
execute_process(COMMAND "${CINDERWOOD}" --headless --store :memory: --input "${DATA}/input-ten-minutes.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "ten minutes: exit ${rc}, expected 0\nstdout: ${out}\nstderr: ${err}")
endif()
string(FIND "${err}${out}" "[Error]" failed)
if(NOT failed EQUAL -1)
  message(FATAL_ERROR "ten minutes: an error was logged\nstdout: ${out}\nstderr: ${err}")
endif()
string(REGEX MATCHALL "\"(health|stamina|hunger|thirst)\":[-0-9.e]+" values "${out}")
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
