# has(TEXT PART...): fails the test unless every PART stands in TEXT (a snapshot line, say).
function(has text)
  foreach(part ${ARGN})
    string(FIND "${text}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "'${part}' missing from:\n${text}")
    endif()
  endforeach()
endfunction()
