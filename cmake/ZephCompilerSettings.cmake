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
# Clang checks the lock annotations (base/thread_annotations.h); a finding fails the build.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(zeph_warnings INTERFACE -Wthread-safety -Werror=thread-safety)
endif()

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
# Every symbol must resolve when the library is linked, except in clang's sanitizer builds:
# clang links its sanitizer runtime only into programs, so a library's __asan_*/__ubsan_*/
# __tsan_* references stay open until the program that loads it supplies them.
function(zeph_shared_library_defaults target)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
  if(NOT (ZEPH_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# In fuzz builds, third-party and generated parsers compiled into our targets carry the same
# coverage instrumentation as the fuzzers, so the fuzzers are guided through them too. The
# instrumentation's hooks come from the sanitizer runtime every program of such a build links.
function(zeph_fuzz_instrument target)
  if(ZEPH_BUILD_FUZZERS AND ZEPH_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
