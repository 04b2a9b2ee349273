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

# spiel_layer(TARGET FOLDER [SOURCES...]): a static library of FOLDER's
# production files (all its .cpp but *_test.cpp and *_fuzz.cpp, unless SOURCES
# are given), with the include check as a step before it.
function(spiel_layer target folder)
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  if(ARGN)
    set(sources ${ARGN})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "_(test|fuzz|bench)\\.cpp$")
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  list(TRANSFORM sources PREPEND ${dir}/ REGEX "^[^/]")
  spiel_forbidden_includes(${folder} forbidden)
  string(REPLACE "/" "-" name ${folder})
  set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${folder} "-DFILES=${sources};${headers}" "-DFORBIDDEN=${forbidden}"
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${sources} ${headers} ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${folder}/"
    VERBATIM)
  add_library(${target} STATIC ${sources} ${stamp})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
