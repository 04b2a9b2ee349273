# The ci preset's tree builds nothing itself: one test a workflow preset of
# CMakePresets.json (but its own). No workflow reads another's tree, so they
# all run at the same time. A new workflow preset joins the run by being there.
#
# The cores (CMAKE_BUILD_PARALLEL_LEVEL when the tree is configured, else the
# machine's) are shared out among the builds by their size: a workflow's build
# gets its share below (in fifteenths, 1 for one not named) and at least one
# core. Measured on 15 cores, the whole program with the sanitizers is the
# largest build, the page and the core's sanitizer build come next, the game
# alone is the smallest. Most tests wait (for a game's pauses, a browser, a
# terminal), so each workflow's tests may take every core.
enable_testing()
set(presets_file ${CMAKE_SOURCE_DIR}/CMakePresets.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${presets_file})
file(READ ${presets_file} presets)

if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL} AND "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  set(cores $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
else()
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(share_whole 4)
set(share_web 3)
set(share_core 2)
set(share_unsigned 2)
set(share_package 2)
set(share_fuzz 1)
set(share_game 1)

string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
set(found OFF)
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${index} name)
  if(name STREQUAL "ci")
    continue()
  endif()
  set(share 1)
  if(DEFINED share_${name})
    set(share ${share_${name}})
  endif()
  math(EXPR jobs "(${cores} * ${share} + 7) / 15")
  if(jobs LESS 1)
    set(jobs 1)
  endif()
  add_test(NAME ci.${name} COMMAND ${CMAKE_COMMAND} --workflow --preset ${name}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(ci.${name} PROPERTIES TIMEOUT 3000 LABELS ci
                       ENVIRONMENT "CMAKE_BUILD_PARALLEL_LEVEL=${jobs};CTEST_PARALLEL_LEVEL=${cores}")
  set(found ON)
endforeach()
if(NOT found)
  message(FATAL_ERROR "no workflow preset in ${presets_file} for the ci preset to run")
endif()
math(EXPR others "${count} - 1")
message(STATUS "ci: ${others} workflows at once, their builds sharing ${cores} cores")
