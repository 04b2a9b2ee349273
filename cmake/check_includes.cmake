# Run as a build step (cmake -P) for one layer: fails, naming the file and the
# line, when a file of the layer includes a header that the layer must not see.
#   -DLAYER=name  -DFILES=a;b;c  -DFORBIDDEN=regex  -DSTAMP=file
# FORBIDDEN is matched against the text inside the include's quotes or angle brackets.
set(problems "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
    if(header MATCHES "${FORBIDDEN}")
      string(APPEND problems "  ${file} includes ${header}\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "The ${LAYER} layer includes what lies above it or outside it:\n${problems}"
                      "See 'The include rule' in ARCHITECTURE.md for what each folder may include.")
endif()
get_filename_component(stamp_dir "${STAMP}" DIRECTORY)
file(MAKE_DIRECTORY "${stamp_dir}")
file(TOUCH "${STAMP}")
