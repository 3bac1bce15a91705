# A seeded bow shot: the player draws the bow, turns to a deer 15 m away and looses one
# arrow; the deer's health drops. The same seed gives the same shot twice.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P BowDeer.cmake
include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")
play_script(input-bow-deer.txt SEED 7 REPRODUCIBLE MATCHING "[^\n]*\"snapshot\"[^\n]*|[^\n]*\"creatures\"[^\n]*"
            SNAPSHOTS 2 LINES lines)
# The spawned deer is the last creature of each snapshot.
function(deer_health line out_var)
  string(REGEX MATCHALL "\\{\"kind\":\"deer\",\"position\":\\[[^]]*\\],\"health\":[0-9.]+" deer "${line}")
  list(GET deer -1 last)
  string(REGEX REPLACE ".*\"health\":" "" health "${last}")
  set(${out_var} "${health}" PARENT_SCOPE)
endfunction()
list(GET lines 0 before)
list(GET lines 1 after)
has("${before}" [["equipped":"Bow"]])
deer_health("${before}" health_before)
deer_health("${after}" health_after)
if(NOT health_after LESS health_before)
  message(FATAL_ERROR "bow: the deer's health did not drop (${health_before} -> ${health_after})\n${after}")
endif()
message(STATUS "bow: the deer's health ${health_before} -> ${health_after}")
