# The ci preset's tree builds nothing itself: one test a workflow preset of
# CMakePresets.json (but its own), one at a time, each building its tree with
# every core. No workflow reads another's tree. A new workflow preset joins
# the run by being there.
enable_testing()
set(presets_file ${CMAKE_SOURCE_DIR}/CMakePresets.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${presets_file})
file(READ ${presets_file} presets)
string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
set(found OFF)
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${index} name)
  if(name STREQUAL "ci")
    continue()
  endif()
  add_test(NAME ci.${name} COMMAND ${CMAKE_COMMAND} --workflow --preset ${name}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(ci.${name} PROPERTIES RUN_SERIAL ON TIMEOUT 3000 LABELS ci)
  set(found ON)
endforeach()
if(NOT found)
  message(FATAL_ERROR "no workflow preset in ${presets_file} for the ci preset to run")
endif()
