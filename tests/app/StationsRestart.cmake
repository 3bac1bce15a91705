# A base survives a restart: a first start places a campfire, a furnace and an anvil, the
# script fills the campfire and the furnace and quits; a second run in a fresh process loads
# the store and quits again, and every placement and item record it writes back is the same
# (the same pieces at the same places and rotations, with the same contents).
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -DWORK_DIR=<dir> -P StationsRestart.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(store "${WORK_DIR}/prefs.db")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

function(scene_records out)
  run_cinderwood(list err prefs --store "${store}" list)
  string(REGEX MATCHALL "OBJ[^\n]*" records "${list}")
  set(${out} "${records}" PARENT_SCOPE)
endfunction()

play_script(input-stations-fill.txt STORE "${store}"
            STDERR_HAS "put: put 3 Stick into fuel" "put: put 2 Raw Meat into input" "put: put 5 Wood into fuel"
                       "put: put 3 Iron Ore into input")
scene_records(first)
# Campfire 0 with 3 Stick (2) and 2 Raw Meat (18); Furnace 1 with 5 Wood (0) and 3 Iron Ore (4).
foreach(record "OBJTYPE\tstring\tCampfire,Furnace,Anvil," "OBJFUEL0\tstring\t2,3" "OBJINPUT0\tstring\t18,2"
               "OBJFUEL1\tstring\t0,5" "OBJINPUT1\tstring\t4,3" "OBJITMTYPE2\tstring\tAnvil")
  list(FIND first "${record}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "first run: record '${record}' missing\n${first}")
  endif()
endforeach()

run_cinderwood(out err --headless --store "${store}" --frames 30)
scene_records(second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the restart changed the base\nbefore: ${first}\nafter:  ${second}")
endif()
