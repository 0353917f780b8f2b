# FindLlhttp: the llhttp HTTP/RTSP parser, built from the generated C sources that the
# Debian package node-llhttp installs (no shared library is packaged).
#
# Defines Llhttp_FOUND and the static, position-independent target llhttp::llhttp.

find_path(LLHTTP_INCLUDE_DIR llhttp.h
  PATHS /usr/share/include /usr/include /usr/local/include
  PATH_SUFFIXES llhttp)
find_path(LLHTTP_SOURCE_DIR llhttp.c
  PATHS /usr/share/llhttp /usr/share/node-llhttp /usr/local/share/llhttp)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Llhttp
  REQUIRED_VARS LLHTTP_INCLUDE_DIR LLHTTP_SOURCE_DIR)

if(Llhttp_FOUND AND NOT TARGET llhttp::llhttp)
  add_library(zeph_llhttp STATIC
    ${LLHTTP_SOURCE_DIR}/api.c
    ${LLHTTP_SOURCE_DIR}/http.c
    ${LLHTTP_SOURCE_DIR}/llhttp.c)
  target_include_directories(zeph_llhttp SYSTEM PUBLIC ${LLHTTP_INCLUDE_DIR})
  # Generated third-party code: not held to our warning set.
  target_compile_options(zeph_llhttp PRIVATE -w)
  set_target_properties(zeph_llhttp PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(COMMAND zeph_fuzz_instrument)
    zeph_fuzz_instrument(zeph_llhttp)
  endif()
  add_library(llhttp::llhttp ALIAS zeph_llhttp)
endif()
mark_as_advanced(LLHTTP_INCLUDE_DIR LLHTTP_SOURCE_DIR)
