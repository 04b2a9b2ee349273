# cmake -DPAGE=index.html -DSCRIPT=x.js -DOUT=out.html -P inline_script.cmake
# Writes the page with the script (and the WebAssembly it carries) inside it.
file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} contains </script and cannot be inlined")
endif()
# The WebAssembly is inside the script as a data: URL. Emscripten's loader
# would fetch that URL first, a request the page's policy (connect-src)
# refuses with an error on the console, and only then decode it itself: it
# goes straight to the decoding here.
set(fetching "function getBinaryPromise(){if(!wasmBinary&&")
string(FIND "${script}" "${fetching}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} has no '${fetching}': Emscripten's loader has changed")
endif()
string(REPLACE "${fetching}" "${fetching}!isDataURI(wasmBinaryFile)&&" script "${script}")
set(tag "<script src=\"spielautomat.js\"></script>")
string(FIND "${page}" "${tag}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no ${tag}")
endif()
string(REPLACE "${tag}" "<script>${script}</script>" page "${page}")
file(WRITE ${OUT} "${page}")
