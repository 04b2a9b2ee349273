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
# The policy allows the page's one inline script and its style sheet by their
# hashes, as they stand now, and nothing else inline.
foreach(part "SCRIPT;<script>;</script>" "STYLE;<style>;</style>")
  list(GET part 0 name)
  list(GET part 1 opening)
  list(GET part 2 closing)
  string(FIND "${page}" "${opening}" from)
  string(FIND "${page}" "${closing}" to)
  if(from EQUAL -1 OR to EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no ${opening}...${closing}")
  endif()
  string(LENGTH "${opening}" skip)
  math(EXPR from "${from} + ${skip}")
  math(EXPR length "${to} - ${from}")
  string(SUBSTRING "${page}" ${from} ${length} inline)
  spiel_csp_hash("${inline}" hash)
  spiel_replace_required(page "@SPIEL_${name}_HASH@" "${hash}" ${PAGE})
endforeach()
file(WRITE ${OUT} "${page}")
