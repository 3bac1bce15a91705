# A headless player builds a small hut with the building plan, choosing each piece in the
# building menu and paying its materials: 7 pieces, and the inventory holds what is left.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -DWORK_DIR=<dir> -P BuildHutPlan.cmake

include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
play_script(input-build-hut-plan.txt STORE "${WORK_DIR}/prefs.db" SNAPSHOTS 2 LINES lines)
list(GET lines 0 walls)
list(GET lines 1 hut)
# The wall aimed at open ground was refused: three walls, paid 6 Wood each after the 10 Wood
# and 4 Stone of the foundation (the inventory's counts: Wood 20 + 60 in three slots, Stone 14 + 8).
has("${walls}" [=["pieces":7,]=] [=["Wooden Foundation": 1, "Wooden Wall": 3}]=]
    [=[|4,18,12,1,32,16,2,]=])
has("${hut}" [=["pieces":10,]=]
    [=["pieces_by_kind":{"Anvil": 1, "Campfire": 1, "Furnace": 1, "Wooden Doorway": 1, "Wooden Floor": 1, "Wooden Foundation": 1, "Wooden Roof": 1, "Wooden Wall": 3}]=])
# 80 Wood less 50, 22 Stone less 4, 2 Rope less 1.
has("${hut}" [=[|-1,18,12,1,14,16,1,]=])
