# Tests over what the compiler read (cmake/check_header_reach.cmake, run after
# the build): the core's objects read no host library's header in any build,
# and a library switched off in this build is read by no object at all.
set(SPIEL_HEADER_REACH ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DNINJA=${CMAKE_MAKE_PROGRAM})

add_test(NAME headers.CoreReadsNoHostLibrary
         COMMAND ${SPIEL_HEADER_REACH} "-DOBJECTS=/spielautomat-(screen|game)\\.dir/"
                 "-DFORBIDDEN=/(SDL2|chafa|glib-2\\.0|X11)/|/(png|zlib)\\.h"
                 "-DWHAT=the core (screen/, game/) reads no header of a host library"
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_header_reach.cmake)

set(switched_off "")
if(NOT SPIEL_WINDOW)
  list(APPEND switched_off "SDL2/")
endif()
if(NOT SPIEL_TERMINAL)
  list(APPEND switched_off "chafa/" "glib-2\\.0/")
endif()
if(NOT TARGET spielautomat-scripted AND NOT TARGET spielautomat-scripted-text)
  list(APPEND switched_off "png\\.h" "zlib\\.h")
endif()
if(NOT SPIEL_TESTS AND NOT SPIEL_WEB_CORE_TESTS)
  list(APPEND switched_off "gtest/" "gmock/")
endif()
if(NOT SPIEL_BENCH)
  list(APPEND switched_off "benchmark/")
endif()
if(switched_off)
  string(JOIN "|" forbidden ${switched_off})
  string(JOIN ", " names ${switched_off})
  string(REPLACE "\\" "" names "${names}")
  add_test(NAME headers.NoSwitchedOffLibraryIsRead
           COMMAND ${SPIEL_HEADER_REACH} "-DFORBIDDEN=/(${forbidden})"
                   "-DWHAT=no object reads a header of a library this build leaves out (${names})"
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_header_reach.cmake)
endif()
set_tests_properties(headers.CoreReadsNoHostLibrary PROPERTIES LABELS layers)
if(switched_off)
  set_tests_properties(headers.NoSwitchedOffLibraryIsRead PROPERTIES LABELS layers)
endif()
