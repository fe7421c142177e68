# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu.
#
# MORVEK_ARM64_SYSROOT is a folder holding Debian's arm64 packages unpacked with dpkg -x
# (scripts/arm64-sysroot.sh makes it); nothing is installed onto the build machine. Programs and
# tests run under qemu-aarch64 with that folder as the target's root. The bake tools come from a
# native build: MORVEK_HOST_TOOLS names the file that build exports (build/MorvekHostTools.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT MORVEK_ARM64_SYSROOT)
    set(MORVEK_ARM64_SYSROOT "$ENV{MORVEK_ARM64_SYSROOT}")
endif()
if(NOT MORVEK_ARM64_SYSROOT OR NOT EXISTS "${MORVEK_ARM64_SYSROOT}/usr/include/SDL2/SDL.h")
    message(FATAL_ERROR "No arm64 sysroot at '${MORVEK_ARM64_SYSROOT}': run scripts/arm64-sysroot.sh and set MORVEK_ARM64_SYSROOT")
endif()
set(MORVEK_ARM64_SYSROOT "${MORVEK_ARM64_SYSROOT}" CACHE PATH "Debian arm64 packages unpacked (scripts/arm64-sysroot.sh)")
# try_compile projects see the same sysroot.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORVEK_ARM64_SYSROOT)

set(CMAKE_SYSROOT "${MORVEK_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${MORVEK_ARM64_SYSROOT}")
# Headers, libraries and CMake packages of the target; programs (javac, rsvg-convert) of the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the target's .pc files and prefixes their paths with the sysroot.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${MORVEK_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${MORVEK_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${MORVEK_ARM64_SYSROOT}")

# The JDK whose jni.h and libjvm the bridge and its tests build against (javac stays the host's).
set(MORVEK_TARGET_JDK "${MORVEK_ARM64_SYSROOT}/usr/lib/jvm/java-17-openjdk-arm64")

# Tests, test discovery and the programs the tests start run through qemu-user.
find_program(MORVEK_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MORVEK_QEMU_AARCH64};-L;${MORVEK_ARM64_SYSROOT}")
