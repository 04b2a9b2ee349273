# The README the package ships: the source's README with every relative link
# to a file the package does not hold turned into its plain text, so that
# each link left reaches a file beside it (the developers' documents stay in
# the source tree). spiel_packaged_readme(SOURCE OUTPUT SHIPPED...): SHIPPED
# are the link targets, relative to the README, that the package installs.
function(spiel_packaged_readme source output)
  file(READ ${source} text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  string(REGEX MATCHALL "\\[[^]\n]*\\]\\([^)\n]*\\)" links "${text}")
  list(REMOVE_DUPLICATES links)
  foreach(link ${links})
    string(REGEX REPLACE "^\\[([^]]*)\\]\\(([^)]*)\\)$" "\\1" label "${link}")
    string(REGEX REPLACE "^\\[([^]]*)\\]\\(([^)]*)\\)$" "\\2" target "${link}")
    # Web addresses and anchors within the README reach what they reach anyway.
    if(target MATCHES "^[a-z]+:" OR target MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "#.*$" "" file "${target}")
    if(NOT file IN_LIST ARGN)
      string(REPLACE "${link}" "${label}" text "${text}")
    endif()
  endforeach()
  file(WRITE ${output} "${text}")
endfunction()
