# Where `cmake --install` puts things, set before the program's targets: the
# program finds its window module through the path from its folder to the module's.
set(CMAKE_INSTALL_DOCDIR "share/doc/spielautomat" CACHE PATH "Documentation directory")
include(GNUInstallDirs)
# Beside the other games' own libraries, and not where the dynamic linker looks,
# so that the package needs no ldconfig call for it.
set(SPIEL_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}/games/spielautomat" CACHE STRING
    "Where the window module is installed, relative to the prefix")
