# Installs the build into WORK_DIR/prefix and runs the installed game there; then runs a copy
# of the executable that carries its own (broken) data in share/cinderwood/ beside it.
# cmake -DBUILD_DIR=<build> -DCINDERWOOD=<exe> -DWORK_DIR=<dir> -P InstalledTree.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${out}${err}")
endif()
foreach(file bin/cinderwood share/cinderwood/items.json)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the installed tree lacks ${file}")
  endif()
endforeach()

# run(<exe> <expected exit> <regex the output must match> args...)
function(run exe expected_rc regex)
  execute_process(COMMAND "${exe}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL expected_rc)
    message(FATAL_ERROR "${exe} ${ARGN}: exit ${rc}, expected ${expected_rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${regex}")
    message(FATAL_ERROR "${exe} ${ARGN}: printed [${out}${err}], expected to match [${regex}]")
  endif()
endfunction()

run("${prefix}/bin/cinderwood" 0 "prefix/share/cinderwood/items.json: 0 errors" content check)
run("${prefix}/bin/cinderwood" 0 "Content data from [^\n]*prefix/share/cinderwood \\(next to the executable\\)"
  --headless --store :memory: --frames 3)

# A copy that carries its data beside it reads that data, not the source tree's.
file(MAKE_DIRECTORY "${WORK_DIR}/moved/share")
file(COPY "${CINDERWOOD}" DESTINATION "${WORK_DIR}/moved")
file(COPY "${prefix}/share/cinderwood" DESTINATION "${WORK_DIR}/moved/share")
file(WRITE "${WORK_DIR}/moved/share/cinderwood/items.json" "{\"categories\": [{\"name\": \"A\", \"items\": [{\"name\": \"x\", \"stackSize\": 0}]}]}\n")
run("${WORK_DIR}/moved/cinderwood" 1 "moved/share/cinderwood/items.json: error: item \"x\"" content check)
run("${WORK_DIR}/moved/cinderwood" 3 "moved/share/cinderwood/items.json: error" --headless --store :memory: --frames 3)

# Passed: the two copies of the executable are only disk spent.
file(REMOVE_RECURSE "${WORK_DIR}")
