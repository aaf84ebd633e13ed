# Cross-builds for one of Debian's ARM architectures with Debian's cross compilers, against a tree
# of Debian's libraries for it (scripts/arm-sysroot.sh), run under the user-mode emulator.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/DebianCross.cmake -DVORNA_CROSS_ARCH=arm64|armhf
#         -DVORNA_SYSROOT=/abs/path/build/sysroot/ARCH ...
set(VORNA_CROSS_ARCH "" CACHE STRING "Debian architecture to build for: arm64 or armhf")
set(VORNA_SYSROOT "" CACHE PATH "Tree of the architecture's libraries")
if(VORNA_CROSS_ARCH STREQUAL "arm64")
  set(triple aarch64-linux-gnu)
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(emulator qemu-aarch64)
elseif(VORNA_CROSS_ARCH STREQUAL "armhf")
  set(triple arm-linux-gnueabihf)
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(emulator qemu-arm)
else()
  message(FATAL_ERROR "VORNA_CROSS_ARCH must be arm64 or armhf")
endif()
if(NOT IS_DIRECTORY "${VORNA_SYSROOT}/usr/lib/${triple}")
  message(FATAL_ERROR "no ${VORNA_CROSS_ARCH} libraries at '${VORNA_SYSROOT}': run scripts/arm-sysroot.sh ${VORNA_CROSS_ARCH}")
endif()
# The compiler checks CMake runs in projects of their own need the same two settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORNA_CROSS_ARCH VORNA_SYSROOT)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_SYSROOT "${VORNA_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(CMAKE_FIND_ROOT_PATH "${VORNA_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The tests and test discovery run the target's binaries through the emulator; the library tree
# stands in for the target's root.
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} -L "${VORNA_SYSROOT}")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${VORNA_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${VORNA_SYSROOT}/usr/lib/${triple}/pkgconfig:${VORNA_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
