# Tools of this tree built for the build machine, when the program itself is
# built for another (the web page), since the build or its tests run them:
#   spiel_native_tool(STEP TREE TOOLS tool... [CMAKE_ARGS arg...])
# adds the step STEP, which builds the targets TOOLS in the tree TREE, each to
# ${TREE}/TOOL. The step runs with every build, so the tools are never older
# than the sources.
include(ExternalProject)
set(SPIEL_NATIVE_CXX "c++" CACHE STRING "The build machine's C++ compiler, for the tools the build runs")
function(spiel_native_tool step tree)
  cmake_parse_arguments(arg "" "" "TOOLS;CMAKE_ARGS" ${ARGN})
  if(NOT arg_TOOLS)
    message(FATAL_ERROR "spiel_native_tool(${step}): no TOOLS to build")
  endif()
  set(byproducts ${arg_TOOLS})
  list(TRANSFORM byproducts PREPEND ${tree}/)
  ExternalProject_Add(${step}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${tree}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${SPIEL_NATIVE_CXX} -DCMAKE_BUILD_TYPE=Release
               -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF -DSPIEL_WINDOW=OFF -DSPIEL_TERMINAL=OFF
               -DSPIEL_WERROR=${SPIEL_WERROR} ${arg_CMAKE_ARGS}
    # Its own make, not the outer one's job server.
    BUILD_COMMAND ${CMAKE_COMMAND} -E env MAKEFLAGS=--no-print-directory
                  ${CMAKE_COMMAND} --build ${tree} --target ${arg_TOOLS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${byproducts})
endfunction()
