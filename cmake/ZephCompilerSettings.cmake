# Compiler settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Shared libraries export only what is marked for export.
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Warnings for our own code; third-party sources compiled into a target opt out per file.
add_library(zeph_warnings INTERFACE)
target_compile_options(zeph_warnings INTERFACE -Wall -Wextra)

if(ZEPH_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(ZEPH_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(NOT ZEPH_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZEPH_SANITIZE must be thread, address or empty")
endif()

# A shared library binds its own symbols to its own definitions, so the program's
# copy of the base runtime (linked statically) never shares state with the library's.
function(zeph_shared_library_defaults target)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
endfunction()
