# cmake -DTEMPLATE=service_worker.js.in -DDIR=build-web -DFILES="a;b" -DOUT=service_worker.js -P service_worker.cmake
# Writes the worker with the files it keeps, each with the hash of its
# contents, and a hash of them all, without its comments. The page's address
# ./ is its first file.
set(hashes "")
set(names "")
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(file STREQUAL "index.html")
    string(APPEND names "['./', '${hash}'], ")
  endif()
  string(APPEND names "['${file}', '${hash}'], ")
endforeach()
string(REGEX REPLACE ", $" "" names "${names}")
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 SPIEL_FILES_HASH)
set(SPIEL_FILES ${names})
file(READ ${TEMPLATE} worker)
string(CONFIGURE "${worker}" worker @ONLY)
# Its comments are for reading the template; every visit loads the worker.
string(REGEX REPLACE "(^|\n) *//[^\n]*" "" worker "${worker}")
file(WRITE ${OUT} "${worker}")
