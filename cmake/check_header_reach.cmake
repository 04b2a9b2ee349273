# Run as a test (cmake -P) after a build: reads the headers each object file
# was compiled from, as the compiler reported them, and fails naming the object
# and the header when one matches FORBIDDEN. A build tree with no dependency
# information fails too, so that a check that finds nothing never passes.
#   -DBUILD_DIR=dir  -DFORBIDDEN=regex  -DWHAT=text  [-DOBJECTS=regex]  [-DNINJA=program]
# OBJECTS keeps only the object files whose path matches it. The Ninja generator
# keeps the compiler's reports in .ninja_deps (read with `ninja -t deps`); the
# Makefile generators keep them beside each object as NAME.o.d.
foreach(required BUILD_DIR FORBIDDEN WHAT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check_header_reach.cmake needs -D${required}=...")
  endif()
endforeach()

set(problems "")
set(checked 0)

# Adds OBJECT to the problems when one of its headers (DEPS) is forbidden.
function(check_object object deps)
  if(NOT DEFINED OBJECTS OR "${object}" MATCHES "${OBJECTS}")
    math(EXPR count "${checked} + 1")
    set(checked ${count} PARENT_SCOPE)
    string(REGEX MATCH "[^ \t\n\\;]*(${FORBIDDEN})[^ \t\n\\;]*" hit "${deps}")
    if(hit)
      set(problems "${problems}  ${object} reads ${hit}\n" PARENT_SCOPE)
    endif()
  endif()
endfunction()

if(EXISTS "${BUILD_DIR}/.ninja_deps")
  if(NOT NINJA)
    find_program(NINJA NAMES ninja ninja-build REQUIRED)
  endif()
  execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t deps OUTPUT_VARIABLE report
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NINJA} -t deps failed in ${BUILD_DIR}")
  endif()
  # One record an output: "OBJECT: #deps N, deps mtime T (VALID)", then one indented header a line.
  string(REPLACE ";" "\\;" report "${report}")
  string(REGEX REPLACE "\n\n+" ";" records "${report}")
  foreach(record IN LISTS records)
    if(record MATCHES "^([^\n]+): #deps [1-9]")
      set(object "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^[^\n]*\n" "" deps "${record}")
      check_object("${object}" "${deps}")
    endif()
  endforeach()
else()
  file(GLOB_RECURSE depfiles "${BUILD_DIR}/*.o.d" "${BUILD_DIR}/*.obj.d")
  foreach(depfile IN LISTS depfiles)
    file(READ "${depfile}" deps)
    check_object("${depfile}" "${deps}")
  endforeach()
endif()

if(checked EQUAL 0)
  if(DEFINED OBJECTS)
    set(which " for objects matching ${OBJECTS}")
  endif()
  message(FATAL_ERROR "no dependency information of object files${which} found in ${BUILD_DIR}: "
                      "nothing to check (is the tree built?)")
endif()
if(problems)
  message(FATAL_ERROR "${WHAT}, but these objects read such a header:\n${problems}")
endif()
message(STATUS "${checked} object files checked: ${WHAT}")
