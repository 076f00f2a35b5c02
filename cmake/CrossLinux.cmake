# What every Linux cross toolchain file shares: Debian's cross compiler for TARVENIC_CROSS_TRIPLE,
# the target's libraries from /usr/<triple>, and test programs run under qemu-user
# (TARVENIC_CROSS_QEMU). CrossTarget.cmake sets those two, CMAKE_SYSTEM_PROCESSOR,
# TARVENIC_CROSS_DEBIAN_ARCH (the Debian architecture, for the package) and TARVENIC_CROSS_MULTIARCH
# (Debian's folder of the target's libraries) from cmake/cross-targets.txt, then includes this file.
#
# The whole program: Qt and the rest of the target's libraries come from a sysroot folder made by
# scripts/debian-sysroot.sh (nothing is installed on the build machine). Pass it as
# -DTARVENIC_SYSROOT=<folder>, with -DQT_HOST_PATH=/usr for the host's Qt tools.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TARVENIC_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TARVENIC_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${TARVENIC_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVENIC_CROSS_QEMU} -L /usr/${TARVENIC_CROSS_TRIPLE})

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVENIC_SYSROOT)
if(TARVENIC_SYSROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TARVENIC_SYSROOT}")
  foreach(dir usr/lib/${TARVENIC_CROSS_MULTIARCH} lib/${TARVENIC_CROSS_MULTIARCH})
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${TARVENIC_SYSROOT}/${dir}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${TARVENIC_SYSROOT}/${dir}")
  endforeach()
  # qemu finds the libraries under -L, but Qt looks for its plugins by directory: name them.
  set(CMAKE_CROSSCOMPILING_EMULATOR env
      QT_PLUGIN_PATH=${TARVENIC_SYSROOT}/usr/lib/${TARVENIC_CROSS_MULTIARCH}/qt6/plugins
      ${TARVENIC_CROSS_QEMU} -L ${TARVENIC_SYSROOT})
endif()
