# A headless player builds a small hut by command: nine foundations, three walls and a
# doorway make 13 pieces; destroying the middle foundation brings down the walls on it.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -DWORK_DIR=<dir> -P BuildHut.cmake

include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# No placement is refused, and the middle foundation is destroyed.
play_script(input-build-hut.txt STORE "${WORK_DIR}/prefs.db" STDERR_LACKS "cannot place"
            STDERR_HAS "destroyed Wooden Foundation at 23 " SNAPSHOTS 2 LINES lines)
list(GET lines 0 before)
list(GET lines 1 after)
# The hut's 13 pieces beside the three stations a first start sets out (pieces too).
has("${before}" [=["pieces":16,]=]
    [=["pieces_by_kind":{"Anvil": 1, "Campfire": 1, "Furnace": 1, "Wooden Doorway": 1, "Wooden Foundation": 9, "Wooden Wall": 3}]=])
# Two of the walls stand on the middle foundation (the other two snapped to its neighbours).
has("${after}" [=["pieces":13,]=]
    [=["pieces_by_kind":{"Anvil": 1, "Campfire": 1, "Furnace": 1, "Wooden Doorway": 1, "Wooden Foundation": 8, "Wooden Wall": 1}]=])
