# A seeded first day and night of a player who ignores the first goals and stands at the
# spawn: alive in the afternoon and at midnight, dying of thirst before dawn, and dead (then
# respawned) by the next morning.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P FirstNightIdle.cmake
include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

play_script(input-first-night-idle.txt SEED 3 SNAPSHOTS 5 LINES lines)
list(GET lines 1 afternoon)
list(GET lines 2 midnight)
list(GET lines 3 beforeDawn)
list(GET lines 4 morning)

has("${afternoon}" [=["day_state":"Day"]=] [=["deaths":0]=] [=["health":100,]=])
has("${midnight}" [=["day_state":"Night"]=] [=["deaths":0]=])
has("${beforeDawn}" [=["day_state":"Night"]=] [=["deaths":0]=] [=["thirst":0,]=])
string(REGEX MATCH "\"health\":([0-9.e+-]+)" _ "${beforeDawn}")
if(NOT CMAKE_MATCH_1 LESS 50)
  message(FATAL_ERROR "thirst has cost half his health before dawn\n${beforeDawn}")
endif()
has("${morning}" [=["day_state":"Day"]=] [=["deaths":1]=])
message(STATUS "the morning after: ${morning}")
