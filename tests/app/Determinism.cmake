# A seeded whole-game run is reproducible: the same seed and input script give the same
# snapshot lines, world hash included; another seed changes the world.
# The final world hash of seed 7 is pinned in tests/data/input-determinism.world (one known
# value a line): any change to what the seeded game does shows here. When the world changes on
# purpose (new content, a new rule), write the new value with
#   cmake -DCINDERWOOD=build/default/cinderwood -DDATA=tests/data -DUPDATE=ON -P tests/app/Determinism.cmake
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> [-DUPDATE=ON] -P Determinism.cmake

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

# The "world" and "items" fields of the last snapshot line of `out`.
function(last_fields out world_var items_var)
  string(REGEX MATCHALL "\"world\":\"[0-9a-f]+\"" worlds "${out}")
  string(REGEX MATCHALL "\"items\":\"[^\"]*\"" items "${out}")
  list(LENGTH worlds n)
  list(LENGTH items m)
  if(NOT n EQUAL 3 OR NOT m EQUAL 3)
    message(FATAL_ERROR "expected 3 snapshots with a 'world' hash and 'items', got ${n} and ${m}\n${out}")
  endif()
  list(GET worlds -1 world)
  list(GET items -1 item)
  set(${world_var} "${world}" PARENT_SCOPE)
  set(${items_var} "${item}" PARENT_SCOPE)
endfunction()

play_script(input-determinism.txt SEED 7 REPRODUCIBLE OUT first)
last_fields("${first}" world7 items7)

string(REGEX REPLACE "\"world\":\"([0-9a-f]+)\"" "\\1" hash7 "${world7}")
set(pinned_file "${DATA}/input-determinism.world")
if(UPDATE)
  file(WRITE "${pinned_file}" "${hash7}\n")
  message(STATUS "pinned the world hash of seed 7: ${hash7}")
else()
  file(STRINGS "${pinned_file}" pinned)
  if(NOT hash7 IN_LIST pinned)
    message(FATAL_ERROR "the final world hash of seed 7 is ${hash7}, pinned: ${pinned}. If the world changed "
      "on purpose, pin the new value: cmake -DCINDERWOOD=<exe> -DDATA=tests/data -DUPDATE=ON -P tests/app/Determinism.cmake")
  endif()
endif()

# The script really played: the wood (20) left slot 0 for slot 9, the arrows were thrown away.
string(REGEX MATCH "\"items\":\"-1,1,-1,28,-1,-1,-1,-1,-1,0,[^|]*\\|-1,14,-1,1,-1,-1,-1,-1,-1,20," moved "${items7}")
if(NOT moved)
  message(FATAL_ERROR "the drags did not move the items as scripted: ${items7}")
endif()

# The thrown arrows take a random rotation from the game's generator, so the seed reaches
# the world: the final hash differs, while what the player carries does not.
play_script(input-determinism.txt SEED 8 OUT other)
last_fields("${other}" world8 items8)
if(world8 STREQUAL world7)
  message(FATAL_ERROR "seeds 7 and 8 gave the same world ${world7}")
endif()
if(NOT items8 STREQUAL items7)
  message(FATAL_ERROR "the seed changed the items: ${items7} / ${items8}")
endif()
