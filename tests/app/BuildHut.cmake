# A headless player builds a small hut by command: nine foundations, three walls and a
# doorway make 13 pieces; destroying the middle foundation brings down the walls on it.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -DWORK_DIR=<dir> -P BuildHut.cmake

include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${CINDERWOOD}" --headless --store "${WORK_DIR}/prefs.db" --input "${DATA}/input-build-hut.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "exit ${rc}, expected 0\nstdout: ${out}\nstderr: ${err}")
endif()
string(FIND "${err}" "cannot place" refused)
if(NOT refused EQUAL -1)
  message(FATAL_ERROR "a placement was refused\nstderr: ${err}")
endif()
string(FIND "${err}" "destroyed Wooden Foundation at 23 " destroyed)
if(destroyed EQUAL -1)
  message(FATAL_ERROR "the middle foundation was not destroyed\nstderr: ${err}")
endif()

string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected two snapshots\nstdout: ${out}")
endif()
list(GET lines 0 before)
list(GET lines 1 after)
# The hut's 13 pieces beside the three stations a first start sets out (pieces too).
has("${before}" [=["pieces":16,]=]
    [=["pieces_by_kind":{"Anvil": 1, "Campfire": 1, "Furnace": 1, "Wooden Doorway": 1, "Wooden Foundation": 9, "Wooden Wall": 3}]=])
# Two of the walls stand on the middle foundation (the other two snapped to its neighbours).
has("${after}" [=["pieces":13,]=]
    [=["pieces_by_kind":{"Anvil": 1, "Campfire": 1, "Furnace": 1, "Wooden Doorway": 1, "Wooden Foundation": 8, "Wooden Wall": 1}]=])
