# One static library per engine module or game subsystem, made of every source in its
# folder, so that adding a file needs no CMake change.

add_library(cw_warnings INTERFACE)
target_compile_options(cw_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter)
# CI builds with warnings as errors (scripts/test), so that a new warning cannot land unseen.
option(CW_WERROR "Treat compiler warnings as errors" OFF)
if(CW_WERROR)
  target_compile_options(cw_warnings INTERFACE -Werror)
endif()

# cw_module(NAME FOLDER [DEPS ...] [PRIVATE_DEPS ...])
function(cw_module name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE cw_warnings ${ARG_PRIVATE_DEPS})
endfunction()
