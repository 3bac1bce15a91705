# has(TEXT PART...): fails the test unless every PART stands in TEXT (a snapshot line, say).
function(has text)
  foreach(part ${ARGN})
    string(FIND "${text}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "'${part}' missing from:\n${text}")
    endif()
  endforeach()
endfunction()

# lacks(TEXT PART...): fails the test if any PART stands in TEXT.
function(lacks text)
  foreach(part ${ARGN})
    string(FIND "${text}" "${part}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "'${part}' stands in:\n${text}")
    endif()
  endforeach()
endfunction()

# has_match(TEXT REGEX WHAT): fails the test unless TEXT matches REGEX; WHAT says what that means.
function(has_match text regex what)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for '${regex}' in:\n${text}")
  endif()
endfunction()
