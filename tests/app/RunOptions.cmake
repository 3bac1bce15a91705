# Options and scripts the executable must refuse clearly, the snapshot fields of the view,
# and screenshots taken by a script.
# cmake -DCINDERWOOD=<exe> -DWORK_DIR=<dir> -P RunOptions.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# expect(<exit> <text stderr holds> args...): stdout is returned in `out`.
function(expect expected_rc expected_err)
  execute_process(COMMAND "${CINDERWOOD}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE err)
  if(NOT rc STREQUAL expected_rc)
    message(FATAL_ERROR "cinderwood ${ARGN}: exit ${rc}, expected ${expected_rc}\nstdout: ${stdout}\nstderr: ${err}")
  endif()
  string(FIND "${err}" "${expected_err}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "cinderwood ${ARGN}: stderr does not say '${expected_err}':\n${err}")
  endif()
  set(out "${stdout}" PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/Has.cmake")

# A folder given as the script is no empty script (which would run forever on the real save).
expect(2 "is a folder, not an input script" --headless --store :memory: --input "${WORK_DIR}")
# A log that cannot be written is refused, not ignored.
expect(2 "cannot write the log file" --headless --store :memory: --frames 1 --log "${WORK_DIR}/no/such/dir/x.log")
# A headless run that nothing ends is refused; a script without quit does not end it either.
file(WRITE "${WORK_DIR}/no-quit.txt" "0.5 snapshot\n")
expect(2 "a headless run needs an end" --headless --store :memory:)
expect(2 "a headless run needs an end" --headless --store :memory: --input "${WORK_DIR}/no-quit.txt")
expect(0 "" --headless --store :memory: --seconds 0.1)
# Negative counts say what is wanted, without a 300-digit range.
expect(105 "--frames: must be 0 or more" --headless --frames -3)
expect(105 "--seconds: must be 0 or more" --headless --seconds -1)
# An unknown scene names the ones there are.
expect(2 "unknown scene 'nope' (the scenes: 'menu', 'survival1game')" --headless --store :memory: --frames 1 --scene nope)

# Snapshots tell whether the inventory is open and where the view camera is and looks.
file(WRITE "${WORK_DIR}/view.txt" "0.2 snapshot\n0.5 tap Tab\n0.7 snapshot\n1 quit\n")
expect(0 "" --headless --store :memory: --input "${WORK_DIR}/view.txt")
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected two snapshot lines:\n${out}")
endif()
list(GET lines 0 closed)
list(GET lines 1 open)
has("${closed}" [["inventory_open":false]])
has("${open}" [["inventory_open":true]])
set(number "-?[0-9.]+(E[-+][0-9]+)?")
foreach(line "${closed}" "${open}")
  if(NOT line MATCHES "\"camera\":{\"position\":\\[${number},${number},${number}\\],\"forward\":\\[${number},${number},${number}\\]}")
    message(FATAL_ERROR "no camera position and forward direction in: ${line}")
  endif()
endforeach()

# `screenshot FILE` in a script writes the picture then; --screenshot with a script shoots
# after its last command (here a script without quit). Without a window the command fails.
# (A window run steps real time, up to 0.25 s a frame on a loaded machine: a second apart.)
file(WRITE "${WORK_DIR}/shoot.txt" "0.3 screenshot ${WORK_DIR}/during.png\n1 tap Tab\n2 snapshot\n")
expect(0 "" --store :memory: --input "${WORK_DIR}/shoot.txt" --screenshot "${WORK_DIR}/after.png")
has("${out}" [["inventory_open":true]])
foreach(png during after)
  if(NOT EXISTS "${WORK_DIR}/${png}.png")
    message(FATAL_ERROR "${png}.png was not written")
  endif()
endforeach()
file(WRITE "${WORK_DIR}/headless-shot.txt" "0.1 screenshot ${WORK_DIR}/never.png\n0.2 quit\n")
expect(4 "no screenshot without a window" --headless --store :memory: --input "${WORK_DIR}/headless-shot.txt")

# A window nobody can close stops after ten seconds' worth of frames (--fps 1: ten frames),
# unless its script quits: then the script ends the run, however long it is.
file(WRITE "${WORK_DIR}/long.txt" "2.5 snapshot\n2.6 quit\n")
expect(0 "" --store :memory: --fps 1 --input "${WORK_DIR}/long.txt")
has("${out}" [["inventory_open":false]])
