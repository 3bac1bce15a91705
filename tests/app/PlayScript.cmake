# Runs of the game for the app tests (CINDERWOOD, DATA as cw_app_test passes them). Every run
# fails the test unless the game exits 0, and then says the command, the exit code, stdout and
# stderr.

# run_cinderwood(OUT_VAR ERR_VAR ARGS...): one run of the executable with ARGS; its stdout and
# stderr land in OUT_VAR and ERR_VAR.
function(run_cinderwood out_var err_var)
  execute_process(COMMAND "${CINDERWOOD}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL "0")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "cinderwood ${command}: exit ${rc}, expected 0\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# play_script(SCRIPT [STORE path] [SEED n] [OPTIONS opt...] [REPRODUCIBLE]
#             [STDERR_HAS text...] [STDERR_LACKS text...]
#             [MATCHING regex] [SNAPSHOTS n] [LINES var] [OUT var] [ERR var])
# Plays the input script DATA/SCRIPT headless on STORE (an in-memory one by default), with
# --seed n and the further OPTIONS when given. REPRODUCIBLE plays it twice and fails unless both
# runs print the same. Fails when stderr lacks a STDERR_HAS text or holds a STDERR_LACKS one
# (a refusal, say). LINES gets the parts of stdout that match MATCHING (default: each line, the
# snapshot lines); with SNAPSHOTS the test fails unless there are exactly n of them. OUT and ERR
# get the whole stdout and stderr (of the first run).
function(play_script script)
  cmake_parse_arguments(PARSE_ARGV 1 arg "REPRODUCIBLE" "STORE;SEED;MATCHING;SNAPSHOTS;LINES;OUT;ERR"
                        "OPTIONS;STDERR_HAS;STDERR_LACKS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "play_script(${script}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT DEFINED arg_STORE)
    set(arg_STORE :memory:)
  endif()
  set(command --headless --store "${arg_STORE}")
  if(DEFINED arg_SEED)
    list(APPEND command --seed ${arg_SEED})
  endif()
  list(APPEND command ${arg_OPTIONS} --input "${DATA}/${script}")

  run_cinderwood(out err ${command})
  if(arg_REPRODUCIBLE)
    run_cinderwood(again ignored ${command})
    if(NOT out STREQUAL again)
      message(FATAL_ERROR "${script}: two runs with the same seed gave different snapshots\n"
                          "first:\n${out}\nsecond:\n${again}")
    endif()
  endif()
  foreach(text IN LISTS arg_STDERR_HAS)
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${script}: stderr does not say '${text}'\nstderr: ${err}")
    endif()
  endforeach()
  foreach(text IN LISTS arg_STDERR_LACKS)
    string(FIND "${err}" "${text}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${script}: stderr says '${text}'\nstderr: ${err}")
    endif()
  endforeach()

  if(DEFINED arg_MATCHING)
    set(counted "parts of stdout matching '${arg_MATCHING}'")
  else()
    set(arg_MATCHING "[^\n]+")
    set(counted "lines of stdout")
  endif()
  string(REGEX MATCHALL "${arg_MATCHING}" lines "${out}")
  list(LENGTH lines count)
  if(DEFINED arg_SNAPSHOTS AND NOT count EQUAL arg_SNAPSHOTS)
    message(FATAL_ERROR "${script}: ${count} snapshots (${counted}), expected ${arg_SNAPSHOTS}\n"
                        "stdout: ${out}\nstderr: ${err}")
  endif()
  if(DEFINED arg_LINES)
    set(${arg_LINES} "${lines}" PARENT_SCOPE)
  endif()
  if(DEFINED arg_OUT)
    set(${arg_OUT} "${out}" PARENT_SCOPE)
  endif()
  if(DEFINED arg_ERR)
    set(${arg_ERR} "${err}" PARENT_SCOPE)
  endif()
endfunction()
