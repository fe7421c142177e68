# Building for the browser with Debian's emscripten, against the libraries scripts/setup-web.sh
# built into MORVEK_WEB_SYSROOT. Used by the `web` preset and by setup-web.sh for those libraries,
# so both get the same fixes:
# - emcmake is not used: it sets a node flag for CMake's try-run checks that Node 20 rejects, so
#   those checks failed and came out as nonsense (libjpeg-turbo saw SIZEOF_SIZE_T 9). The checks
#   run under node with a flag it accepts.
# - pkg-config and find_* look only in the web sysroot (and emscripten's own): without that the
#   host's FreeType and libpng headers were taken without a word.
# - emscripten's sysroot include folder is the compiler's own: listed as implicit, so CMake never
#   adds it again as -isystem, which puts it before libc++'s headers and breaks them.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT MORVEK_WEB_SYSROOT)
    set(MORVEK_WEB_SYSROOT "$ENV{MORVEK_WEB_SYSROOT}")
endif()
if(NOT MORVEK_WEB_SYSROOT)
    message(FATAL_ERROR "MORVEK_WEB_SYSROOT is not set (scripts/setup-web.sh builds it)")
endif()
set(MORVEK_WEB_SYSROOT "${MORVEK_WEB_SYSROOT}" CACHE PATH "Libraries built for the browser")
# try_compile projects see the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORVEK_WEB_SYSROOT)

find_program(MORVEK_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MORVEK_NODE};--no-experimental-fetch" CACHE STRING
    "Runs CMake's checks of the target" FORCE)

list(PREPEND CMAKE_FIND_ROOT_PATH "${MORVEK_WEB_SYSROOT}")
set(CMAKE_PREFIX_PATH "/")  # relative to each root above
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${MORVEK_WEB_SYSROOT}/lib/pkgconfig:${MORVEK_WEB_SYSROOT}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include")
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include")
