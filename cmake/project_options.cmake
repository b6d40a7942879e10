# Warnings and sanitizers shared by every target of the project.

# A developer's rebuilds reuse compiled objects through ccache where it is installed; no build
# needs it (CI disables it: a fresh clone is measured as it is).
find_program(VORNIKEL_CCACHE ccache)
if(VORNIKEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VORNIKEL_CCACHE})
endif()

add_library(vornikel_options INTERFACE)
# No contraction into fused multiply-adds: every vector path must round as the SSE2 one does.
target_compile_options(vornikel_options INTERFACE -Wall -Wextra -ffp-contract=off)
if(VORNIKEL_WERROR)
  target_compile_options(vornikel_options INTERFACE -Werror)
endif()
target_include_directories(vornikel_options INTERFACE ${PROJECT_SOURCE_DIR})

set(VORNIKEL_SANITIZE "" CACHE STRING "Sanitizers: address, thread or empty")
if(VORNIKEL_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(VORNIKEL_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(VORNIKEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# One library target per folder: its sources are the .cpp files beneath it.
# A folder without sources yet is an interface target, so dependants link it already.
function(vornikel_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(ARGN)
    list(FILTER sources EXCLUDE REGEX "${ARGN}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  vornikel_link(${name} vornikel_options)
endfunction()

# Links a folder library to what it needs, whether it has sources yet or not.
function(vornikel_link name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
