# Building a deliverable library out of layers.
#
# Each layer folder of a library is an object library registered with zeph_add_layer().
# zeph_finish_library() then makes, from the objects of every registered layer:
#   - the shared library that ships (hidden visibility; only marked symbols are exported), and
#   - a static library <prefix>_internal that tests link to reach the layers' internals.
#
# A layer that declares its lower layers (DEPENDS) sees only its own folder, the library's
# public include folder and the folders of the layers it declares and, through them, of the
# layers those declare. It sees them through an include view: a folder in the build tree that
# holds a link to each visible layer folder, so "core/..." resolves only where core is visible.
# scripts/check-layers.py checks that every file includes only its own layer, the public
# folder and the layers its layer declares directly; the layer graph it reads is written to
# <build>/layers/<prefix>.json. A layer without DEPENDS still sees every folder of its library
# (and is left out of the check) until it declares its lower layers.

# zeph_library_include_dirs(<prefix> <public include folder> <layer root folder>)
# The public folder holds the library's exported interface; layers are included by their
# path below the root folder ("base/...", "core/...").
function(zeph_library_include_dirs prefix public_dir root_dir)
  set_property(GLOBAL PROPERTY ${prefix}_INCLUDE_DIRS ${public_dir} ${root_dir})
  set_property(GLOBAL PROPERTY ${prefix}_PUBLIC_DIR ${public_dir})
  set_property(GLOBAL PROPERTY ${prefix}_ROOT_DIR ${root_dir})
endfunction()

