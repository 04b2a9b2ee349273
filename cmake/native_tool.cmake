# A tool of this tree built for the build machine, when the program itself is
# built for another (the web page), since the build runs it:
#   spiel_native_tool(STEP TOOL TREE [CMAKE_ARGS...])
# adds the step STEP, which builds the target TOOL in the tree TREE, to
# ${TREE}/${TOOL}.
include(ExternalProject)
set(SPIEL_NATIVE_CXX "c++" CACHE STRING "The build machine's C++ compiler, for the tools the build runs")
function(spiel_native_tool step tool tree)
  ExternalProject_Add(${step}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${tree}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${SPIEL_NATIVE_CXX} -DCMAKE_BUILD_TYPE=Release
               -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF -DSPIEL_WINDOW=OFF -DSPIEL_TERMINAL=OFF
               -DSPIEL_WERROR=${SPIEL_WERROR} ${ARGN}
    # Its own make, not the outer one's job server.
    BUILD_COMMAND ${CMAKE_COMMAND} -E env MAKEFLAGS=--no-print-directory ${CMAKE_COMMAND} --build ${tree} --target ${tool}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${tree}/${tool})
endfunction()
