# cmake -DPAGE=index.html -DSCRIPT=x.js -DOUT=out.html -P inline_script.cmake
# Writes the page with the script (and the WebAssembly it carries) inside it,
# without the manifest.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/replace_required.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/base64.cmake)
file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} contains </script and cannot be inlined")
endif()
# The manifest and the worker it brings are for the served page.
spiel_replace_required(page "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n" "" ${PAGE})
spiel_replace_required(page "<script src=\"spielautomat.js\"></script>" "<script>${script}</script>" ${PAGE})
# The policy allows the inlined script by its hash too.
spiel_csp_hash("${script}" hash)
spiel_replace_required(page "'wasm-unsafe-eval'" "${hash} 'wasm-unsafe-eval'" ${PAGE})
file(WRITE ${OUT} "${page}")
