# A seeded headless player selects the second hotbar slot, swings three times, eats from the
# inspector and quits; started again on the same store, the snapshot shows the same items,
# selected slot, held item, vitals and position, and the eaten meat is one less in the hotbar.
# The first run snapshots after the swings (the second slot) and before quitting.
# cmake -DCINDERWOOD=<exe> -DDATA=<tests/data> -DWORK_DIR=<dir> -P HotbarSave.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(store "${WORK_DIR}/prefs.db")

include("${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake")

function(run script out_var)
  play_script(${script} SEED 7 STORE "${store}" LINES lines OUT out ERR err)
  list(LENGTH lines count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${script}: no snapshot\nstdout: ${out}\nstderr: ${err}")
  endif()
  list(GET lines 0 firstLine)
  list(GET lines -1 lastLine)
  set(${out_var} "${lastLine}" PARENT_SCOPE)
  set(${out_var}_first "${firstLine}" PARENT_SCOPE)
  set(${out_var}_err "${err}" PARENT_SCOPE)
endfunction()

run(input-hotbar-save.txt first)
string(JSON index GET "${first_first}" hotbar_index)
if(NOT index EQUAL 1)
  message(FATAL_ERROR "the digit 2 did not select the second slot\n${first_first}")
endif()
# Tapping the meat in the open inventory's hotbar selected its slot too.
string(JSON index GET "${first}" hotbar_index)
if(NOT index EQUAL 2)
  message(FATAL_ERROR "the tapped slot is not the selected one\n${first}")
endif()

execute_process(COMMAND "${CINDERWOOD}" prefs --store "${store}" get HOTBAR OUTPUT_VARIABLE hotbar RESULT_VARIABLE rc)
# Stone Axe, Torch, and four of the five cooked meats left.
if(NOT rc STREQUAL "0" OR NOT hotbar MATCHES "^[0-9]+,[0-9]+,[0-9]+,-1,-1,-1,\\|1,1,4,")
  message(FATAL_ERROR "the saved hotbar does not show one meat eaten: '${hotbar}'\n${first_err}")
endif()

run(input-hotbar-restart.txt second)
foreach(field items hotbar_index equipped vitals)
  string(JSON a ERROR_VARIABLE e1 GET "${first}" ${field})
  string(JSON b ERROR_VARIABLE e2 GET "${second}" ${field})
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${field} differs after the restart:\n  before: ${a}\n  after:  ${b}")
  endif()
endforeach()
string(JSON a GET "${first}" player position)
string(JSON b GET "${second}" player position)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the position differs after the restart:\n  before: ${a}\n  after:  ${b}")
endif()
