# The font converter built for the build machine from the same tree, when the
# program itself is built for another (the web page). Sets SPIEL_FONTCONV to
# the converter and SPIEL_FONTCONV_TARGET to the step that builds it.
include(${CMAKE_CURRENT_LIST_DIR}/native_tool.cmake)
set(native ${CMAKE_BINARY_DIR}/native)
spiel_native_tool(spielautomat-fontconv-native ${native} TOOLS spielautomat-fontconv CMAKE_ARGS -DSPIEL_TOOLS=OFF)
set(SPIEL_FONTCONV ${native}/spielautomat-fontconv)
set(SPIEL_FONTCONV_TARGET spielautomat-fontconv-native)
