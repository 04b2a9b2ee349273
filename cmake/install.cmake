# What `cmake --install` puts on a system, and the Debian package CPack makes of
# it (`cpack -G DEB` in the build tree). The replay and soak tools stay in the
# build tree.
# The install folders are set in cmake/install_dirs.cmake, before the program's targets.

# The name the desktop entry, the AppStream file and the package's menu share.
set(SPIEL_APP_ID io.github.spielautomat.spielautomat)
set(SPIEL_RELEASE_DATE 2026-12-25)
set(SPIEL_MAINTAINER "Spielautomat developers <spielautomat@example.org>"
    CACHE STRING "Maintainer line of the Debian package")
set(SPIEL_ICON_SIZES 48 64 128 256)

# The program goes to bin/ unless told otherwise; the package preset sets
# CMAKE_INSTALL_BINDIR=games, where Debian keeps its games.
install(TARGETS spielautomat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (--strip, and CPack's) drops the compiler's notes too, as
# Debian's dh_strip does: the sections .comment and .note name the compiler and
# are of no use to the program or its window module.
set(stripped ${CMAKE_INSTALL_BINDIR}/spielautomat)
if(TARGET spielautomat-window-module)
  list(APPEND stripped ${SPIEL_MODULE_DIR}/spielautomat-window.so)
endif()
foreach(file ${stripped})
  install(CODE "
if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()")
endforeach()
install(FILES packaging/spielautomat.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${SPIEL_APP_ID}.desktop)

set(packaging ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/spielautomat.metainfo.xml.in ${packaging}/${SPIEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging}/${SPIEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The rules section of the manual page, from the one German text of the rules.
include(cmake/rules.cmake)
spiel_rules_roff(${CMAKE_SOURCE_DIR}/packaging/spielregeln.txt SPIEL_RULES_ROFF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/spielregeln.txt)
configure_file(packaging/spielautomat.6.in ${packaging}/spielautomat.6 @ONLY)
install(FILES ${packaging}/spielautomat.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian's names beside the usual ones: the licence as a machine-readable
# copyright file made from LICENSE, and a compressed changelog.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(SPIEL_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" terms "${licence}")
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " SPIEL_LICENSE_TERMS " ${terms}")
configure_file(packaging/copyright.in ${packaging}/copyright @ONLY)
execute_process(COMMAND date -u -R -d "${SPIEL_RELEASE_DATE}" OUTPUT_VARIABLE SPIEL_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(packaging/changelog.in ${packaging}/changelog @ONLY)
# The manual page and the changelog are kept compressed, as Debian's policy asks
# (-n: no name or time inside, so the same text gives the same bytes).
foreach(doc spielautomat.6 changelog)
  add_custom_command(OUTPUT ${packaging}/${doc}.gz COMMAND gzip -9nkf ${packaging}/${doc}
                     DEPENDS ${packaging}/${doc} VERBATIM)
endforeach()
add_custom_target(spielautomat-docs ALL DEPENDS ${packaging}/spielautomat.6.gz ${packaging}/changelog.gz)
# The README's links reach what the package ships: the symbols of its rules and
# the arcade's guide; a link to a developer's document becomes its text.
file(GLOB SPIEL_README_PICTURES ${CMAKE_SOURCE_DIR}/docs/images/symbol-*.png)
set(SPIEL_README_SHIPS docs/arcade.md)
foreach(picture ${SPIEL_README_PICTURES})
  file(RELATIVE_PATH shipped ${CMAKE_SOURCE_DIR} ${picture})
  list(APPEND SPIEL_README_SHIPS ${shipped})
endforeach()
include(cmake/packaged_readme.cmake)
spiel_packaged_readme(${CMAKE_SOURCE_DIR}/README.md ${packaging}/README.md ${SPIEL_README_SHIPS})
install(FILES ${packaging}/README.md ${packaging}/copyright ${packaging}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The SSH arcade: its guide beside the README, and the sshd_config.d snippet
# it explains as an example to copy.
install(FILES docs/arcade.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES packaging/arcade/arcade.conf DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# A Debian package has the licence in its copyright file alone, and tells
# lintian which of its findings do not apply (packaging/lintian-overrides).
option(SPIEL_DEBIAN_LAYOUT "Install as the Debian package lays it out (the package preset sets it)" OFF)
if(SPIEL_DEBIAN_LAYOUT)
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME spielautomat)
else()
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
# The symbols the README's rules show, where its links find them.
install(FILES ${SPIEL_README_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs/images)

# The icon is the game's own picture, drawn by its code at build time; that
# drawing is written through the scripted host's PNG writer, so it comes with
# the tools.
if(SPIEL_TOOLS)
  add_executable(spielautomat-icon tools/icon/main.cpp)
  target_link_libraries(spielautomat-icon PRIVATE spielautomat-game spielautomat-scripted)
  set(icons "")
  foreach(size ${SPIEL_ICON_SIZES})
    set(icon ${packaging}/icons/${size}x${size}/spielautomat.png)
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging}/icons/${size}x${size}
                       COMMAND spielautomat-icon ${size} ${icon}
                       DEPENDS spielautomat-icon VERBATIM)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(spielautomat-icons ALL DEPENDS ${icons})

  # The pictures of the rules (the six symbols) and the web page's icon, kept
  # in docs/images/ for the README and the web build, which cannot run this
  # machine's tools: `cmake --build BUILD --target spielautomat-pictures`
  # writes them there; the test docs.PicturesAreCurrent checks that they
  # are what the game's code draws now.
  add_executable(spielautomat-symbols tools/symbols/main.cpp)
  target_link_libraries(spielautomat-symbols PRIVATE spielautomat-game spielautomat-scripted)
  set(SPIEL_PICTURE_COMMANDS
      COMMAND $<TARGET_FILE:spielautomat-symbols> DIR
      COMMAND $<TARGET_FILE:spielautomat-icon> 32 DIR/icon-32.png)
  string(REPLACE "DIR" "${CMAKE_SOURCE_DIR}/docs/images" into_source "${SPIEL_PICTURE_COMMANDS}")
  add_custom_target(spielautomat-pictures ${into_source} VERBATIM)
  if(SPIEL_TESTS)
    set(fresh ${CMAKE_BINARY_DIR}/pictures)
    string(REPLACE "DIR" "${fresh}" into_build "${SPIEL_PICTURE_COMMANDS}")
    add_custom_target(spielautomat-pictures-fresh ALL COMMAND ${CMAKE_COMMAND} -E make_directory ${fresh}
                      ${into_build} VERBATIM)
    add_test(NAME docs.PicturesAreCurrent
             COMMAND bash ${CMAKE_SOURCE_DIR}/tools/symbols/pictures_current_test.sh
                     ${CMAKE_SOURCE_DIR}/docs/images ${fresh})
    set_tests_properties(docs.PicturesAreCurrent PROPERTIES LABELS docs)
  endif()
else()
  message(STATUS "SPIEL_TOOLS is OFF: the menu icon, drawn by spielautomat-icon, is not made or installed")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spielautomat)
set(CPACK_PACKAGE_VENDOR "Spielautomat developers")
set(CPACK_PACKAGE_CONTACT "${SPIEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slot machine with a German dialogue, played in DM")
set(CPACK_PACKAGE_DESCRIPTION "Choose a goal of 40, 70 or 100 DM, start with 20 DM and pay 1 DM a round.
The light panels of the cabinet flash while the three reels fill with rings,
squares and triangles; pairs pay points, three combinations take everything.
The game plays in a window (SDL2) when there is a display, else in the
terminal it was started from, its picture drawn in block characters.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SPIEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# The install and package checks of tests/install (the package preset runs them).
option(SPIEL_PACKAGE_CHECKS "Test the install, the Debian package and lintian's verdict on it" OFF)
if(SPIEL_PACKAGE_CHECKS)
  add_subdirectory(tests/install)
endif()
