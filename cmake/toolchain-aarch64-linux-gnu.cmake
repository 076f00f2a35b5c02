# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu. Test programs run under
# qemu-user with the target's libraries from /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# The whole program: Qt and the rest of its arm64 libraries come from a sysroot folder made by
# scripts/arm64-sysroot.sh (nothing is installed on the build machine). Pass it as
# -DTARVENIC_ARM64_SYSROOT=<folder>, with -DQT_HOST_PATH=/usr for the host's Qt tools.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVENIC_ARM64_SYSROOT)
if(TARVENIC_ARM64_SYSROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TARVENIC_ARM64_SYSROOT}")
  foreach(dir usr/lib/aarch64-linux-gnu lib/aarch64-linux-gnu)
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${TARVENIC_ARM64_SYSROOT}/${dir}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${TARVENIC_ARM64_SYSROOT}/${dir}")
  endforeach()
  # qemu finds the libraries under -L, but Qt looks for its plugins by directory: name them.
  set(CMAKE_CROSSCOMPILING_EMULATOR env
      QT_PLUGIN_PATH=${TARVENIC_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins
      qemu-aarch64 -L ${TARVENIC_ARM64_SYSROOT})
endif()
