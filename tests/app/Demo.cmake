# The demo plays the bundled first day headless and says what happened, line by line, from the
# game's own happenings; standard output holds those lines alone.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P Demo.cmake
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")
run_cinderwood(out err --demo --headless)
set(expected
  "chopped a [A-Za-z]+ Tree: \\+[0-9]+ Wood"
  "crafted Campfire"
  "crafted Sleeping Bag"
  "placed Campfire"
  "placed Sleeping Bag"
  "night fell"
  "slept until 0[6-9]:[0-5][0-9]")
set(rest "${out}")
foreach(line IN LISTS expected)
  string(REGEX MATCH "(^|\n)${line}\n" found "${rest}")
  if(NOT found)
    message(FATAL_ERROR "demo: no line '${line}' after the ones before it\nstdout: ${out}")
  endif()
  string(FIND "${rest}" "${found}" at)
  string(LENGTH "${found}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^(chopped|mined) a [A-Za-z ]+: \\+[0-9]+ [A-Za-z ]+$|^(crafted|placed) [A-Za-z ]+$|^night fell$|^day broke$|^slept until [0-9:]+$")
    message(FATAL_ERROR "demo: a line that is no narration: '${line}'\nstdout: ${out}")
  endif()
endforeach()
if(out MATCHES "died")
  message(FATAL_ERROR "demo: the player died in the first day\nstdout: ${out}")
endif()
message(STATUS "demo:\n${out}")
