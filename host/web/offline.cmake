# The installable page: a web app manifest with the game's icon, and the
# worker that keeps the page's files for playing without a network. The
# single file needs none of it.

# The icon is drawn by the icon tool built for this machine (SPIEL_WEB_NATIVE_TOOLS).
set(native_icon ${SPIEL_WEB_NATIVE_TOOLS})

set(web ${CMAKE_CURRENT_SOURCE_DIR})
# 512 pixels is more than the icon tool draws (the page's height): its
# 256-pixel icon, each pixel doubled.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png
                   COMMAND ${native_icon}/spielautomat-icon 192 ${CMAKE_BINARY_DIR}/icon-192.png
                   COMMAND ${native_icon}/spielautomat-icon 256 ${CMAKE_BINARY_DIR}/icon-256.png
                   COMMAND ${SPIEL_NODE} ${web}/scale_icon.mjs ${CMAKE_BINARY_DIR}/icon-256.png
                           ${CMAKE_BINARY_DIR}/icon-512.png 2
                   DEPENDS spielautomat-native-tools ${native_icon}/spielautomat-icon ${web}/scale_icon.mjs
                           ${web}/indexed_png.mjs
                   VERBATIM)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/manifest.webmanifest
                   COMMAND ${CMAKE_COMMAND} -E copy ${web}/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest
                   DEPENDS ${web}/manifest.webmanifest VERBATIM)
set(kept index.html spielautomat.js spielautomat.wasm manifest.webmanifest icon-192.png icon-512.png)
# The script and the WebAssembly come from spielautomat-page's link: the
# target stands for both.
set(kept_paths index.html manifest.webmanifest icon-192.png icon-512.png)
list(TRANSFORM kept_paths PREPEND ${CMAKE_BINARY_DIR}/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/service_worker.js
                   COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${web}/service_worker.js.in -DDIR=${CMAKE_BINARY_DIR}
                           "-DFILES=${kept}" -DOUT=${CMAKE_BINARY_DIR}/service_worker.js
                           -P ${web}/service_worker.cmake
                   DEPENDS ${kept_paths} spielautomat-page ${web}/service_worker.js.in ${web}/service_worker.cmake
                   VERBATIM)
set(SPIEL_WEB_OFFLINE_FILES ${CMAKE_BINARY_DIR}/manifest.webmanifest ${CMAKE_BINARY_DIR}/icon-192.png
    ${CMAKE_BINARY_DIR}/icon-512.png ${CMAKE_BINARY_DIR}/service_worker.js)
