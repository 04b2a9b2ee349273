# The hardening Debian builds its packages with (dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all): checked buffer calls (__*_chk, which
# need an optimised build), stack protectors, control-flow protection, a
# read-only relocation table bound at start and a position-independent program.
# The package preset turns it on; lintian and tests/install/deb_check.sh look for it.
option(SPIEL_HARDENING "Build with Debian's hardening flags (the package preset sets it)" OFF)
if(NOT SPIEL_HARDENING)
  return()
endif()
if(EMSCRIPTEN)
  message(FATAL_ERROR "SPIEL_HARDENING is for native programs, not the WebAssembly page")
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  message(FATAL_ERROR "SPIEL_HARDENING needs an optimised build: _FORTIFY_SOURCE checks nothing at -O0")
endif()
add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -fcf-protection
                    -Wformat -Werror=format-security)
add_link_options(-Wl,-z,relro -Wl,-z,now)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
