# Building a deliverable library out of layers.
#
# Each layer folder of a library is an object library registered with zeph_add_layer().
# zeph_finish_library() then makes, from the objects of every registered layer:
#   - the shared library that ships (hidden visibility; only marked symbols are exported), and
#   - a static library <prefix>_internal that tests link to reach the layers' internals.

# zeph_add_layer(<prefix> <layer> SOURCES ... [PUBLIC_LIBRARIES ...] [PRIVATE_LIBRARIES ...])
function(zeph_add_layer prefix layer)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBRARIES;PRIVATE_LIBRARIES;DEFINITIONS" ${ARGN})
  set(target ${prefix}_${layer})
  add_library(${target} OBJECT ${ARG_SOURCES})
  get_property(include_dirs GLOBAL PROPERTY ${prefix}_INCLUDE_DIRS)
  target_include_directories(${target} PUBLIC ${include_dirs})
  target_compile_definitions(${target} PUBLIC ${ARG_DEFINITIONS})
  target_link_libraries(${target}
    PUBLIC ${ARG_PUBLIC_LIBRARIES}
    PRIVATE zeph_warnings ${ARG_PRIVATE_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY ${prefix}_LAYERS ${target})
endfunction()

# zeph_library_include_dirs(<prefix> dirs...): include folders every layer of the library sees.
function(zeph_library_include_dirs prefix)
  set_property(GLOBAL APPEND PROPERTY ${prefix}_INCLUDE_DIRS ${ARGN})
endfunction()

# zeph_finish_library(<prefix> <shared target> VERSION_SCRIPT <file>
#                     [OUTPUT_NAME name] [SOVERSION n])
# Hidden visibility keeps our own code private; the linker version script names what is
# exported and also keeps out the standard-library template instances that would otherwise
# be exported as weak symbols.
function(zeph_finish_library prefix shared_target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;SOVERSION;VERSION_SCRIPT" "" ${ARGN})
  get_property(layers GLOBAL PROPERTY ${prefix}_LAYERS)
  if(NOT layers)
    return()  # the library has no layer yet
  endif()
  set(objects "")
  foreach(layer IN LISTS layers)
    list(APPEND objects $<TARGET_OBJECTS:${layer}>)
  endforeach()

  add_library(${shared_target} SHARED ${objects})
  target_link_libraries(${shared_target} PRIVATE ${layers})
  get_property(include_dirs GLOBAL PROPERTY ${prefix}_INCLUDE_DIRS)
  list(GET include_dirs 0 public_include_dir)
  target_include_directories(${shared_target} INTERFACE ${public_include_dir})
  zeph_shared_library_defaults(${shared_target})
  set(version_script ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_VERSION_SCRIPT})
  target_link_options(${shared_target} PRIVATE -Wl,--version-script=${version_script})
  set_property(TARGET ${shared_target} APPEND PROPERTY LINK_DEPENDS ${version_script})
  if(ARG_OUTPUT_NAME)
    set_target_properties(${shared_target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  endif()
  if(ARG_SOVERSION)
    set_target_properties(${shared_target} PROPERTIES
      SOVERSION ${ARG_SOVERSION} VERSION ${ARG_SOVERSION})
  endif()

  add_library(${prefix}_internal STATIC ${objects})
  target_link_libraries(${prefix}_internal PUBLIC ${layers})
endfunction()
