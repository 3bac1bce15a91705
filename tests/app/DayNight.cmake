# Sleeps through a night in a bag and dies: the snapshots show day turning to night, the
# morning after the sleep, and the player respawned at the bag with full vitals.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P DayNight.cmake
include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")
play_script(input-day-night.txt MATCHING "[^\n]*\"snapshot\"[^\n]*|[^\n]*\"day_state\"[^\n]*" SNAPSHOTS 4 LINES lines)
list(GET lines 0 dusk)
list(GET lines 1 night)
list(GET lines 2 morning)
list(GET lines 3 respawned)
has_match("${dusk}" "\"day_state\":\"Day\"" "dusk is still day")
has_match("${dusk}" "\"looking_at\":\"Sleeping Bag\"" "the player looks at the bag")
has_match("${night}" "\"day_state\":\"Night\"" "night has fallen")
has_match("${morning}" "\"day_state\":\"Day\"" "the sleep ends by day")
has_match("${morning}" "\"time_of_day\":0\\.3[3-9]" "the sleep ends at the wake-up hour (08:00 is 0.333)")
has_match("${respawned}" "\"deaths\":1" "the player died once")
has_match("${respawned}" "\"health\":100," "full health after the respawn")
has_match("${respawned}" "\"stamina\":100," "full stamina after the respawn")
has_match("${respawned}" "\"hunger\":(100|9[0-9])" "hunger refilled at the respawn")
has_match("${respawned}" "\"thirst\":(100|9[0-9])" "thirst refilled at the respawn")
# The bag lies a metre ahead of (240, 120); the spawn point is at (250, 100), the ledge beyond it.
has_match("${respawned}" "\"position\":\\[2(39|40|41|42)[.0-9e-]*,[-0-9.e]+,1(19|20|21|22|23)[.,]" "respawned at the bag")
message(STATUS "day and night: ${respawned}")
