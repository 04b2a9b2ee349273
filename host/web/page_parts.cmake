# cmake -DPAGE=index.html -DSOURCE_DIR=tree -DOUT=out.html -P page_parts.cmake
# Writes the page with its parts filled in: the rules from the one German text
# (their symbol pictures inline) and the game's icon as the page's icon, both
# as data: URLs, so that the page asks no server for them.
include(${SOURCE_DIR}/cmake/rules.cmake)
include(${SOURCE_DIR}/cmake/replace_required.cmake)
file(READ ${PAGE} page)
spiel_rules_html(${SOURCE_DIR}/packaging/spielregeln.txt ${SOURCE_DIR}/docs/images SPIEL_RULES_HTML)
spiel_base64(${SOURCE_DIR}/docs/images/icon-32.png icon)
set(SPIEL_FAVICON "data:image/png;base64,${icon}")
foreach(part SPIEL_RULES_HTML SPIEL_FAVICON)
  spiel_replace_required(page "@${part}@" "${${part}}" ${PAGE})
endforeach()
# The style sheet's comments and the lines' indentation are for reading the
# source; the page goes without them.
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" page "${page}")
string(REGEX REPLACE "\n[ ]+" "\n" page "${page}")
file(WRITE ${OUT} "${page}")
