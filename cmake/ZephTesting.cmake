# Test helpers: every test program is a GoogleTest binary registered with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# zeph_link_tsan_suppressions(<target>): in a thread-sanitized build, gives a test program
# (or a helper program a test starts) the shared suppressions.
function(zeph_link_tsan_suppressions target)
  if(ZEPH_SANITIZE STREQUAL "thread")
    # The sanitizer runtime finds the suppressions only when the program exports them.
    target_link_libraries(${target} PRIVATE zeph_tsan_suppressions)
    target_link_options(${target} PRIVATE
      -Wl,--export-dynamic-symbol=__tsan_default_suppressions)
  endif()
endfunction()

# Every test program gets the warnings, the shared test helpers and the suppressions.
function(zeph_link_test_support target)
  target_link_libraries(${target} PRIVATE zeph_warnings zeph_testsupport)
  zeph_link_tsan_suppressions(${target})
endfunction()

# zeph_add_gtest(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [TIMEOUT seconds]
#                [RESOURCE_LOCK name])
# Each TEST becomes its own CTest entry, discovered when the tests run. RESOURCE_LOCK makes
# CTest run the program's tests one at a time with every other test holding the same lock,
# for services only one test on the machine may own (the avahi sandbox): they then wait in
# CTest's queue, not inside their own time limit.
function(zeph_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT;RESOURCE_LOCK" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  zeph_link_test_support(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # gtest_discover_tests cannot carry a list property to CTest, so the labels travel as one
  # label joined with ':'; `ctest -L <label>` matches it as a regular expression all the same.
  list(JOIN ARG_LABELS ":" labels)
  set(ARG_RESOURCE_LOCK_PROPERTY "")
  if(ARG_RESOURCE_LOCK)
    set(ARG_RESOURCE_LOCK_PROPERTY RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${labels}"
               ${ARG_RESOURCE_LOCK_PROPERTY})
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

# zeph_add_qtest(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [TIMEOUT seconds]
#                [ENVIRONMENT VAR=value ...] [VARIANT <suffix> <VAR=value> ...])
# A Qt Test program on the offscreen platform, registered as one CTest entry. Each VARIANT
# registers the same program once more under <name>_<suffix> with extra environment, e.g. a
# second device pixel ratio.
function(zeph_add_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBRARIES;LABELS;ENVIRONMENT;VARIANT" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
  zeph_link_test_support(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  list(JOIN ARG_LABELS ":" labels)
  set(environment QT_QPA_PLATFORM=offscreen ${ARG_ENVIRONMENT})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${labels}"
                       ENVIRONMENT "${environment}")
  if(ARG_VARIANT)
    list(POP_FRONT ARG_VARIANT suffix)
    add_test(NAME ${name}_${suffix} COMMAND ${name})
    set_tests_properties(${name}_${suffix} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${labels}"
                         ENVIRONMENT "${environment};${ARG_VARIANT}")
  endif()
endfunction()
