# A seeded first day and night of a player who follows the first goals: he gathers, crafts
# an axe, a campfire and a sleeping bag, builds a hut, places the campfire and the bag from
# his hands (using them up), sleeps in the bag, and is alive and unhurt the next morning.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P FirstNightPrepared.cmake
include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/ItemCount.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

play_script(input-first-night-prepared.txt SEED 3 STDERR_LACKS "cannot place" "craft: refused" SNAPSHOTS 6 LINES lines)
list(GET lines 1 gathered)
list(GET lines 2 crafted)
list(GET lines 3 inside)
list(GET lines 4 night)
list(GET lines 5 morning)

# Ids in items.json: 0 Wood, 1 Stone, 2 Stick, 3 Rope, 6 Cloth, 9 Stone Axe, 22 Campfire,
# 26 Sleeping Bag. The gathered wood and the start's stone pay for the hut (foundation 10 wood
# and 4 stone, walls 3 x 6, doorway 8 wood and a rope), the campfire (3 wood, 5 stone) and
# the axe (3 stone): 39 wood and 12 stone.
function(at_least line id least what)
  count_of("${line}" ${id} n)
  if(n LESS ${least})
    message(FATAL_ERROR "${what}: ${n}, expected at least ${least}\n${line}")
  endif()
endfunction()
at_least("${gathered}" 0 39 "wood after two trees")
at_least("${gathered}" 1 12 "stone")
at_least("${gathered}" 2 2 "sticks for the axe")
foreach(made "9;1;the crafted axe (the start's is in the hotbar)" "22;1;a campfire" "26;1;a sleeping bag")
  list(GET made 0 id)
  list(GET made 1 least)
  list(GET made 2 what)
  at_least("${crafted}" ${id} ${least} "${what}")
endforeach()
has("${crafted}" [=["crafting":[]]=])

# The level's three stations, the hut, its campfire and the bag; both were used up placing them.
count_of("${inside}" 22 campfires)
count_of("${inside}" 26 bags)
if(NOT campfires EQUAL 0 OR NOT bags EQUAL 0)
  message(FATAL_ERROR "the campfire and the bag came out of the inventory\n${inside}")
endif()
has("${inside}" [=["equipped":null]=] [=["pieces_by_kind":{"Anvil": 1, "Campfire": 2, "Furnace": 1, "Sleeping Bag": 1, "Wooden Doorway": 1, "Wooden Foundation": 1, "Wooden Wall": 3}]=])
has("${night}" [=["day_state":"Night"]=] [=["deaths":0]=])
has("${morning}" [=["day_state":"Day"]=] [=["deaths":0]=] [=["health":100,]=] [=["looking_at":"Sleeping Bag"]=])
has_match("${morning}" "\"time_of_day\":0\\.3[3-9]" "the sleep ends at the wake-up hour (08:00 is 0.333)")
message(STATUS "the morning after: ${morning}")
