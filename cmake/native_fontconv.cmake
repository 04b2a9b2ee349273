# The font converter built for the build machine from the same tree, when the
# program itself is built for another (the web page). Sets SPIEL_FONTCONV to
# the converter and SPIEL_FONTCONV_TARGET to the step that builds it.
include(ExternalProject)
set(SPIEL_NATIVE_CXX "c++" CACHE STRING "The build machine's C++ compiler, for the font converter")
set(native ${CMAKE_BINARY_DIR}/native)
ExternalProject_Add(spielautomat-fontconv-native
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${native}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${SPIEL_NATIVE_CXX} -DCMAKE_BUILD_TYPE=Release
             -DSPIEL_TOOLS=OFF -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF -DSPIEL_WINDOW=OFF -DSPIEL_TERMINAL=OFF
             -DSPIEL_WERROR=${SPIEL_WERROR}
  # Its own make, not the outer one's job server.
  BUILD_COMMAND ${CMAKE_COMMAND} -E env MAKEFLAGS=--no-print-directory ${CMAKE_COMMAND} --build ${native} --target spielautomat-fontconv
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${native}/spielautomat-fontconv)
set(SPIEL_FONTCONV ${native}/spielautomat-fontconv)
set(SPIEL_FONTCONV_TARGET spielautomat-fontconv-native)