# zeph_add_layer(<prefix> <layer> [DEPENDS <lower layer>...] SOURCES ...
#                [PUBLIC_LIBRARIES ...] [PRIVATE_LIBRARIES ...] [DEFINITIONS ...]
#                [PRIVATE_INCLUDE_DIRS ...])
# The layer's folder is the folder of the CMakeLists.txt that calls this. DEPENDS names lower
# layers by their layer name (as registered before); a layer on nothing but the public folder
# writes DEPENDS with no name. PRIVATE_INCLUDE_DIRS are extra folders only this layer sees
# (the check lets only this layer include from them).
function(zeph_add_layer prefix layer)
  cmake_parse_arguments(ARG "" ""
    "DEPENDS;SOURCES;PUBLIC_LIBRARIES;PRIVATE_LIBRARIES;DEFINITIONS;PRIVATE_INCLUDE_DIRS" ${ARGN})
  set(target ${prefix}_${layer})
  add_library(${target} OBJECT ${ARG_SOURCES})
  get_property(root_dir GLOBAL PROPERTY ${prefix}_ROOT_DIR)
  get_property(public_dir GLOBAL PROPERTY ${prefix}_PUBLIC_DIR)
  file(RELATIVE_PATH folder ${root_dir} ${CMAKE_CURRENT_SOURCE_DIR})

  if(DEFINED ARG_DEPENDS OR "DEPENDS" IN_LIST ARG_KEYWORDS_MISSING_VALUES)
    set(declared TRUE)
    set(visible ${folder})
    set(dependency_targets "")
    foreach(dependency IN LISTS ARG_DEPENDS)
      if(NOT TARGET ${prefix}_${dependency})
        message(FATAL_ERROR "layer ${layer} depends on ${dependency}, which is not a layer of "
                            "${prefix} registered before it")
      endif()
      get_property(dependency_declared GLOBAL PROPERTY ${prefix}_LAYER_${dependency}_DECLARED)
      if(NOT dependency_declared)
        message(FATAL_ERROR "layer ${layer} depends on ${dependency}, which declares no DEPENDS")
      endif()
      get_property(dependency_visible GLOBAL PROPERTY ${prefix}_LAYER_${dependency}_VISIBLE)
      list(APPEND visible ${dependency_visible})
      list(APPEND dependency_targets ${prefix}_${dependency})
    endforeach()
    list(REMOVE_DUPLICATES visible)
    set(view_dir ${CMAKE_BINARY_DIR}/layer_include/${prefix}/${layer})
    _zeph_make_include_view(${view_dir} ${root_dir} "${visible}")
    target_include_directories(${target} PUBLIC ${public_dir} ${view_dir})
    target_link_libraries(${target} PUBLIC ${dependency_targets})
  else()
    set(declared FALSE)
    set(visible "")
    get_property(include_dirs GLOBAL PROPERTY ${prefix}_INCLUDE_DIRS)
    target_include_directories(${target} PUBLIC ${include_dirs})
  endif()
  target_include_directories(${target} PRIVATE ${ARG_PRIVATE_INCLUDE_DIRS})

  target_compile_definitions(${target} PUBLIC ${ARG_DEFINITIONS})
  target_link_libraries(${target}
    PUBLIC ${ARG_PUBLIC_LIBRARIES}
    PRIVATE zeph_warnings ${ARG_PRIVATE_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY ${prefix}_LAYERS ${target})
  set_property(GLOBAL APPEND PROPERTY ${prefix}_LAYER_NAMES ${layer})
  set_property(GLOBAL PROPERTY ${prefix}_LAYER_${layer}_DECLARED ${declared})
  set_property(GLOBAL PROPERTY ${prefix}_LAYER_${layer}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY ${prefix}_LAYER_${layer}_DEPENDS "${ARG_DEPENDS}")
  set_property(GLOBAL PROPERTY ${prefix}_LAYER_${layer}_VISIBLE "${visible}")
  set_property(GLOBAL PROPERTY ${prefix}_LAYER_${layer}_PRIVATE_INCLUDE_DIRS
               "${ARG_PRIVATE_INCLUDE_DIRS}")
endfunction()

# Makes <view_dir> hold a link to each visible folder at its path below the root, leaving out
# folders already inside another visible one.
function(_zeph_make_include_view view_dir root_dir visible)
  file(REMOVE_RECURSE ${view_dir})
  file(MAKE_DIRECTORY ${view_dir})
  foreach(folder IN LISTS visible)
    set(covered FALSE)
    foreach(other IN LISTS visible)
      string(LENGTH "${other}/" other_length)
      string(SUBSTRING "${folder}" 0 ${other_length} folder_start)
      if(NOT other STREQUAL folder AND folder_start STREQUAL "${other}/")
        set(covered TRUE)
      endif()
    endforeach()
    if(NOT covered)
      get_filename_component(parent ${view_dir}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${root_dir}/${folder} ${view_dir}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Writes the library's layer graph for scripts/check-layers.py.
function(_zeph_write_layer_graph prefix)
  get_property(root_dir GLOBAL PROPERTY ${prefix}_ROOT_DIR)
  get_property(public_dir GLOBAL PROPERTY ${prefix}_PUBLIC_DIR)
  get_property(names GLOBAL PROPERTY ${prefix}_LAYER_NAMES)
  set(json "{\"library\": \"${prefix}\", \"root\": \"${root_dir}\", \"public\": \"${public_dir}\",\n")
  string(APPEND json " \"layers\": [")
  set(separator "")
  foreach(name IN LISTS names)
    get_property(declared GLOBAL PROPERTY ${prefix}_LAYER_${name}_DECLARED)
    get_property(folder GLOBAL PROPERTY ${prefix}_LAYER_${name}_FOLDER)
    get_property(depends GLOBAL PROPERTY ${prefix}_LAYER_${name}_DEPENDS)
    get_property(private_dirs GLOBAL PROPERTY ${prefix}_LAYER_${name}_PRIVATE_INCLUDE_DIRS)
    if(declared)
      list(TRANSFORM depends PREPEND "\"")
      list(TRANSFORM depends APPEND "\"")
      list(JOIN depends ", " depends_json)
      set(depends_json "[${depends_json}]")
    else()
      set(depends_json "null")
    endif()
    list(TRANSFORM private_dirs PREPEND "\"")
    list(TRANSFORM private_dirs APPEND "\"")
    list(JOIN private_dirs ", " private_json)
    string(APPEND json "${separator}\n  {\"name\": \"${name}\", \"folder\": \"${folder}\", "
                       "\"depends\": ${depends_json}, \"private_include_dirs\": [${private_json}]}")
    set(separator ",")
  endforeach()
  string(APPEND json "\n ]}\n")
  file(WRITE ${CMAKE_BINARY_DIR}/layers/${prefix}.json "${json}")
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
  _zeph_write_layer_graph(${prefix})
  set(objects "")
  foreach(layer IN LISTS layers)
    list(APPEND objects $<TARGET_OBJECTS:${layer}>)
  endforeach()

  add_library(${shared_target} SHARED ${objects})
  target_link_libraries(${shared_target} PRIVATE ${layers})
  get_property(public_dir GLOBAL PROPERTY ${prefix}_PUBLIC_DIR)
  target_include_directories(${shared_target} INTERFACE ${public_dir})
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

  # Tests reach every layer by its path below the root.
  get_property(root_dir GLOBAL PROPERTY ${prefix}_ROOT_DIR)
  add_library(${prefix}_internal STATIC ${objects})
  target_link_libraries(${prefix}_internal PUBLIC ${layers})
  target_include_directories(${prefix}_internal PUBLIC ${public_dir} ${root_dir})
endfunction()
