# A seeded fight: a wolf kills the standing player, who respawns at the start (not at the
# night cannibals' points across the lake), kills the wolf with the axe and takes its loot.
# The same seed gives the same fight twice.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P Fight.cmake
include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")
play_script(input-fight.txt SEED 7 REPRODUCIBLE MATCHING "[^\n]*\"snapshot\"[^\n]*|[^\n]*\"deaths\"[^\n]*"
            SNAPSHOTS 6 LINES lines)
list(GET lines 0 bitten)
list(GET lines 1 dead)
list(GET lines 2 respawned)
list(GET lines 3 won)
list(GET lines 4 opened)
list(GET lines 5 looted)
set(wolf_attacks "\"kind\":\"wolf\",\"position\":\\[[^]]*\\],\"health\":60,\"goal\":\"KillPlayer\"")
has_match("${bitten}" "${wolf_attacks}" "the wolf goes for the player")
has_match("${bitten}" "\"vitals\":{\"health\":[1-9][0-9](\\.[0-9]+)?," "the bites hurt")
has_match("${bitten}" "\"deaths\":0" "alive while bitten")
has_match("${dead}" "\"deaths\":1" "the wolf killed him")
has_match("${dead}" "\"vitals\":{\"health\":0," "dead")
has_match("${respawned}" "\"vitals\":{\"health\":100," "full health after the respawn")
has_match("${respawned}" "\"player\":{\"position\":\\[2(49|50)[.0-9e-]*,[-0-9.e]+,(99|100)[^0-9]" "respawned at the start")
has_match("${won}" "\"kind\":\"wolf\",\"position\":\\[[^]]*\\],\"health\":0," "the axe killed the wolf")
has_match("${won}" "\"deaths\":1" "he did not die again")
has_match("${opened}" "\"inventory_open\":true" "the body opens as loot")
# Raw Meat (18) x2 and Animal Fat (8) x1 in the emptied inventory.
has_match("${looted}" "\"items\":\"18,8,(-1,)*\\|2,1," "the wolf's loot is taken")
message(STATUS "fight: ${looted}")
