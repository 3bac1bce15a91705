# The app around the game, as a player goes through it: the title, a new game, pause, save and
# quit to the title, Continue. The continued game has the items it was left with.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -DWORK_DIR=<dir> -P AppShell.cmake

include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
play_script(input-menu-round.txt STORE "${WORK_DIR}/prefs.db" OPTIONS --scene menu SNAPSHOTS 6 LINES lines)
list(GET lines 0 title)
list(GET lines 1 playing)
list(GET lines 2 paused)
list(GET lines 3 still)
list(GET lines 4 back)
list(GET lines 5 continued)

function(field line name out)
  string(REGEX MATCH "\"${name}\":(\"[^\"]*\"|[-0-9.eE+]+|true|false)" m "${line}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

has("${title}" [["scene":"menu"]] [["paused":false,"page":"title"]])
has("${playing}" [["scene":"survival1game"]] [["paused":false,"page":""]] [["inventory_open":false]])
has("${paused}" [["paused":true,"page":"pause"]])
has("${back}" [["scene":"menu"]] [["page":"title"]])
has("${continued}" [["scene":"survival1game"]] [["paused":false]])
# Time stood still while paused.
field("${paused}" time t1)
field("${still}" time t2)
if(NOT t1 STREQUAL t2)
  message(FATAL_ERROR "game time went on while paused: ${t1} -> ${t2}")
endif()
# The items the game was left with are the ones it continues with (the start items once).
field("${playing}" items left)
field("${continued}" items again)
if(left STREQUAL "" OR NOT left STREQUAL again)
  message(FATAL_ERROR "items left: ${left}\nitems continued: ${again}")
endif()
# The first-run key was made, the settings were not touched.
execute_process(COMMAND "${CINDERWOOD}" prefs --store "${WORK_DIR}/prefs.db" get onit OUTPUT_VARIABLE onit)
string(STRIP "${onit}" onit)
if(NOT onit STREQUAL "0")
  message(FATAL_ERROR "onit is '${onit}', expected 0")
endif()
