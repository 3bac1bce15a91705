# A seeded headless run of two minutes of game time with 20 creatures is reproducible: the
# same seed gives the same snapshot lines, world hash and creatures included.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -P CreaturesDeterminism.cmake

include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

play_script(input-creatures.txt SEED 21 OPTIONS --fps 30 REPRODUCIBLE OUT first)
string(REGEX MATCHALL "\"kind\":" kinds "${first}")
list(LENGTH kinds n)
if(NOT n EQUAL 60)
  message(FATAL_ERROR "expected 3 snapshots of 20 creatures, found ${n} creature entries\n${first}")
endif()
string(REGEX MATCHALL "\"world\":\"[0-9a-f]+\"" worlds "${first}")
list(LENGTH worlds w)
if(NOT w EQUAL 3)
  message(FATAL_ERROR "expected 3 world hashes\n${first}")
endif()
list(GET worlds 1 at60)
list(GET worlds 2 at120)
if(at60 STREQUAL at120)
  message(FATAL_ERROR "the world did not change between 60 s and 120 s: ${at60}")
endif()
