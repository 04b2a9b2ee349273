# The layers, one way: screen/ (the emulated PC) <- game/ (this game) <- host/*
# (machines) and app/, tools/, tests/. A layer's library is built only after a
# check that none of its files includes a layer above it, another host, or a
# host library's header; the check's message names the file.
set(SPIEL_HOST_LIBRARY_HEADERS "^(SDL|chafa|glib|X11/|png\\.h|zlib\\.h|emscripten)")

include(${CMAKE_CURRENT_LIST_DIR}/hosts.cmake)
spiel_find_hosts(${CMAKE_SOURCE_DIR}/host SPIEL_HOSTS)
if(NOT SPIEL_HOSTS)
  message(FATAL_ERROR "no host folder found under ${CMAKE_SOURCE_DIR}/host: the include rule would check nothing")
endif()

# What each folder must not include, as a regular expression over include paths.
function(spiel_forbidden_includes folder out)
  if(folder STREQUAL "screen")
    set(regex "^(game|host|app|tools|tests|bench)/|${SPIEL_HOST_LIBRARY_HEADERS}")
  elseif(folder STREQUAL "game")
    set(regex "^(host|app|tools|tests|bench)/|${SPIEL_HOST_LIBRARY_HEADERS}")
  elseif(folder MATCHES "^host(/(.+))?$")
    # host/ itself may include no host's folder, host/X every host's folder but its own.
    set(others ${SPIEL_HOSTS})
    if(CMAKE_MATCH_2)
      list(REMOVE_ITEM others ${CMAKE_MATCH_2})
    endif()
    string(JOIN "|" others ${others})
    set(regex "^(game|app|tools|tests|bench)/|^host/(${others})/")
  else()
    message(FATAL_ERROR "no layer rule for ${folder}")
  endif()
  set(${out} "${regex}" PARENT_SCOPE)
endfunction()

# The folders that hold the files given, each once.
function(spiel_folders_of out)
  set(folders "")
  foreach(file IN LISTS ARGN)
    get_filename_component(folder ${file} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} "${folders}" PARENT_SCOPE)
endfunction()

# spiel_layer(TARGET FOLDER [PART] FILE... [TESTS TEST_FILE...]): a static
# library of FOLDER's production files FILE (its .cpp and .h files, named
# relative to FOLDER, written out one a line in the folder's CMakeLists.txt),
# with the include check as a step before it. TESTS names the folder's unit
# tests, kept on the target (SPIEL_TEST_SOURCES) for the test program that
# runs them. PART: the files are only some of the folder's, for a build that
# leaves the others out. A layer's files may lie in subfolders of FOLDER
# ("keys/key_decoder.cpp"). The test layers.EveryFileIsListed finds a file of
# a whole layer's folders that its list lacks.
function(spiel_layer target folder)
  cmake_parse_arguments(arg "PART" "" "TESTS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  set(files ${arg_UNPARSED_ARGUMENTS})
  if(NOT files)
    message(FATAL_ERROR "spiel_layer(${target} ${folder}): no files")
  endif()
  list(TRANSFORM files PREPEND ${dir}/)
  spiel_forbidden_includes(${folder} forbidden)
  string(REPLACE "/" "-" name ${folder})
  set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${folder} "-DFILES=${files}" "-DFORBIDDEN=${forbidden}"
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${folder}/"
    VERBATIM)
  add_library(${target} STATIC ${files} ${stamp})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(NOT arg_PART)
    # The folder and each of its subfolders that the list reaches into.
    spiel_folders_of(folders ${files})
    set_property(GLOBAL APPEND PROPERTY SPIEL_LISTED_FOLDERS ${folders})
    set_property(GLOBAL APPEND PROPERTY SPIEL_LISTED_FILES ${files})
  endif()
  if(arg_TESTS)
    spiel_test_sources(${target} ${arg_TESTS})
  endif()
endfunction()

# spiel_test_sources(TARGET TEST_FILE...): the unit tests of TARGET's files,
# named relative to the calling folder, for the test program that runs them
# (read with get_target_property(... TARGET SPIEL_TEST_SOURCES)).
function(spiel_test_sources target)
  set(files ${ARGN})
  list(TRANSFORM files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(TARGET ${target} APPEND PROPERTY SPIEL_TEST_SOURCES ${files})
endfunction()

# The test layers.EveryFileIsListed: every production file of a whole layer's
# folder is in the layer's list (so the include check reads it), and every
# *_test.cpp of a folder whose unit tests this tree builds is in a test
# program. Called once, after every folder has been added.
function(spiel_listed_files_test)
  get_property(folders GLOBAL PROPERTY SPIEL_LISTED_FOLDERS)
  get_property(files GLOBAL PROPERTY SPIEL_LISTED_FILES)
  get_property(tests GLOBAL PROPERTY SPIEL_BUILT_TESTS)
  spiel_folders_of(test_folders ${tests})
  set(listed ${CMAKE_BINARY_DIR}/layers/listed.cmake)
  file(CONFIGURE OUTPUT ${listed} CONTENT [[
set(FOLDERS "@folders@")
set(FILES "@files@")
set(TEST_FOLDERS "@test_folders@")
set(TESTS "@tests@")
]] @ONLY)
  add_test(NAME layers.EveryFileIsListed
           COMMAND ${CMAKE_COMMAND} -DLISTED=${listed} -P ${CMAKE_SOURCE_DIR}/cmake/check_listed_files.cmake)
  set_tests_properties(layers.EveryFileIsListed PROPERTIES LABELS layers)
endfunction()
