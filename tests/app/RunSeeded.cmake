# run_seeded(SEED SCRIPT OUT_VAR [extra options...]): one headless run of the game with an
# in-memory store, the seed and the input script DATA/SCRIPT; fails the test unless it exits 0.
function(run_seeded seed script out_var)
  execute_process(COMMAND "${CINDERWOOD}" --headless --store :memory: --seed ${seed} ${ARGN}
    --input "${DATA}/${script}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "seed ${seed}: exit ${rc}, expected 0\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Two runs with the same seed give the same snapshot lines.
function(expect_reproducible seed script out_var)
  run_seeded(${seed} ${script} first ${ARGN})
  run_seeded(${seed} ${script} second ${ARGN})
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "the same seed gave different snapshots\nfirst:\n${first}\nsecond:\n${second}")
  endif()
  set(${out_var} "${first}" PARENT_SCOPE)
endfunction()
