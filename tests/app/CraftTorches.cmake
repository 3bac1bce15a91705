# A headless player crafts two torches: the store holds an inventory with their materials,
# the script opens the inventory, runs `craft Torch 2` and snapshots before and after.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -DWORK_DIR=<dir> -P CraftTorches.cmake

include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(store "${WORK_DIR}/prefs.db")
set(empty "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1")
# Stick (2), Cloth (6), Animal Fat (8): two of each.
set(items "2,6,8,${empty},|2,2,2,${empty},|-1,-1,-1,${empty},")
run_cinderwood(out err prefs --store "${store}" set ITEM "${items}")

# The craft command is accepted.
play_script(input-craft-torches.txt STORE "${store}" STDERR_HAS "craft: accepted: 2 Torch" SNAPSHOTS 2 LINES lines)
list(GET lines 0 before)
list(GET lines 1 after)
# Asked for: every material taken at once, one queue element for both torches.
has("${before}" [=["items":"-1,-1,-1,]=] [=["crafting":[{"item":"Torch","left":2,"shown":"2s (x2)"}]]=])
# After the recipe time: two torches (id 12, one per slot) and an empty queue.
has("${after}" [=["items":"12,12,-1,]=] [=["crafting":[]]=])
