# Plays input scripts through `cinderwood --headless --input`, as a bot would.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P InputScript.cmake

include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

# A good script runs to its quit, exits 0 and prints its snapshots (log lines may sit between them).
play_script(input-walk.txt OUT out)
# Each line starts with these fields; the level's own fields ("world", "items") follow.
has("${out}" [[{"time":0.5,"frame":30,"scene":"survival1game",]] [[{"time":4,"frame":240,"scene":"survival1game",]])

# A bad script is refused before the run with exit 2 and every bad line named.
execute_process(COMMAND "${CINDERWOOD}" --headless --store :memory: --input "${DATA}/input-bad.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "2")
  message(FATAL_ERROR "bad script: exit ${rc}, expected 2\nstdout: ${out}\nstderr: ${err}")
endif()
foreach(line "input-bad.txt:3: unknown command 'jump'" "input-bad.txt:4: bad time 'x'"
             "input-bad.txt:5: unknown key 'Foo'" "input-bad.txt:6: bad mouse button '9'")
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "bad script: '${line}' missing from stderr\nstderr: ${err}")
  endif()
endforeach()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "bad script: the run started anyway\nstdout: ${out}")
endif()
