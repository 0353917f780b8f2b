# Test helpers: every test program is a GoogleTest binary registered with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# zeph_add_gtest(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [TIMEOUT seconds])
# Each TEST becomes its own CTest entry, discovered when the tests run.
function(zeph_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main zeph_warnings)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # gtest_discover_tests cannot carry a list property to CTest, so the labels travel as one
  # label joined with ':'; `ctest -L <label>` matches it as a regular expression all the same.
  list(JOIN ARG_LABELS ":" labels)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${labels}")
endfunction()

# Adds every sub-folder of the current folder that has its own CMakeLists.txt,
# so each test family is a folder of its own.
function(zeph_add_test_folders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
