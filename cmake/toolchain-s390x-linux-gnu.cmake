# Cross build for 64-bit IBM Z Linux, big-endian (Debian s390x)
# with Debian's g++-s390x-linux-gnu; test programs run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TARVENIC_CROSS_TRIPLE s390x-linux-gnu)
set(TARVENIC_CROSS_DEBIAN_ARCH s390x)
set(TARVENIC_CROSS_QEMU qemu-s390x)
include("${CMAKE_CURRENT_LIST_DIR}/CrossLinux.cmake")
