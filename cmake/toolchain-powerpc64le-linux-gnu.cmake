# Cross build for 64-bit POWER Linux, little-endian (Debian ppc64el)
# with Debian's g++-powerpc64le-linux-gnu; test programs run under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(TARVENIC_CROSS_TRIPLE powerpc64le-linux-gnu)
set(TARVENIC_CROSS_DEBIAN_ARCH ppc64el)
set(TARVENIC_CROSS_QEMU qemu-ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake")
