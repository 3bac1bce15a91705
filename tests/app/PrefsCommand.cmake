# Drives `cinderwood prefs` against a store in WORK_DIR, the way a tester would.
# cmake -DCINDERWOOD=<exe> -DWORK_DIR=<dir> -P PrefsCommand.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(store "${WORK_DIR}/prefs.db")

# run(<expected exit> <expected stdout> args...): stdout is compared exactly.
function(run expected_rc expected_out)
  execute_process(COMMAND "${CINDERWOOD}" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL expected_rc)
    message(FATAL_ERROR "cinderwood ${ARGN}: exit ${rc}, expected ${expected_rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
  if(NOT out STREQUAL expected_out)
    message(FATAL_ERROR "cinderwood ${ARGN}: printed [${out}], expected [${expected_out}]\nstderr: ${err}")
  endif()
  if(NOT expected_rc STREQUAL "0" AND err STREQUAL "")
    message(FATAL_ERROR "cinderwood ${ARGN}: failed without a message on stderr")
  endif()
endfunction()

run(0 "" prefs --store "${store}" set A 3 --int)
run(0 "3\n" prefs --store "${store}" get A)
# --store may also come first or last; negative numbers are values, not options.
run(0 "" --store "${store}" prefs set N -12 --int)
run(0 "-12\n" prefs get N --store "${store}")
run(0 "" prefs --store "${store}" set F 0.1 --float)
run(0 "0.1\n" prefs --store "${store}" get F)
run(0 "" prefs --store "${store}" set BIG 12345678 --float)
run(0 "1.234568E+07\n" prefs --store "${store}" get BIG)
run(0 "" prefs --store "${store}" set T "it's \"quoted\" & $HOME")
run(0 "it's \"quoted\" & $HOME\n" prefs --store "${store}" get T)
run(0 "" prefs --store "${store}" set TAB "a\tb" --string)
# A value that is not of the kind asked for changes nothing.
run(2 "" prefs --store "${store}" set A 1.5 --int)
run(0 "3\n" prefs --store "${store}" get A)
run(0 "A\tint\t3\nBIG\tfloat\t1.234568E+07\nF\tfloat\t0.1\nN\tint\t-12\nT\tstring\tit's \"quoted\" & $HOME\nTAB\tstring\ta\\tb\n"
    prefs --store "${store}" list)
run(1 "" prefs --store "${store}" get missing)
run(1 "" prefs --store "${store}" delete missing)
run(0 "" prefs --store "${store}" delete A)
run(1 "" prefs --store "${store}" get A)
run(0 "" prefs --store "${store}" delete-all)
run(0 "" prefs --store "${store}" list)

# A broken store is set aside and the command goes on with a fresh one.
file(WRITE "${WORK_DIR}/broken.db" "not a database at all, not a database at all, not a database at all")
run(1 "" prefs --store "${WORK_DIR}/broken.db" get A)
file(GLOB moved "${WORK_DIR}/broken.db.broken-*")
if(NOT moved)
  message(FATAL_ERROR "the broken store was not moved aside")
endif()
